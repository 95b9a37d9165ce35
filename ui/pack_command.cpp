/*
 * Packs the working folder into an archive the user names and reports how it ended. The checks and
 * the file dialog come first, so a refusal, an empty folder or a cancelled dialog ends the command
 * before any work starts. The packing runs on RunWork's worker thread and reaches the window only
 * through the progress object.
 */
#include "ui/pack_command.h"

#include <QDir>

#include "app/app_state.h"
#include "app/file_system.h"
#include "app/progress.h"
#include "app/status.h"
#include "app/working_folders.h"
#include "bsa/bsa_pack.h"
#include "support/error_text.h"
#include "ui/qt_window_system.h"
#include "ui/text_convert.h"

void PackWorkingData(c_qtWindowSystem& windowSystem)
{
    // A refused working folder has been reported and the program asked to close.
    if (!CheckDataFolder()) {
        return;
    }
    const std::string data = c_appState.dataPath;
    if (IsFolderEmpty(data)) {
        SetStatus(Lang("Das Arbeits-Verzeichnis 'Data' ist leer", "The working folder 'Data' is empty"));
        return;
    }
    const std::string suggestion = ToCoreText(QDir::home().filePath(QStringLiteral("Data.bsa")));
    const auto archive = windowSystem.AskArchiveName(Lang("In Archiv packen", "Pack into Archive"), suggestion);
    if (!archive) {
        return;
    }
    bool packed = false;
    bool cancelled = false;
    std::string problem;
    // The captures by reference hold because RunWork returns only after the worker has been
    // joined. An exception from the work is rethrown there, which skips the reports below.
    windowSystem.RunWork([&](c_progress& progress) {
        progress.Status(std::string(Lang("Packe 'Data' in ", "Packing 'Data' into ")) + *archive);
        c_bsaPackOptions options;
        options.onFile = [&progress](std::size_t done, std::size_t total, const std::string& path) {
            // done starts at 0: for 12 files the first call sets the total to 12 and shows step 1.
            if (done == 0) {
                progress.SetTotal(static_cast<int>(total));
            }
            progress.Step(static_cast<int>(done) + 1, path);
            return !progress.CancelRequested();
        };
        ForgetErrors();
        packed = PackBsaFolder(data, *archive, options);
        // A cancel that comes too late to stop the packing still counts as packed.
        cancelled = !packed && progress.CancelRequested();
        if (!packed) {
            problem = LastErrorText();
        }
    });
    if (packed) {
        SetStatus(std::string(Lang("Archiv geschrieben: ", "Archive written: ")) + *archive);
        return;
    }
    if (cancelled) {
        SetStatus(Lang("Packen abgebrochen; kein Archiv geschrieben", "Packing cancelled; no archive written"));
        return;
    }
    SetStatus(Lang("Archiv nicht geschrieben", "Archive not written"));
    ShowError(std::string(Lang("Das Archiv wurde nicht geschrieben:\n", "The archive was not written:\n")) + problem);
}
