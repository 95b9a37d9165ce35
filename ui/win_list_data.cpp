/*
 * Fills a list with the names of the folders directly under c_appState.dataPath and hands the
 * selected one to ExploreData. The names are read once, in the constructor, so folders made later
 * do not appear. A double-click comes in through a signal and Enter through an event filter on the
 * list; both end in OpenSelected.
 */
#include "ui/win_list_data.h"

#include <QKeyEvent>
#include <QListWidget>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/app_state.h"
#include "app/working_folders.h"
#include "support/utf8_path.h"
#include "ui/list_dialog_layout.h"
#include "ui/text_convert.h"

c_winListData::c_winListData(QWidget* parent) : QDialog(parent), list(BuildListDialog(*this, "Data"))
{
    connect(list, &QListWidget::itemDoubleClicked, this, &c_winListData::OpenSelected);
    list->installEventFilter(this);
    ListSubFolders();
}

void c_winListData::ListSubFolders()
{
    list->clear();
    std::vector<QString> names;
    std::error_code error;
    // With the error code nothing is thrown for a missing folder, which leaves the list empty; a
    // failed step ends the loop with the names found so far.
    for (std::filesystem::directory_iterator it(PathFromUtf8(c_appState.dataPath), error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) {
            names.push_back(FromCoreText(Utf8FromPath(it->path().filename())));
        }
    }
    // The list box keeps its items in alphabetical order, letter case aside.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = QString::compare(a, b, Qt::CaseInsensitive);
        // Names that differ only in case get a fixed order from the exact comparison: Meshes comes
        // before meshes.
        return order != 0 ? order < 0 : a < b;
    });
    for (const QString& name : names) {
        list->addItem(name);
    }
    if (list->count() > 0) {
        list->setFocus();
        list->setCurrentRow(0);
    }
}

void c_winListData::OpenSelected()
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (!selected.isEmpty()) {
        ExploreData(ToCoreText(selected.first()->text()));
    }
}

bool c_winListData::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OpenSelected();
            // Stops the key here, so that Enter does not go on to the dialog, where it would press
            // a default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
