/*
 * Puts the progress text, the bar and the cancel button in one row and refreshes them from a
 * c_workSession. The widget starts hidden, and ShowProgress does not show it; that is left to the
 * owner. A click on the button only emits cancelRequested, so stopping the work is up to the
 * receiver.
 */
#include "ui/work_progress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "present/window_texts.h"
#include "present/work_session.h"
#include "ui/text_convert.h"

c_workProgressBar::c_workProgressBar(QWidget* parent)
    : QWidget(parent), bar(new QProgressBar(this)), label(new QLabel(this)), cancelButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("workProgress"));
    bar->setObjectName(QStringLiteral("workProgressBar"));
    label->setObjectName(QStringLiteral("workProgressLabel"));
    cancelButton->setObjectName(QStringLiteral("workCancel"));
    bar->setTextVisible(false);
    bar->setFixedWidth(160);
    label->setMinimumWidth(220);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch gives spare width to the label; the bar stays at 160.
    layout->addWidget(label, 1);
    layout->addWidget(bar);
    layout->addWidget(cancelButton);
    connect(cancelButton, &QPushButton::clicked, this, &c_workProgressBar::cancelRequested);
    Relabel();
    hide();
}

void c_workProgressBar::Relabel()
{
    cancelButton->setText(QtText(WindowText(c_text::cancel)));
}

void c_workProgressBar::ShowProgress(const c_workSession& work)
{
    // A total not known yet makes a busy bar.
    bar->setRange(0, work.Total());
    // With a total of 200 and 50 done the bar stands at a quarter.
    bar->setValue(work.Total() > 0 ? work.Done() : 0);
    label->setText(QtText(work.ProgressText()));
}
