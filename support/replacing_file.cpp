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

}  // namespace

void RemoveStaleTemporaryFiles(const std::string& folder)
{
    static std::mutex mutex;
    static std::set<std::string> cleaned;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!cleaned.insert(folder).second) {
            return;
        }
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
    descriptor.reset();
    if (inPlace) {
        RemoveFile(destinationPath);
        inPlace = false;
    }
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
    RemoveStaleTemporaryFiles(folder);
    const std::string prefix = folder + std::string(kPrefix) + std::to_string(CurrentProcessId()) + "-";
    for (int attempt = 0; attempt < 100 && !IsOpen(); ++attempt) {
        temporaryPath = prefix + RandomSuffix();
        descriptor.emplace(temporaryPath, c_systemFile::e_open::CreateNew);
        if (!descriptor->IsOpen() && errno != EEXIST) {
            break;
        }
    }
    if (!IsOpen()) {
        temporaryPath.clear();
        Fail();
        return AddSystemError("Failed to open the file '%s' in mode '%s'!", destination, "wb");
    }
    return true;
}

bool c_replacingFile::Create(const char* destination, c_commitOrder& order, std::uint64_t number)
{
    if (destination != nullptr && order.ClaimFirst(destination, number)) {
        Discard();
        error = 0;
        destinationPath = destination;
        descriptor.emplace(destinationPath, c_systemFile::e_open::CreateNew);
        if (descriptor->IsOpen()) {
            inPlace = true;
            return true;
        }
        if (errno != EEXIST) {
            Fail();
            return AddSystemError("Failed to open the file '%s' in mode '%s'!", destination, "wb");
        }
    }
    return Create(destination);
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
        if (std::FILE* stream = descriptor->ToWriteStream()) {
            descriptor.reset();
            file.Attach(stream, temporaryPath.c_str());
        }
    }
    return file;
}

bool c_replacingFile::Finish(bool durable)
{
    if (file.IsOpen()) {
        if (!file.Flush() || (durable && !file.Sync())) {
            return Fail();
        }
        file.Close();
        return true;
    }
    if (!IsOpen()) {
        error = EBADF;
        return false;
    }
    if ((durable && !descriptor->Sync()) || !descriptor->Close()) {
        return Fail();
    }
    descriptor.reset();
    return true;
}

bool c_replacingFile::Commit(bool durable)
{
    if (!Finish(durable)) {
        return false;
    }
    if (inPlace) {
        inPlace = false;
        return true;
    }
    if (!ReplaceByRename(temporaryPath, destinationPath)) {
        Fail();
        return AddSystemError("Failed to replace the file '%s'!", destinationPath.c_str());
    }
    temporaryPath.clear();
    return true;
}

bool c_replacingFile::Commit(c_commitOrder& order, std::uint64_t number)
{
    if (!Finish(false)) {
        return false;
    }
    if (inPlace) {
        inPlace = false;
        return true;
    }
    if (!order.Replace(temporaryPath, destinationPath, number)) {
        Fail();
        return AddSystemError("Failed to replace the file '%s'!", destinationPath.c_str());
    }
    temporaryPath.clear();
    return true;
}

bool c_commitOrder::ClaimFirst(const std::string& destination, std::uint64_t number)
{
    const std::lock_guard<std::mutex> lock(mutex);
    return committed.try_emplace(destination, number).second;
}

bool c_commitOrder::Replace(const std::string& temporary, const std::string& destination, std::uint64_t number)
{
    const std::lock_guard<std::mutex> lock(mutex);
    std::uint64_t& latest = committed[destination];
    if (latest > number) {
        RemoveFile(temporary);
        return true;
    }
    if (!ReplaceByRename(temporary, destination)) {
        return false;
    }
    latest = number;
    return true;
}
