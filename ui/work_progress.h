#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class c_workSession;

// The status bar's part for long work: a bar, the presentation's progress text and a button
// that cancels. Hidden while no work runs.
class c_workProgressBar final : public QWidget {
    Q_OBJECT
public:
    explicit c_workProgressBar(QWidget* parent);

    void ShowProgress(const c_workSession& work);
    // Labels in the current language.
    void Relabel();

signals:
    void cancelRequested();

private:
    QProgressBar* bar;
    QLabel* label;
    QPushButton* cancelButton;
};
