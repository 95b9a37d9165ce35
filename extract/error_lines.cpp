#include "extract/error_lines.h"

#include <cstring>

#include "extract/extract_job.h"
#include "extract/extract_run.h"
#include "extract/name_keys.h"
#include "extract/output_queue.h"
#include "support/path_separator.h"

namespace {

void AddLine(c_extractJob& job, c_errorLine line)
{
    job.nifListed = 1;
    job.errorLines.push_back(std::move(line));
}

// The lines a file handed to the workers gives, and the files it counts.
void ResolveOutput(const c_outputResult& result, c_extractRun& run, std::vector<std::string>& lines)
{
    if (!result.readProblem.empty()) {
        lines.push_back(std::string(run.Text("   Nicht lesbar: ", "   Not readable: ")) + result.source + " (" +
                        result.readProblem + ")");
        ++run.report.writeFailures;
        return;
    }
    for (const c_written& written : result.written) {
        if (written.state == c_written::e_state::Written) {
            ++run.report.filesWritten;
        } else if (written.state == c_written::e_state::WriteFailed) {
            lines.push_back(std::string(run.Text("   Nicht geschrieben: ", "   Not written: ")) + written.path + " (" +
                            std::strerror(written.error) + ")");
            ++run.report.writeFailures;
        }
    }
}

}  // namespace

void RecordMissing(c_extractJob& job, const std::string& missingPath)
{
    job.textureReported = 1;
    AddLine(job, {"   " + WithoutLastFour(FileNameOf(missingPath)), nullptr});
}

void RecordUnreadableNif(c_extractJob& job)
{
    job.run->report.unreadableNifs.emplace_back(job.entry, job.run->scanner.LastError());
    AddLine(job, {job.run->Text("   (Nif-Datei nicht lesbar)", "   (NIF file cannot be read)"), nullptr});
}

void RecordOutput(c_extractJob& job, std::shared_ptr<const c_outputResult> result)
{
    AddLine(job, {{}, std::move(result)});
}

void KeepJobLines(c_extractJob& job)
{
    if (!job.errorLines.empty()) {
        job.run->nifLines.push_back({WithoutLastFour(FileNameOf(job.nifFile)), std::move(job.errorLines)});
        job.errorLines.clear();
    }
}

void ResolveErrorLines(c_extractRun& run)
{
    for (const c_extractRun::c_nifLines& nif : run.nifLines) {
        std::vector<std::string> lines;
        for (const c_errorLine& line : nif.lines) {
            if (line.pending) {
                ResolveOutput(*line.pending, run, lines);
            } else {
                lines.push_back(line.text);
            }
        }
        if (!lines.empty()) {
            run.report.errorLines.push_back(nif.header);
            run.report.errorLines.insert(run.report.errorLines.end(), lines.begin(), lines.end());
        }
    }
    run.nifLines.clear();
}
