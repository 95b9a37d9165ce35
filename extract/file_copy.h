#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Copies a file over the target through a temporary file beside it, so that a failed
// copy leaves no partial file and an existing target untouched.
bool CopyFileSafely(const std::string& source, const std::string& target);

// Writes bytes over the target the same safe way.
bool WriteFileSafely(const std::string& target, std::string_view bytes);

// The whole contents of a file of at most limit bytes; nothing when it is larger or
// cannot be read.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit);
