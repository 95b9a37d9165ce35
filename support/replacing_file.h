#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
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
    // Runs publish, which puts write `number` under destination's name, unless a later write
    // has been published there already (then it is true without running). Commits to one
    // destination take turns; those to others go on meanwhile.
    bool Publish(const std::string& destination, std::uint64_t number, const std::function<bool()>& publish);

private:
    struct c_shard {
        std::mutex mutex;
        std::unordered_map<std::string, std::uint64_t> published;
    };
    std::atomic<std::uint64_t> last{0};
    std::array<c_shard, 64> shards;
};

// The one way the program writes a file: it appears under the destination's name only when
// it is whole. Where the system offers it, the bytes go to a file without a name in the
// destination's folder, which Commit names; a killed process leaves nothing of it. Elsewhere
// they go to a named temporary file there, which Commit renames over the destination.
// Without Commit the destination stays as it was, so a failed or cancelled write never
// leaves a partial file under its name.
//
// Temporary files are named ".quillmere-<process>-XXXXXX". One that a killed run left
// behind is removed the first time this process writes into the same folder.
class c_replacingFile {
public:
    c_replacingFile() = default;
    c_replacingFile(const c_replacingFile&) = delete;
    c_replacingFile& operator=(const c_replacingFile&) = delete;
    ~c_replacingFile();

    // Creates the file; a failure is recorded like a failed open for writing.
    bool Create(const char* destination);
    // Writes the bytes straight to the file, for a caller that holds them whole.
    bool Write(const void* bytes, std::size_t size);
    // A buffered stream over the file, made on first use.
    CObFile& File();
    // Flushes the file and puts it under the destination's name, replacing what is there.
    // Durable also waits until the bytes are on the disk, for files whose loss would hurt
    // (settings).
    bool Commit(bool durable = false);
    // The same for write number `number` of an order that several threads share.
    bool Commit(c_commitOrder& order, std::uint64_t number);
    // The system's error number of the step that failed last; 0 when none did.
    int Error() const { return error; }

private:
    void Discard();
    bool Fail();
    bool CreateNamed();
    bool Finish(bool durable);
    bool Publish();
    bool IsOpen() const { return descriptor && descriptor->IsOpen(); }

    std::optional<c_systemFile> descriptor;
    CObFile file;  // a stream over a second descriptor, when File was asked for
    std::string destinationPath;
    bool unnamed = false;       // the file has no name until Publish gives it one
    std::string temporaryPath;  // the file's name while it is not the destination's
    int error = 0;
};
// Removes the temporary files of dead processes from a folder; done once per folder and
// process by Create, and offered on its own for the folders a command writes into.
void RemoveStaleTemporaryFiles(const std::string& folder);
// Tells that clean-up that this process has just made the folder, which therefore holds
// nothing to remove and need not be read.
void NoteFolderMade(const std::string& folder);
