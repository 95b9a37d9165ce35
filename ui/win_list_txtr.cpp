/*
 * Lists c_appState.txtrErrors as it stands at construction; texts added later do not reach an open
 * dialog.
 */
#include "ui/win_list_txtr.h"

#include <QListWidget>

#include "app/app_state.h"
#include "ui/list_dialog_layout.h"
#include "ui/text_convert.h"

c_winListTxtr::c_winListTxtr(QWidget* parent) : QDialog(parent), list(BuildListDialog(*this, "List"))
{
    list->clear();
    for (const std::string& text : c_appState.txtrErrors) {
        list->addItem(FromCoreText(text));
    }
}
