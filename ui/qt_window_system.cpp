#include "ui/qt_window_system.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <exception>
#include <thread>

#include "app/app_state.h"
#include "app/progress.h"
#include "ui/work_progress.h"
#include "ui/main_frm.h"
#include "ui/main_view.h"
#include "ui/text_convert.h"
#include "ui/win_list_txtr.h"

c_qtWindowSystem::c_standIns c_qtWindowSystem::standIns;


c_qtWindowSystem::c_qtWindowSystem(CmainFrm& mainFrame) : frame(mainFrame) {}

c_qtWindowSystem::~c_qtWindowSystem()
{
    SetWaitCursor(false);
}

void c_qtWindowSystem::SetStatusText(const std::string& text)
{
    frame.SetStatusText(FromCoreText(text));
}

void c_qtWindowSystem::SetWaitCursor(bool on)
{
    if (on == waitCursorShown) {
        return;
    }
    waitCursorShown = on;
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void c_qtWindowSystem::PeekMessages()
{
    // Long loops peek before every item. Repainting a long list each time would cost
    // more than the work itself, so the window is brought up to date some thirty times
    // a second, which is all the eye needs of a status text.
    constexpr qint64 kRepaintInterval = 30;
    if (sinceLastPeek.isValid() && sinceLastPeek.elapsed() < kRepaintInterval) {
        return;
    }
    // Repaints and other posted work go through; keys and clicks wait until the
    // running command has ended.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceLastPeek.start();
}

bool c_qtWindowSystem::AskYesNo(const std::string& text, const std::string& caption)
{
    if (standIns.question) {
        return standIns.question(text, caption);
    }
    QMessageBox box(QMessageBox::Question, FromCoreText(caption), FromCoreText(text), QMessageBox::NoButton, &frame);
    QPushButton* yes = box.addButton(QString::fromUtf8(Lang("Ja", "Yes")), QMessageBox::YesRole);
    box.addButton(QString::fromUtf8(Lang("Nein", "No")), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

void c_qtWindowSystem::ShowErrorBox(const std::string& text, const std::string& caption)
{
    if (standIns.errorBox) {
        standIns.errorBox(text, caption);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, FromCoreText(caption), FromCoreText(text), QMessageBox::Ok, &frame);
    box.exec();
}

void c_qtWindowSystem::ShowInfoBox(const std::string& text)
{
    if (standIns.infoBox) {
        standIns.infoBox(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), FromCoreText(text), QMessageBox::Ok,
                    &frame);
    box.exec();
}

void c_qtWindowSystem::ShowTextureErrors()
{
    c_winListTxtr dialog(&frame);
    dialog.exec();
}

void c_qtWindowSystem::PostCloseRequest()
{
    QMetaObject::invokeMethod(&frame, [this] { frame.close(); }, Qt::QueuedConnection);
}

void c_qtWindowSystem::FitListColumns()
{
    frame.formPane->FitColumns();
}

void c_qtWindowSystem::UpdateListHeader()
{
    frame.formPane->UpdateListHeader();
}

std::optional<std::string> c_qtWindowSystem::BrowseForFolder(const std::string& title)
{
    // The game's folder when one is chosen, so that a change starts from it; else home,
    // where a first search for the game begins.
    const std::string& game = c_appState.OblivionData;
    const std::string start = !game.empty() && QDir(FromCoreText(game)).exists() ? game : ToCoreText(QDir::homePath());
    if (standIns.folderDialog) {
        return standIns.folderDialog(title, start);
    }
    const QString folder =
        QFileDialog::getExistingDirectory(&frame, FromCoreText(title), FromCoreText(start), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return ToCoreText(QDir::toNativeSeparators(folder));
}

std::optional<std::string> c_qtWindowSystem::AskArchiveName(const std::string& title, const std::string& suggestion)
{
    if (standIns.saveDialog) {
        return standIns.saveDialog(title, suggestion);
    }
    QFileDialog dialog(&frame, FromCoreText(title), FromCoreText(suggestion),
                       QString::fromUtf8(Lang("Archive (*.bsa)", "Archives (*.bsa)")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("bsa"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return ToCoreText(dialog.selectedFiles().first());
}

void c_qtWindowSystem::OpenFolder(const std::string& path)
{
    const bool opened = standIns.openFolder ? standIns.openFolder(path)
                                            : QDesktopServices::openUrl(QUrl::fromLocalFile(FromCoreText(path)));
    // Without a file manager to take it, the user at least learns where the folder is.
    if (!opened) {
        ShowErrorBox(std::string(Lang("Der Ordner kann nicht geöffnet werden; kein Dateimanager hat ihn angenommen:\n",
                                      "Cannot open the folder; no file manager took it:\n")) + path,
                     Lang("Fehler", "Error"));
    }
}

void c_qtWindowSystem::RunWork(const std::function<void(c_progress&)>& work)
{
    c_sharedProgress progress;
    runningWork = &progress;
    frame.BeginWork();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The work runs on a thread of its own, so that the window keeps painting, the progress
    // moves and a cancel is heard while one long step runs.
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&work, &progress, &failure, &loop] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    const auto show = [this, &progress] {
        frame.ShowWorkProgress(progress);
        std::string status;
        if (progress.TakeStatus(status)) {
            SetStatusText(status);
        }
    };
    QTimer timer;
    timer.setInterval(100);
    QObject::connect(&timer, &QTimer::timeout, &loop, show);
    timer.start();
    loop.exec();
    worker.join();
    timer.stop();
    show();
    QApplication::restoreOverrideCursor();
    frame.EndWork();
    runningWork = nullptr;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void c_qtWindowSystem::CancelWork()
{
    if (runningWork != nullptr) {
        runningWork->Cancel();
    }
}
