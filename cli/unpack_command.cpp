#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <memory>
#include <utility>
#include <vector>

#include "bsa/bsa_copy.h"
#include "bsa/bsa_file.h"
#include "cli/archive_errors.h"
#include "cli/commands.h"
#include "cli/console_progress.h"
#include "cli/console_window.h"
#include "cli/error_output.h"
#include "cli/path_checks.h"
#include "extract/output_queue.h"
#include "support/safe_path.h"
#include "support/text_1252.h"

namespace {

const c_cliOperand kOperands[] = {
    {"ARCHIVE", "the BSA archive to read"},
    {"OUTDIR", "the folder the files go to (created when missing)"},
    {"PATH ...", "only the records with these paths (as stored, case ignored); every record when none is given"},
};

// A path given on the command line, as typed (UTF-8) and, where every character exists in
// Windows-1252, as the archive would store it.
struct c_wantedPath {
    std::string typed;
    std::string stored;
    bool found = false;
};

// What became of one record, known once the workers are done.
struct c_recordOutcome {
    std::string shownPath;
    std::string problem;  // found at once: refused, or its bytes cannot be read
    std::shared_ptr<const c_outputResult> result;
};

class c_unpacker {
public:
    c_unpacker(std::string outputFolder, std::vector<c_wantedPath> wantedPaths)
        : outdir(std::move(outputFolder)), wanted(std::move(wantedPaths))
    {
    }

    // Every wanted record (all when no path was given), read in archive order and handed to
    // the workers to inflate and write. Failures are told in archive order once all is done.
    // False when any failed.
    bool Run(const CObBsaFile& archive, c_progress& progress)
    {
        std::vector<const CObBsaFileRecord*> records;
        ObBsaPosition position;
        while (const CObBsaFileRecord* record = archive.FindNextFile(position)) {
            if (IsWanted(record->GetFullPath())) {
                records.push_back(record);
            }
        }
        progress.SetTotal(static_cast<int>(records.size()));
        std::vector<c_recordOutcome> outcomes;
        outcomes.reserve(records.size());
        {
            c_outputQueue output;
            CObFile archiveFile;
            std::size_t index = 0;
            while (index < records.size() && !progress.CancelRequested()) {
                index = HandRun(archive, records, index, archiveFile, output, outcomes, progress);
            }
            output.Finish();
        }
        bool allDone = true;
        for (const c_recordOutcome& outcome : outcomes) {
            const std::string problem = ProblemOf(outcome);
            if (!problem.empty()) {
                PrintError(outcome.shownPath + ": " + problem);
                allDone = false;
            }
        }
        for (const c_wantedPath& path : wanted) {
            if (!path.found) {
                PrintError(path.typed + ": not in the archive");
                allDone = false;
            }
        }
        return allDone;
    }

private:
    bool IsWanted(std::string_view storedPath)
    {
        bool isWanted = wanted.empty();
        for (c_wantedPath& path : wanted) {
            if (EqualNoCase1252(storedPath, path.stored) || EqualNoCase1252(storedPath, path.typed)) {
                path.found = true;
                isWanted = true;
            }
        }
        return isWanted;
    }

    // Reads the records from `first` on that lie close together in the archive in one go
    // and hands them to the workers as one task. Returns where the next run starts.
    std::size_t HandRun(const CObBsaFile& archive, const std::vector<const CObBsaFileRecord*>& records,
                        std::size_t first, CObFile& archiveFile, c_outputQueue& output,
                        std::vector<c_recordOutcome>& outcomes, c_progress& progress)
    {
        constexpr std::size_t kLargestRun = 64;
        c_storedRun run;
        std::size_t end = first;
        while (end < records.size() && end - first < kLargestRun && run.Takes(records[end]->StoredPlace())) {
            run.Add(records[end]->StoredPlace());
            ++end;
        }
        ForgetErrors();
        const bool read = archive.OpenForReading(archiveFile) && run.Read(archiveFile);
        const std::string readProblem = read ? std::string() : LastErrorText();
        std::vector<c_entryOutput> entries;
        std::vector<std::size_t> entryOutcomes;
        for (std::size_t index = first; index < end; ++index) {
            c_recordOutcome& outcome = outcomes.emplace_back();
            outcome.shownPath = Utf8FromWindows1252(records[index]->GetFullPath());
            progress.Step(static_cast<int>(index + 1), outcome.shownPath);
            if (!read) {
                outcome.problem = readProblem;
                continue;
            }
            const c_pathBelow below = PathBelow(outdir, outcome.shownPath);
            if (!below) {
                outcome.problem = std::string("refused: ") + NameRefusalText(below.refusal);
                continue;
            }
            ForgetErrors();
            c_storedEntry entry;
            if (!run.Entry(records[index]->StoredPlace(), entry)) {
                outcome.problem = LastErrorText();
                continue;
            }
            entries.push_back({outcome.shownPath, std::move(entry), {{outdir, outcome.shownPath}}});
            entryOutcomes.push_back(outcomes.size() - 1);
        }
        if (!entries.empty()) {
            const auto results = output.Entries(std::move(entries));
            for (std::size_t index = 0; index < results.size(); ++index) {
                outcomes[entryOutcomes[index]].result = results[index];
            }
        }
        return end;
    }

    static std::string ProblemOf(const c_recordOutcome& outcome)
    {
        if (!outcome.problem.empty() || !outcome.result) {
            return outcome.problem;
        }
        if (!outcome.result->readProblem.empty()) {
            return outcome.result->readProblem;
        }
        for (const c_written& written : outcome.result->written) {
            if (written.state != c_written::e_state::Written) {
                return "cannot write '" + written.path + "': " + std::strerror(written.error);
            }
        }
        return {};
    }

    std::string outdir;
    std::vector<c_wantedPath> wanted;
};

// Extracts every record, or those whose path equals one of the given paths (ignoring
// case), below OUTDIR; the archive's backslashes become folders.
int RunUnpack(const c_cliArguments& arguments)
{
    const std::vector<std::string>& args = arguments.operands;
    CObBsaFile archive;
    std::string problem;
    if (!OpenArchive(archive, args[0], problem)) {
        PrintError(args[0] + ": " + problem);
        return kRefused;
    }
    problem = CreatedFolderProblem(args[1]);
    if (!problem.empty()) {
        PrintError(args[1] + ": " + problem);
        return kRefused;
    }
    std::vector<c_wantedPath> wanted;
    for (std::size_t index = 2; index < args.size(); ++index) {
        // A path with characters outside Windows-1252 can still match as typed.
        std::string stored;
        if (!Windows1252FromUtf8(args[index], stored)) {
            stored = args[index];
        }
        wanted.push_back(c_wantedPath{args[index], stored});
    }
    c_unpacker unpacker(args[1], std::move(wanted));
    c_consoleWindow console(false);
    c_consoleProgress progress(console);
    const bool allDone = unpacker.Run(archive, progress);
    console.ClearProgressLine();
    if (const int signal = c_consoleProgress::CancellingSignal(); signal != 0) {
        return c_consoleProgress::ExitStatusForSignal(signal);
    }
    return allDone ? kSucceeded : kRefused;
}

}  // namespace

constexpr c_cliCommand kUnpackCommand{
    .name = "unpack",
    .usage = "ARCHIVE OUTDIR [PATH ...]",
    .summary = "Extracts the files of an archive below OUTDIR, their names converted to UTF-8.",
    .options = {},
    .operands = kOperands,
    .minOperands = 2,
    .maxOperands = kAnyNumber,
    .run = RunUnpack,
};
