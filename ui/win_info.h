#pragma once

#include <QDialog>

// The about box: program name, version, rights notice and a short description.
class c_winInfo final : public QDialog {
    Q_OBJECT
public:
    explicit c_winInfo(QWidget* parent = nullptr);
};
