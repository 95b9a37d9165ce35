#pragma once

#include <string>

#include "support/ob_file.h"

// An output file that replaces its destination only when completed: it is written to a
// temporary file in the destination's folder and renamed over the destination by Commit.
// Without Commit the temporary file is removed and the destination stays as it was.
class c_replacingFile {
public:
    c_replacingFile() = default;
    c_replacingFile(const c_replacingFile&) = delete;
    c_replacingFile& operator=(const c_replacingFile&) = delete;
    ~c_replacingFile();

    // Creates the temporary file; a failure is recorded like a failed open for writing.
    bool Create(const char* destination);
    CObFile& File() { return file; }
    // Flushes, closes and renames the temporary file over the destination.
    bool Commit();

private:
    void Discard();

    CObFile file;
    std::string destinationPath;
    std::string temporaryPath;
};
