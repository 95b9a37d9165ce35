#pragma once

class QDialog;
class QListWidget;

// The layout the data list and the texture error list share: a list box filling the
// dialog above an OK button in its lower right corner. Returns the list box.
QListWidget* BuildListDialog(QDialog& dialog, const char* caption);
