#include "ui/work_progress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/app_state.h"
#include "ui/text_convert.h"

namespace {

// The file or folder name at the end of a path or list entry.
std::string LastPart(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

void c_sharedProgress::Step(int done, const std::string& stepItem)
{
    workDone = done;
    const std::lock_guard<std::mutex> lock(mutex);
    item = stepItem;
}

void c_sharedProgress::Status(const std::string& text)
{
    const std::lock_guard<std::mutex> lock(mutex);
    status = text;
    statusChanged = true;
}

std::string c_sharedProgress::Item()
{
    const std::lock_guard<std::mutex> lock(mutex);
    return item;
}

bool c_sharedProgress::TakeStatus(std::string& text)
{
    const std::lock_guard<std::mutex> lock(mutex);
    if (!statusChanged) {
        return false;
    }
    text = status;
    statusChanged = false;
    return true;
}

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
    layout->addWidget(label, 1);
    layout->addWidget(bar);
    layout->addWidget(cancelButton);
    connect(cancelButton, &QPushButton::clicked, this, &c_workProgressBar::cancelRequested);
    Relabel();
    hide();
}

void c_workProgressBar::Relabel()
{
    cancelButton->setText(QString::fromUtf8(Lang("Abbrechen", "Cancel")));
}

void c_workProgressBar::ShowProgress(c_sharedProgress& progress)
{
    const int total = progress.Total();
    const int done = progress.Done();
    const QString name = FromCoreText(LastPart(progress.Item()));
    if (total > 0) {
        bar->setRange(0, total);
        bar->setValue(done);
        label->setText(QString::fromUtf8(Lang("%1 von %2: %3", "%1 of %2: %3")).arg(done).arg(total).arg(name));
    } else {
        // Not known how much is to come: a busy bar and what was found so far, once
        // anything was.
        bar->setRange(0, 0);
        label->setText(done == 0 && name.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(done).arg(name));
    }
}
