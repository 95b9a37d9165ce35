#include <cstdio>
#include <string>
#include <vector>

#include "app/map_kinds.h"
#include "browse/nif_list.h"
#include "bsa/archive_directories.h"
#include "cli/commands.h"
#include "cli/console_progress.h"
#include "cli/console_window.h"
#include "cli/error_output.h"
#include "cli/nif_list_input.h"
#include "cli/path_checks.h"
#include "cli/stack_options.h"
#include "extract/extract_run.h"
#include "support/path_separator.h"
#include "support/text_1252.h"

namespace {

// Exit status when a file of a texture was found nowhere.
constexpr int kSomethingMissing = 3;

// The maps that can be asked for; the base texture is always looked up.
const std::vector<c_cliOption>& Options()
{
    static const std::vector<c_cliOption> options = [] {
        std::vector<c_cliOption> list = GameAndMo2Options();
        for (const c_mapKind& kind : MapKinds()) {
            if (kind.suffix[0] != '\0') {
                list.push_back({kind.option, nullptr, false, kind.optionHelp});
            }
        }
        return list;
    }();
    return options;
}

const std::string& Usage()
{
    static const std::string usage = [] {
        std::string text = "--game DATA " + std::string(Mo2Usage());
        for (const c_mapKind& kind : MapKinds()) {
            if (kind.suffix[0] != '\0') {
                text += " [" + std::string(kind.option) + "]";
            }
        }
        return text + " PATH ...";
    }();
    return usage;
}

const c_cliOperand kOperands[] = {
    {"PATH ...", "what the list is built from, as for nifs"},
};

// "loose:" and the path below the folder of the file's place, the archive's file name, or
// "missing".
std::string SourceText(const c_textureSource& source, const std::vector<c_place>& stack)
{
    if (source.file.empty()) {
        return "missing";
    }
    if (!source.record.empty()) {
        return FileNameOf(source.file);
    }
    const std::string folder = source.place ? stack[*source.place].folder : std::string();
    std::string below = !folder.empty() && PathStartsWithFolder(source.file, folder) ? source.file.substr(folder.size())
                                                                                      : source.file;
    for (char& c : below) {
        if (c == '\\') {
            c = '/';
        }
    }
    return "loose:" + below;
}

// Where each texture of each listed NIF would be taken from: the extraction's own lookup,
// run without writing anything.
int RunInspect(const c_cliArguments& arguments)
{
    c_extractRequest request;
    request.dryRun = true;
    request.byNif = true;
    request.kinds[kBaseTexture] = true;
    for (std::size_t kind = 0; kind < kKindCount; ++kind) {
        request.kinds[kind] = request.kinds[kind] || arguments.Has(MapKinds()[kind].option);
    }
    c_gameAndStack game;
    c_archiveDirectories directories;
    request.directories = &directories;
    std::vector<std::string> treePaths;
    if (!ReadGameAndStack(arguments, true, game) ||
        !TreePathsOf(WithPlaceFolders(arguments.operands, game.places), treePaths, directories)) {
        return kRefused;
    }
    request.gameData = game.gameData;
    request.places = game.places;
    c_consoleWindow console(false);
    c_consoleProgress progress(console);
    c_nifList list;
    if (!BuildNifList(treePaths, directories, progress, list)) {
        console.ClearProgressLine();
        return c_consoleProgress::ExitStatusForSignal(c_consoleProgress::CancellingSignal());
    }
    request.entries = list.Entries();
    const c_extractReport report = RunExtraction(request, progress);
    console.ClearProgressLine();
    if (report.cancelled) {
        return c_consoleProgress::ExitStatusForSignal(c_consoleProgress::CancellingSignal());
    }
    bool anyMissing = !report.unreadableNifs.empty();
    const std::vector<c_place> stack = StackOf(request);
    std::string out;
    for (const c_textureSource& source : report.sources) {
        anyMissing = anyMissing || source.file.empty();
        out += Utf8Entry(source.entry) + '\t' + Utf8FromWindows1252(source.texture) + '\t' + MapKinds()[source.kind].name +
               '\t' + SourceText(source, stack);
        // The fifth column only with a stack of places, so that the four columns stay as they were.
        if (!request.places.empty()) {
            out += '\t' + (source.place ? stack[*source.place].name : std::string());
        }
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    for (const auto& [entry, reason] : report.unreadableNifs) {
        PrintError(Utf8Entry(entry) + ": " + reason);
    }
    return anyMissing ? kSomethingMissing : kSucceeded;
}

}  // namespace

const c_cliCommand kInspectCommand{
    .name = "inspect",
    .usage = Usage().c_str(),
    .summary = "Prints where the textures of the listed NIFs would be taken from: NIF, texture, kind, source "
               "(and with --mo2 the place).",
    .options = Options(),
    .operands = kOperands,
    .minOperands = 1,
    .maxOperands = kAnyNumber,
    .run = RunInspect,
};
