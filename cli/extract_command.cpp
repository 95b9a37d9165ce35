#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "support/path_separator.h"
#include "app/user_folders.h"
#include "app/working_folders.h"
#include "browse/nif_list.h"
#include "cli/commands.h"
#include "cli/console_window.h"
#include "bsa/archive_directories.h"
#include "cli/console_binding.h"
#include "cli/console_progress.h"
#include "cli/kind_options.h"
#include "cli/error_output.h"
#include "cli/nif_list_input.h"
#include "cli/path_checks.h"
#include "cli/stack_options.h"
#include "extract/extract_command.h"
#include "extract/extract_run.h"

namespace {

const std::vector<c_cliOption>& Options()
{
    static const std::vector<c_cliOption> options = [] {
        std::vector<c_cliOption> before = GameAndMo2Options();
        before.push_back({"--out", "WORKDATA", true, "the working Data folder the textures are copied to (created when missing)"});
        before.push_back({"--temp", "DIR", false,
                          "the folder for NIFs copied out of archives (default: the user's own temporary folder of the program)"});
        return WithKindOptions(
            std::move(before),
            {
                {"--by-nif", nullptr, false,
                 "group the copies below a folder named like the NIF (the default when no grouping is chosen)"},
                {"--by-textures", nullptr, false, "put the copies at the textures' own paths"},
                {"--meshes", nullptr, false, "copy each NIF as well, to its own path"},
                {"--lang", "de|en", false, "the language of the status texts (default: the user's language)"},
                {"--status", nullptr, false, "print every status text, one a line, on stderr"},
            });
    }();
    return options;
}

const std::string& Usage()
{
    static const std::string usage = "--game DATA " + std::string(Mo2Usage()) + " --out WORKDATA [--temp DIR] " +
                                     KindUsage() + " [--by-nif] [--by-textures] [--meshes] [--lang de|en] [--status] PATH ...";
    return usage;
}

const c_cliOperand kOperands[] = {
    {"PATH ...", "what the list is built from, as for nifs"},
};

// Exit status when the texture search ended with kinds never found.
constexpr int kKindsMissing = 3;

// The working and temporary folders, set up as the program does before an extraction; false
// when one cannot be used (the program then says it stops).
bool SetWorkingFolders(const c_cliArguments& arguments, const c_consoleWindow& console)
{
    c_appState.dataPath = FolderOption(arguments, "--out", CreatedFolderProblem);
    if (c_appState.dataPath.empty()) {
        return false;
    }
    if (arguments.Has("--temp")) {
        c_appState.tempPath = FolderOption(arguments, "--temp", CreatedFolderProblem);
        if (c_appState.tempPath.empty()) {
            return false;
        }
        // The program's own check: a temporary folder others could slip links into is refused.
        CheckTempFolder();
    } else {
        CreateTempFolder();
    }
    return !console.CloseRequested();
}

// The exit status a finished extraction ends the command with.
int ExitStatusOf(const c_extractReport& report, const c_extractRequest& request)
{
    if (report.cancelled) {
        return c_consoleProgress::ExitStatusForSignal(c_consoleProgress::CancellingSignal());
    }
    if (report.writeFailures > 0) {
        return kRefused;
    }
    return report.kindsFound == request.kinds ? kSucceeded : kKindsMissing;
}

// Every input is checked before anything is written; a refusal ends the command.
int RunExtract(const c_cliArguments& arguments)
{
    const std::string language = arguments.Value("--lang");
    if (arguments.Has("--lang") && language != "de" && language != "en") {
        return UsageError(kExtractCommand, "option '--lang' takes de or en");
    }
    c_extractRequest request;
    request.language = language.empty() ? UserLanguage() : language == "de" ? 7 : -7;
    // The working folders' own messages are given in the request's language.
    c_appState.language = request.language;
    // The game's folder must be there already: the textures are looked for in it.
    c_gameAndStack game;
    c_archiveDirectories directories;
    std::vector<std::string> treePaths;
    if (!ReadGameAndStack(arguments, true, game) ||
        !TreePathsOf(WithPlaceFolders(arguments.operands, game.places), treePaths, directories)) {
        return kRefused;
    }
    request.gameData = game.gameData;
    request.places = game.places;
    request.kinds = KindsOf(arguments);
    request.byNif = arguments.Has("--by-nif");
    request.byTextures = arguments.Has("--by-textures");
    request.meshes = arguments.Has("--meshes");
    request.byNif = request.byNif || (!request.byTextures && !request.meshes);
    request.directories = &directories;

    const bool printStatus = arguments.Has("--status");
    c_consoleWindow console(printStatus);
    {
        const c_consoleBinding binding(console);
        if (!SetWorkingFolders(arguments, console)) {
            return kRefused;
        }
    }
    request.workData = c_appState.dataPath;
    request.tempFolder = c_appState.tempPath;

    c_consoleProgress progress(console);
    c_nifList list;
    if (!BuildNifList(treePaths, directories, progress, list)) {
        console.ClearProgressLine();
        return c_consoleProgress::ExitStatusForSignal(c_consoleProgress::CancellingSignal());
    }
    request.entries = list.Entries();
    std::string finalStatus;
    int exitStatus = kRefused;
    if (const std::optional<std::string> refusal = ExtractRefusal(list.RowCount(), request)) {
        finalStatus = *refusal;
    } else {
        const c_extractReport report = RunExtraction(request, progress);
        std::string lines;
        for (const std::string& line : report.errorLines) {
            lines += line + '\n';
        }
        console.ClearProgressLine();
        std::fwrite(lines.data(), 1, lines.size(), stdout);
        std::fflush(stdout);
        finalStatus = SummaryText(request, report);
        exitStatus = ExitStatusOf(report, request);
    }
    console.ClearProgressLine();
    std::fprintf(stderr, "%s\n", finalStatus.c_str());
    return exitStatus;
}

}  // namespace

const c_cliCommand kExtractCommand{
    .name = "extract",
    .usage = Usage().c_str(),
    .summary = "Builds the list as nifs does and copies the textures of every listed NIF into WORKDATA.",
    .options = Options(),
    .operands = kOperands,
    .minOperands = 1,
    .maxOperands = kAnyNumber,
    .run = RunExtract,
};
