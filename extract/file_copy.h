#pragma once

#include <string>

// Copies a file over the target through a temporary file beside it, so that a failed
// copy leaves no partial file and an existing target untouched.
bool CopyFileSafely(const std::string& source, const std::string& target);
