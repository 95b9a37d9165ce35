#pragma once

#include "app/progress.h"
#include "bsa/archive_directories.h"
#include <set>
#include <string>
#include <vector>

#include "extract/error_lines.h"
#include "extract/extract_request.h"
#include "extract/extraction_cache.h"
#include "extract/nif_scan.h"
#include "extract/output_queue.h"

// The state of one running extraction: what it was asked, what it has found so far, and
// what it reads once and looks up again.
struct c_extractRun {
    c_extractRun(const c_extractRequest& extractRequest, c_progress& runProgress)
        : request(extractRequest),
          progress(runProgress),
          cache(StackOf(extractRequest),
                extractRequest.directories != nullptr ? *extractRequest.directories : ownDirectories)
    {
    }

    // The German text when the request's language is German, else the English one.
    const char* Text(const char* german, const char* english) const
    {
        return request.language == 7 ? german : english;
    }

    // The error lines of one NIF, kept until the workers are done.
    struct c_nifLines {
        std::string header;
        std::vector<c_errorLine> lines;
    };

    const c_extractRequest& request;
    c_progress& progress;
    c_archiveDirectories ownDirectories;
    c_extractReport report;
    c_extractionCache cache;
    c_nifScan scanner;
    std::vector<c_nifLines> nifLines;
    std::set<std::string> meshCopies;  // the meshes copies handed out so far
    c_outputQueue output;  // last: its workers stop before what they write to goes
};

// Extract over the request's entries, in order: each NIF's textures (and maps) found in the
// game's archives or loose files and copied into the layouts asked for. Stops early when the
// progress asks to cancel; what was written by then stays, and nothing is left half written.
c_extractReport RunExtraction(const c_extractRequest& request, c_progress& progress);
