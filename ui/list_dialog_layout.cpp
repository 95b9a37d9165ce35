/*
 * Builds the shared content of a list box dialog: a list above a default OK button, both owned by
 * the dialog as its Qt children.
 */
#include "ui/list_dialog_layout.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "ui/dialog_units.h"
#include "ui/text_convert.h"

QListWidget* BuildListDialog(QDialog& dialog, const std::string& caption, const std::string& ok)
{
    dialog.setWindowTitle(QtText(caption));
    // The pieces must fit 220 units of height: the list ends at 200, the button spans 204 to 218.
    dialog.setFixedSize(DialogRect(dialog, 0, 0, 191, 220).size());

    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("list"));
    list->setGeometry(DialogRect(dialog, 0, 0, 191, 200));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* button = new QPushButton(QtText(ok), &dialog);
    button->setObjectName(QStringLiteral("ok"));
    button->setGeometry(DialogRect(dialog, 139, 204, 50, 14));
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
    return list;
}
