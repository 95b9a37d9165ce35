#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "extract/extract_request.h"

class c_archiveDirectories;

// The contents of a file the lookup found, or why there are none.
struct c_sourceBytes {
    std::optional<std::string> bytes;
    std::string reason;
};

// Reads what a found source holds: the loose file, or the archive's record inflated. The
// archive's directory is taken from `directories`. Anything larger than sizeLimit bytes is
// refused before it is read, as far as its size is known in advance, and after otherwise.
// The reason is in German when language is 7, else in English.
c_sourceBytes ReadSourceBytes(const c_textureSource& source, c_archiveDirectories& directories, std::uint64_t sizeLimit,
                              std::int16_t language);
