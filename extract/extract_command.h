#pragma once

#include <optional>
#include <string>

#include "extract/extract_request.h"

// Extract: runs the texture extraction for every row of the NIF list, with the settings of
// the check boxes, and shows its summary and error list.
void ExtractTextures();

// Why an extraction of that many rows with those choices is refused (its status text), or
// nothing when it may run.
std::optional<std::string> ExtractRefusal(int rowCount, const c_extractRequest& request);

// The request that the check boxes, the working folders and the list's rows make.
c_extractRequest RequestFromSettings();

// The dry run that tells where Extract would take one entry's files from: the base texture
// and the maps ticked, the groupings and folders of the settings.
c_extractRequest InspectionRequest(const std::string& entry);

// The summary of a finished run: "Complete", the kinds never found, the files that could
// not be written, or how far a cancelled run got.
std::string SummaryText(const c_extractRequest& request, const c_extractReport& report);
