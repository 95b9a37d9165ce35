#pragma once

#include <string>

#include "support/error_text.h"

class CObBsaFile;

// Opens the archive; on failure, why it cannot be read.
bool OpenArchive(CObBsaFile& archive, const std::string& path, std::string& problem);
