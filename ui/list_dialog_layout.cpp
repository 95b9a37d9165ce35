#include "ui/list_dialog_layout.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "ui/dialog_units.h"

QListWidget* BuildListDialog(QDialog& dialog, const char* caption)
{
    dialog.setWindowTitle(QString::fromUtf8(caption));
    dialog.setFixedSize(DialogRect(dialog, 0, 0, 191, 220).size());

    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("list"));
    list->setGeometry(DialogRect(dialog, 0, 0, 191, 200));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(DialogRect(dialog, 139, 204, 50, 14));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    return list;
}
