#include "bench/engine/floor_copy.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <zlib.h>

namespace {

// A failing floor would measure nothing: it stops the benchmark.
void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void ReadAt(int in, std::vector<unsigned char>& bytes, std::size_t length, off_t offset)
{
    bytes.resize(length);
    Require(pread(in, bytes.data(), length, offset) == static_cast<ssize_t>(length));
}

void WriteFile(const std::string& path, const void* bytes, std::size_t length)
{
    const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Require(out >= 0);
    const bool written = write(out, bytes, length) == static_cast<ssize_t>(length);
    close(out);
    Require(written);
}

}  // namespace

c_floorCopier::~c_floorCopier()
{
    for (const auto& [path, in] : archives) {
        close(in);
    }
}

int c_floorCopier::Archive(const std::string& path)
{
    auto [slot, added] = archives.try_emplace(path, -1);
    if (added) {
        slot->second = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        Require(slot->second >= 0);
    }
    return slot->second;
}

void c_floorCopier::Copy(const c_fullDataSet::c_output& output)
{
    std::filesystem::create_directories(std::filesystem::path(output.target).parent_path());
    // Every archive record of the data set is compressed; what is not comes from a loose file.
    if (output.compressed) {
        ReadAt(Archive(output.source), stored, output.stored, output.offset);
        uLongf length = stored[0] | (stored[1] << 8) | (stored[2] << 16) | (static_cast<uLongf>(stored[3]) << 24);
        raw.resize(length);
        Require(uncompress(raw.data(), &length, stored.data() + 4, static_cast<uLong>(stored.size() - 4)) == Z_OK);
        WriteFile(output.target, raw.data(), length);
        return;
    }
    const int in = open(output.source.c_str(), O_RDONLY | O_CLOEXEC);
    Require(in >= 0);
    ReadAt(in, raw, static_cast<std::size_t>(lseek(in, 0, SEEK_END)), 0);
    close(in);
    WriteFile(output.target, raw.data(), raw.size());
}

void CopyLikeTheFloor(const std::vector<c_fullDataSet::c_output>& outputs)
{
    c_floorCopier copier;
    for (const c_fullDataSet::c_output& output : outputs) {
        copier.Copy(output);
    }
}
