#include "support/replacing_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "support/ob_error_handler.h"
#include "support/path_changes.h"
#include "support/path_separator.h"
#include "support/process_state.h"
#include "support/utf8_path.h"

namespace {

constexpr std::string_view kPrefix = ".quillmere-";

// Six letters or digits: with the process id, a name that no one else is writing.
std::string RandomSuffix()
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::minstd_rand generator(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix) {
        c = kLetters[pick(generator)];
    }
    return suffix;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of(kPathSeparators);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A name for a temporary file beside the destination, which a later run can tell is ours.
std::string TemporaryNameBeside(const std::string& destination)
{
    return FolderOf(destination) + std::string(kPrefix) + std::to_string(CurrentProcessId()) + "-" + RandomSuffix();
}

// The process that made a temporary file of ours, from its name; 0 for a name of another form.
long OwnerOf(std::string_view name)
{
    if (name.substr(0, kPrefix.size()) != kPrefix) {
        return 0;
    }
    name.remove_prefix(kPrefix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || name.size() - dash - 1 != 6) {
        return 0;
    }
    long owner = 0;
    for (const char c : name.substr(0, dash)) {
        if (c < '0' || c > '9' || owner > 100000000) {
            return 0;
        }
        owner = owner * 10 + (c - '0');
    }
    return owner;
}

// The folders that hold no temporary file of a dead process any more, as FolderOf names them.
class c_cleanFolders {
public:
    // True the first time a folder is named.
    bool Add(const std::string& folder)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return folders.insert(folder).second;
    }

private:
    std::mutex mutex;
    std::set<std::string> folders;
};

c_cleanFolders& CleanFolders()
{
    static c_cleanFolders clean;
    return clean;
}

}  // namespace

void NoteFolderMade(const std::string& folder)
{
    CleanFolders().Add(WithSeparator(folder));
}

void RemoveStaleTemporaryFiles(const std::string& folder)
{
    if (!CleanFolders().Add(folder)) {
        return;
    }
    const int savedErrno = errno;
    std::error_code error;
    const std::filesystem::path listed = PathFromUtf8(folder.empty() ? std::string(".") : folder);
    for (std::filesystem::directory_iterator it(listed, error), end; !error && it != end; it.increment(error)) {
        const std::string name = Utf8FromPath(it->path().filename());
        const long owner = OwnerOf(name);
        if (owner != 0 && owner != CurrentProcessId() && !IsProcessRunning(owner)) {
            std::error_code removeError;
            if (it->is_regular_file(removeError) && !it->is_symlink(removeError)) {
                std::filesystem::remove(it->path(), removeError);
            }
        }
    }
    errno = savedErrno;
}

c_replacingFile::~c_replacingFile()
{
    Discard();
}

void c_replacingFile::Discard()
{
    file.Close();
    // An unnamed file goes with its last descriptor.
    descriptor.reset();
    unnamed = false;
    if (!temporaryPath.empty()) {
        RemoveFile(temporaryPath);
        temporaryPath.clear();
    }
}

bool c_replacingFile::Fail()
{
    error = errno;
    Discard();
    errno = error;
    return false;
}

bool c_replacingFile::Create(const char* destination)
{
    Discard();
    error = 0;
    if (destination == nullptr) {
        error = EINVAL;
        return AddUserError(1, "Input filename cannot be NULL!");
    }
    destinationPath = destination;
    const std::string folder = FolderOf(destinationPath);
    // Named temporary files of a killed run may lie there even where this one needs none.
    RemoveStaleTemporaryFiles(folder);
    descriptor.emplace(folder.empty() ? std::string(".") : folder, c_systemFile::e_open::CreateUnnamed);
    if (IsOpen()) {
        unnamed = true;
        return true;
    }
    // No unnamed files here (the system, the file system, or an error the named file will
    // report as well).
    if (!CreateNamed()) {
        Fail();
        return AddSystemError("Failed to open the file '%s' in mode '%s'!", destination, "wb");
    }
    return true;
}

// A temporary file under a name that no one else is writing.
bool c_replacingFile::CreateNamed()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = TemporaryNameBeside(destinationPath);
        descriptor.emplace(temporaryPath, c_systemFile::e_open::CreateNew);
        if (IsOpen()) {
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    temporaryPath.clear();
    return false;
}

bool c_replacingFile::Write(const void* bytes, std::size_t size)
{
    if (file.IsOpen()) {
        for (std::size_t done = 0; done < size;) {
            const std::size_t chunk = std::min<std::size_t>(size - done, std::size_t{1} << 30);
            if (!file.WriteBuffered(static_cast<const char*>(bytes) + done, static_cast<std::int32_t>(chunk))) {
                return Fail();
            }
            done += chunk;
        }
        return true;
    }
    if (!IsOpen()) {
        errno = EBADF;
        return Fail();
    }
    for (std::size_t done = 0; done < size;) {
        const std::int64_t put = descriptor->Write(static_cast<const char*>(bytes) + done, size - done);
        if (put <= 0) {
            Fail();
            return AddSystemError("Failed to write data to file! Only %zu of %zu bytes output.", done, size);
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

CObFile& c_replacingFile::File()
{
    if (!file.IsOpen() && IsOpen()) {
        if (std::FILE* stream = descriptor->WriteStream()) {
            file.Attach(stream, destinationPath.c_str());
        }
    }
    return file;
}

// Everything written is in the file (and on the disk when durable); a named file is closed,
// as Windows renames only closed files.
bool c_replacingFile::Finish(bool durable)
{
    if (!IsOpen()) {
        error = EBADF;
        return false;
    }
    if (file.IsOpen()) {
        if (!file.Flush()) {
            return Fail();
        }
        file.Close();
    }
    if (durable && !descriptor->Sync()) {
        return Fail();
    }
    if (!unnamed) {
        if (!descriptor->Close()) {
            return Fail();
        }
        descriptor.reset();
    }
    return true;
}

// Puts the finished file under the destination's name.
bool c_replacingFile::Publish()
{
    if (unnamed) {
        if (descriptor->LinkAs(destinationPath)) {
            Discard();
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
        // A name cannot be linked over, so the file gets a temporary one to be renamed from.
        for (int attempt = 0; attempt < 100 && temporaryPath.empty(); ++attempt) {
            const std::string name = TemporaryNameBeside(destinationPath);
            if (descriptor->LinkAs(name)) {
                temporaryPath = name;
            } else if (errno != EEXIST) {
                return false;
            }
        }
        if (temporaryPath.empty()) {
            return false;
        }
    }
    if (!ReplaceByRename(temporaryPath, destinationPath)) {
        return false;
    }
    temporaryPath.clear();
    Discard();
    return true;
}

bool c_replacingFile::Commit(bool durable)
{
    if (!Finish(durable)) {
        return false;
    }
    if (!Publish()) {
        Fail();
        return AddSystemError("Failed to replace the file '%s'!", destinationPath.c_str());
    }
    return true;
}

bool c_replacingFile::Commit(c_commitOrder& order, std::uint64_t number)
{
    if (!Finish(false)) {
        return false;
    }
    if (!order.Publish(destinationPath, number, [this] { return Publish(); })) {
        Fail();
        return AddSystemError("Failed to replace the file '%s'!", destinationPath.c_str());
    }
    // A write that a later one overtook is dropped.
    Discard();
    return true;
}

bool c_commitOrder::Publish(const std::string& destination, std::uint64_t number, const std::function<bool()>& publish)
{
    c_shard& shard = shards[std::hash<std::string>{}(destination) % shards.size()];
    const std::lock_guard<std::mutex> lock(shard.mutex);
    std::uint64_t& latest = shard.published[destination];
    if (latest > number) {
        return true;
    }
    if (!publish()) {
        return false;
    }
    latest = number;
    return true;
}
