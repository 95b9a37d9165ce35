#include "present/pack_flow.h"

#include "app/app_state.h"
#include "app/file_system.h"
#include "app/progress.h"
#include "app/status.h"
#include "app/user_folders.h"
#include "app/window_system.h"
#include "app/working_folders.h"
#include "bsa/bsa_pack.h"
#include "present/ports.h"
#include "present/window_texts.h"
#include "support/error_text.h"
#include "support/path_separator.h"

void PackWorkingData(c_dialogPort& dialogs, c_windowSystem& windowSystem)
{
    // A refused working folder has been reported and the program asked to close.
    if (!CheckDataFolder()) {
        return;
    }
    const std::string data = c_appState.dataPath;
    if (IsFolderEmpty(data)) {
        SetStatus(WindowText(c_text::workingDataEmpty));
        return;
    }
    const auto archive = dialogs.ChooseSaveFile(
        {WindowText(c_text::packTitle), WithSeparator(HomeFolder()) + "Data.bsa", WindowText(c_text::packFilter), "bsa"});
    if (!archive) {
        return;
    }
    bool packed = false;
    bool cancelled = false;
    std::string problem;
    windowSystem.RunWork([&](c_progress& progress) {
        progress.Status(FormatText(c_text::packing, {*archive}));
        c_bsaPackOptions options;
        options.onFile = [&progress](std::size_t done, std::size_t total, const std::string& path) {
            if (done == 0) {
                progress.SetTotal(static_cast<int>(total));
            }
            progress.Step(static_cast<int>(done) + 1, path);
            return !progress.CancelRequested();
        };
        ForgetErrors();
        packed = PackBsaFolder(data, *archive, options);
        cancelled = !packed && progress.CancelRequested();
        if (!packed) {
            problem = LastErrorText();
        }
    });
    if (packed) {
        SetStatus(FormatText(c_text::packWritten, {*archive}));
        return;
    }
    if (cancelled) {
        SetStatus(WindowText(c_text::packCancelled));
        return;
    }
    SetStatus(WindowText(c_text::packNotWritten));
    ShowError(FormatText(c_text::packRefused, {problem}));
}
