#include "present/pack_flow.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/app_state.h"
#include "app/box_captions.h"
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
#include "support/text_1252.h"
#include "support/utf8_path.h"

namespace {

// A folder of the "Nif Name" grouping: one named after a NIF at the top of the working Data
// folder, holding that NIF's own textures or meshes folder. The game reads an archive's
// paths from its Data folder on, so it finds nothing below such a folder.
std::optional<std::string> NifNameFolder(const std::string& data)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(PathFromUtf8(data), error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        const std::string name = Utf8FromPath(it->path().filename());
        if (!it->is_directory(kindError) || EqualNoCase1252(name, "textures") || EqualNoCase1252(name, "meshes")) {
            continue;
        }
        const std::string folder = WithSeparator(data) + name;
        for (const char* below : {"textures", "meshes"}) {
            const auto found = FindNameIgnoringCase(folder, below);
            if (found && IsFolder(WithSeparator(folder) + *found)) {
                return name;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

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
    if (const auto grouped = NifNameFolder(data);
        grouped && !windowSystem.AskYesNo(FormatText(c_text::packNifNameLayout, {*grouped}), QuestionCaption())) {
        return;
    }
    // The dialog opens where the last archive went; the first one goes to the home folder.
    const std::string& last = c_appState.LastArchive;
    const std::size_t cut = last.find_last_of(kPathSeparators);
    const bool lastFolderThere = cut != std::string::npos && IsFolder(last.substr(0, cut + 1));
    const std::string suggestion = lastFolderThere ? last : WithSeparator(HomeFolder()) + "Data.bsa";
    const auto archive =
        dialogs.ChooseSaveFile({WindowText(c_text::packTitle), suggestion, WindowText(c_text::packFilter), "bsa"});
    if (!archive) {
        return;
    }
    bool packed = false;
    bool cancelled = false;
    std::string problem;
    windowSystem.RunWork([&](c_progress& progress) {
        progress.Status(FormatText(c_text::packing, {*archive}));
        c_bsaPackOptions options;
        options.german = c_appState.language == 7;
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
        c_appState.LastArchive = *archive;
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
