#pragma once

#include <string>

class QDialog;
class QListWidget;

// The layout the list boxes share: a list filling the dialog above an OK button in its
// lower right corner. Returns the list.
QListWidget* BuildListDialog(QDialog& dialog, const std::string& caption, const std::string& ok);
