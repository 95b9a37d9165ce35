#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "support/safe_path.h"

// How one file that the extraction writes fared.
struct c_written {
    enum class e_state {
        Written,
        Refused,       // the name cannot become a path below the folder; nothing was tried
        SourceFailed,  // the file to copy could not be read
        WriteFailed,   // the destination or one of its folders could not be written
    };
    e_state state = e_state::Written;
    std::string path;  // the destination; empty when refused
    int error = 0;     // the system's error number of a failed write
};

class c_commitOrder;

// The folders a run of writes has made or found, so that each is made once. Shared by the
// threads that write.
class c_knownFolders {
public:
    bool Has(const std::string& folder);
    void Add(const std::string& folder);

private:
    std::mutex mutex;
    std::unordered_set<std::string> folders;
};

// What a write shares with the others of its run: its place in the order of writes, so that
// an earlier write that finishes late does not replace a later one, and the folders made.
struct c_writeTicket {
    c_commitOrder* order = nullptr;
    std::uint64_t number = 0;
    c_knownFolders* folders = nullptr;
};

// Writes bytes to the file that a name made into a path below root stands for, creating the
// folders on its way. An existing file is replaced only by a complete one. With a ticket, an
// earlier write that finishes late does not replace a later one.
c_written WriteAt(const std::string& root, const c_pathBelow& below, std::string_view bytes,
                  const c_writeTicket& ticket = {});

// Copies a file to the place a name made into a path below root stands for, the same way.
c_written CopyTo(const std::string& root, const c_pathBelow& below, const std::string& source,
                 const c_writeTicket& ticket = {});

// Writes bytes to the file that name (UTF-8, either separator) stands for below root,
// creating the folders on its way. An existing file is replaced only by a complete one.
// With a ticket, an earlier write that finishes late does not replace a later one.
c_written WriteBelow(const std::string& root, std::string_view name, std::string_view bytes,
                     const c_writeTicket& ticket = {});

// Copies a file to the place name stands for below root, the same way.
c_written CopyBelow(const std::string& root, std::string_view name, const std::string& source,
                    const c_writeTicket& ticket = {});

// The whole contents of a file of at most limit bytes; nothing when it is larger or
// cannot be read.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit);
