#include "extract/extract_run.h"

#include "extract/error_lines.h"
#include "extract/extract_job.h"
#include "extract/job_setup.h"

std::vector<c_place> StackOf(const c_extractRequest& request)
{
    return request.places.empty() ? std::vector<c_place>{{"Data", request.gameData}} : request.places;
}

c_extractReport RunExtraction(const c_extractRequest& request, c_progress& progress)
{
    c_extractRun run(request, progress);
    const int count = static_cast<int>(request.entries.size());
    progress.SetTotal(count);
    for (int row = 0; row < count; ++row) {
        // The files handed out so far are still written whole: a cancel hands out no more.
        if (progress.CancelRequested()) {
            run.report.cancelled = true;
            break;
        }
        const std::string& entry = request.entries[static_cast<std::size_t>(row)];
        progress.Step(row + 1, entry);
        c_extractJob job;
        job.run = &run;
        SetupJob(entry, row, job);
        KeepJobLines(job);
        for (std::size_t kind = 0; kind < kKindCount; ++kind) {
            run.report.kindsFound[kind] = run.report.kindsFound[kind] || job.found[kind];
        }
        ++run.report.entriesDone;
    }
    run.output.Finish();
    ResolveErrorLines(run);
    return std::move(run.report);
}
