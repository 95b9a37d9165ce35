#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "support/ob_file.h"
#include "support/system_file.h"

// Orders the commits of files that several threads write: a destination written twice ends
// as the later write leaves it, whichever thread gets there first. Writes are numbered when
// they are handed out, in the order they were meant to happen.
class c_commitOrder {
public:
    std::uint64_t Next() { return ++last; }
    // True, and the destination counts as written by `number`, when no write of this order
    // has claimed it before: such a write may create a file that is not there yet in place.
    bool ClaimFirst(const std::string& destination, std::uint64_t number);
    // Renames temporary over destination unless a later write has replaced it already (then
    // the temporary file goes). False, with errno set, when the rename fails.
    bool Replace(const std::string& temporary, const std::string& destination, std::uint64_t number);

private:
    std::atomic<std::uint64_t> last{0};
    std::mutex mutex;
    std::unordered_map<std::string, std::uint64_t> committed;
};

// The one way the program writes a file: the bytes go to a temporary file in the
// destination's folder, which Commit renames over the destination. Without Commit the
// temporary file is removed and the destination stays as it was, so a failed or cancelled
// write never leaves a partial file under the destination's name.
//
// Writes of an order that several threads share may create a destination that is not there
// yet in place, as the first write of the order to it: that saves the rename, and a failed
// write removes what it made.
//
// Temporary files are named ".quillmere-<process>-XXXXXX". One that a killed run left
// behind is removed the first time this process writes into the same folder.
class c_replacingFile {
public:
    c_replacingFile() = default;
    c_replacingFile(const c_replacingFile&) = delete;
    c_replacingFile& operator=(const c_replacingFile&) = delete;
    ~c_replacingFile();

    // Creates the temporary file; a failure is recorded like a failed open for writing.
    bool Create(const char* destination);
    // The same for write number `number` of an order that several threads share.
    bool Create(const char* destination, c_commitOrder& order, std::uint64_t number);
    // Writes the bytes straight to the file, for a caller that holds them whole.
    bool Write(const void* bytes, std::size_t size);
    // A buffered stream over the file, made on first use.
    CObFile& File();
    // Flushes, closes and renames the temporary file over the destination. Durable also
    // waits until the bytes are on the disk, for files whose loss would hurt (settings).
    bool Commit(bool durable = false);
    // The same for write number `number` of an order that several threads share.
    bool Commit(c_commitOrder& order, std::uint64_t number);
    // The system's error number of the step that failed last; 0 when none did.
    int Error() const { return error; }

private:
    void Discard();
    bool Fail();
    bool Finish(bool durable);
    bool IsOpen() const { return descriptor && descriptor->IsOpen(); }

    std::optional<c_systemFile> descriptor;  // until a stream takes it over
    CObFile file;
    std::string destinationPath;
    bool inPlace = false;  // written straight to the destination, which it made
    std::string temporaryPath;
    int error = 0;
};

// Removes the temporary files of dead processes from a folder; done once per folder and
// process by Create, and offered on its own for the folders a command writes into.
void RemoveStaleTemporaryFiles(const std::string& folder);
