#include "ui/qt_dialogs.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "ui/dialog_units.h"
#include "ui/list_dialog_layout.h"
#include "ui/text_convert.h"

// Shared by all instances: a function set here stays in force until it is cleared.
c_qtDialogs::c_standIns c_qtDialogs::standIns;

namespace {

// Enter on a list item opens it instead of pressing OK.
class c_enterOpens final : public QObject {
public:
    // The list becomes the parent and deletes this filter along with itself, so the creator need
    // not keep the pointer.
    c_enterOpens(QListWidget& watched, std::function<void(int)> openItem) : QObject(&watched), list(watched), open(std::move(openItem))
    {
        list.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &list && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (!list.selectedItems().isEmpty()) {
                    open(list.row(list.selectedItems().first()));
                }
                // The key is swallowed even when nothing is selected; otherwise it would go on to
                // the dialog and could press its default button.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget& list;
    std::function<void(int)> open;
};

}  // namespace

bool c_qtDialogs::AskYesNo(const c_question& question)
{
    if (standIns.question) {
        return standIns.question(question.text, question.caption);
    }
    QMessageBox box(QMessageBox::Question, QtText(question.caption), QtText(question.text), QMessageBox::NoButton, &parent);
    QPushButton* yes = box.addButton(QtText(question.yes), QMessageBox::YesRole);
    box.addButton(QtText(question.no), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    // Only the yes button gives true; closing the box in another way counts as no.
    return box.clickedButton() == yes;
}

void c_qtDialogs::ShowMessage(const c_message& message)
{
    const bool information = message.kind == c_messageKind::information;
    if (information && standIns.infoBox) {
        standIns.infoBox(message.text);
        return;
    }
    if (!information && standIns.errorBox) {
        standIns.errorBox(message.text, message.caption);
        return;
    }
    QMessageBox box(information ? QMessageBox::Information : QMessageBox::NoIcon, QtText(message.caption), QtText(message.text),
                    QMessageBox::Ok, &parent);
    box.exec();
}

std::optional<std::string> c_qtDialogs::ChooseFolder(const std::string& title, const std::string& startFolder)
{
    if (standIns.folderDialog) {
        return standIns.folderDialog(title, startFolder);
    }
    const QString folder =
        QFileDialog::getExistingDirectory(&parent, QtText(title), QtText(startFolder), QFileDialog::ShowDirsOnly);
    // Qt returns an empty string when the user cancels.
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return CoreText(QDir::toNativeSeparators(folder));
}

std::optional<std::string> c_qtDialogs::ChooseSaveFile(const c_saveQuestion& question)
{
    if (standIns.saveDialog) {
        return standIns.saveDialog(question.title, question.suggestion);
    }
    QFileDialog dialog(&parent, QtText(question.title), QtText(question.suggestion), QtText(question.filterLabel));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // AnyFile above admits a name that does not exist yet. The suffix is added only to a name
    // typed without one: with "bsa", "Data" becomes "Data.bsa".
    dialog.setDefaultSuffix(QtText(question.extension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return CoreText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

void c_qtDialogs::ShowTextList(const c_textList& box)
{
    QDialog dialog(&parent);
    QListWidget* list = BuildListDialog(dialog, box.caption, box.ok);
    for (const std::string& item : box.items) {
        list->addItem(QtText(item));
    }
    // An empty list has no row 0 to select. Otherwise Enter can open the first item at once,
    // without a click.
    if (box.selectFirst && list->count() > 0) {
        list->setFocus();
        list->setCurrentRow(0);
    }
    // Without an open function neither the double click nor the Enter filter is installed, and the
    // list is for reading only.
    if (box.open) {
        QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog,
                         [list, open = box.open](QListWidgetItem* item) { open(list->row(item)); });
        new c_enterOpens(*list, box.open);
    }
    dialog.exec();
}

void c_qtDialogs::ShowAbout(const c_aboutBox& box)
{
    QDialog dialog(&parent);
    dialog.setWindowTitle(QtText(box.caption));
    // The dialog and its controls are measured in the same dialog units, so they scale together.
    // The OK button, for example, ends at 182 + 50 = 232 across and 119 + 14 = 133 down, within
    // 242 by 141.
    dialog.setFixedSize(DialogRect(dialog, 0, 0, 242, 141).size());

    auto* icon = new QLabel(&dialog);
    const QRect iconRect = DialogRect(dialog, 14, 7, 20, 20);
    icon->setPixmap(QIcon(QStringLiteral(":/quillmere.svg")).pixmap(iconRect.size()));
    icon->setGeometry(iconRect);

    auto* ok = new QPushButton(QtText(box.ok), &dialog);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(DialogRect(dialog, 182, 119, 50, 14));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    (new QGroupBox(&dialog))->setGeometry(DialogRect(dialog, 49, 29, 177, 77));

    // The dialog owns each label and deletes it on return; the object name is what a lookup from
    // outside can find it by.
    const auto addText = [&dialog](const char* objectName, const std::string& text, QRect rect) {
        auto* label = new QLabel(QtText(text), &dialog);
        label->setObjectName(QString::fromUtf8(objectName));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(rect);
    };
    addText("infoName", box.name, DialogRect(dialog, 52, 11, 91, 10));
    addText("infoNumber", box.number, DialogRect(dialog, 174, 11, 54, 10));
    addText("infoCopy", box.copyright, DialogRect(dialog, 49, 120, 121, 10));
    // This text lies inside the group box: 55 to 223 across within 49 to 226, and 45 to 95 down
    // within 29 to 106.
    addText("infoText", box.text, DialogRect(dialog, 55, 45, 168, 50));
    dialog.exec();
}

std::optional<int> c_qtDialogs::ChooseItem(const c_choice& choice)
{
    if (standIns.choice) {
        return standIns.choice(choice);
    }
    QInputDialog dialog(&parent);
    dialog.setWindowTitle(QtText(choice.caption));
    dialog.setLabelText(QtText(choice.prompt));
    QStringList items;
    for (const std::string& item : choice.items) {
        items << QtText(item);
    }
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // A list shows every instance at once, where a drop-down hides all but one.
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    // value() gives a default string for an index out of range, where operator[] would need a
    // valid one.
    dialog.setTextValue(items.value(choice.selected));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The dialog hands back the chosen text, not its position, so the index is looked up and the
    // items must differ: of two equal texts at 0 and 2, indexOf finds 0. A text not in the list
    // gives -1 and counts as a cancel.
    const qsizetype index = items.indexOf(dialog.textValue());
    return index < 0 ? std::nullopt : std::optional<int>(static_cast<int>(index));
}

bool c_qtDialogs::OpenFolder(const std::string& path)
{
    // The result says only whether the request was accepted; telling the user about a refusal is
    // left to the caller.
    return standIns.openFolder ? standIns.openFolder(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(QtText(path)));
}
