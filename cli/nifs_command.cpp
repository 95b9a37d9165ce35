#include <cstdio>
#include <string>
#include <vector>

#include "browse/archive_path.h"
#include "browse/nif_list.h"
#include "cli/commands.h"
#include "bsa/archive_directories.h"
#include "cli/console_progress.h"
#include "cli/console_window.h"
#include "cli/nif_list_input.h"
#include "cli/stack_options.h"
#include "support/text_1252.h"

namespace {

const c_cliOperand kOperands[] = {
    {"PATH ...", "a NIF file, a folder, an archive X.bsa or X:bsa, or a folder or NIF inside one (X:bsa\\meshes\\armor)"},
};

// One output line. What follows an archive's marker comes from inside the archive, in
// Windows-1252, and so does the name then; a path on disk is UTF-8 already.
std::string Utf8Line(const std::string& name, const std::string& entry)
{
    return (IsInArchivePath(entry) ? Utf8FromWindows1252(name) : name) + '\t' + Utf8Entry(entry) + '\n';
}

const std::vector<c_cliOption>& Options()
{
    static const std::vector<c_cliOption> options = Mo2Options();
    return options;
}

const std::string& Usage()
{
    static const std::string usage = std::string(Mo2Usage()) + " PATH ...";
    return usage;
}

// The list that F6 on each path in turn builds, from the top: name, a tab, entry.
int RunNifs(const c_cliArguments& arguments)
{
    c_gameAndStack game;
    c_archiveDirectories directories;
    std::vector<std::string> treePaths;
    if (!ReadGameAndStack(arguments, false, game) ||
        !TreePathsOf(WithPlaceFolders(arguments.operands, game.places), treePaths, directories)) {
        return kRefused;
    }
    c_consoleWindow console(false);
    c_nifList list;
    c_consoleProgress progress(console);
    if (!BuildNifList(treePaths, directories, progress, list)) {
        console.ClearProgressLine();
        return c_consoleProgress::ExitStatusForSignal(c_consoleProgress::CancellingSignal());
    }
    std::string out;
    for (int row = 0; row < list.RowCount(); ++row) {
        out += Utf8Line(list.Text(row, 0), list.Text(row, 1));
    }
    console.ClearProgressLine();
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kSucceeded;
}

}  // namespace

const c_cliCommand kNifsCommand{
    .name = "nifs",
    .usage = Usage().c_str(),
    .summary = "Does what Read Nif-File (F6) does on each path in turn and prints the list from the top: name, a tab, entry.",
    .options = Options(),
    .operands = kOperands,
    .minOperands = 1,
    .maxOperands = kAnyNumber,
    .run = RunNifs,
};
