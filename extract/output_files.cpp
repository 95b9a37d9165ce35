/*
 * Writes one file below a root folder, either from bytes in memory or as a copy of another file.
 * Both ways first settle the path and its folders, then fill a replacing file that is committed
 * only once the fill has succeeded. One c_written carries the outcome through these steps: it
 * starts as Written and the step that fails changes it. A separate reader loads small files whole.
 */
#include "extract/output_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "app/file_system.h"
#include "support/replacing_file.h"
#include "support/safe_path.h"
#include "support/system_file.h"

namespace {

// Where a name goes below root, with its folders made; nothing but the state when that fails.
c_written Place(const std::string& root, const c_pathBelow& below, c_knownFolders* folders)
{
    c_written written;
    if (!below) {
        written.state = c_written::e_state::Refused;
        return written;
    }
    written.path = below.path;
    // Only the last part is cut off, so the folder keeps its trailing separator:
    // "out/textures/a.dds" less the 5 characters of "a.dds" gives "out/textures/". This needs the
    // path to end in exactly the last of the parts.
    const std::string folder = below.path.substr(0, below.path.size() - below.parts.back().size());
    if (folders != nullptr && folders->Has(folder)) {
        return written;
    }
    if (const int error = CreateFoldersBelow(root, below.parts, below.parts.size() - 1); error != 0) {
        written.state = c_written::e_state::WriteFailed;
        written.error = error;
    } else if (folders != nullptr) {
        // Remembered only after success, so that the next write into a folder that could not be
        // made tries again.
        folders->Add(folder);
    }
    return written;
}

// Fills the destination through fill(file) and commits it.
template <typename Fill>
void WriteThrough(c_written& written, const c_writeTicket& ticket, Fill fill)
{
    c_replacingFile output;
    if (!output.Create(written.path.c_str())) {
        written.state = c_written::e_state::WriteFailed;
        written.error = output.Error();
        return;
    }
    const auto commit = [&output, &ticket] {
        return ticket.order != nullptr ? output.Commit(*ticket.order, ticket.number) : output.Commit();
    };
    // A failed fill skips the commit, so partial data does not replace the destination. The state
    // is changed only while it still says Written: the fill of CopyTo sets SourceFailed and its
    // errno itself, and both must survive.
    if (!fill(output) || !commit()) {
        if (written.state == c_written::e_state::Written) {
            written.state = c_written::e_state::WriteFailed;
            written.error = output.Error() != 0 ? output.Error() : errno;
        }
    }
}

}  // namespace

bool c_knownFolders::Has(const std::string& folder)
{
    const std::lock_guard<std::mutex> lock(mutex);
    return folders.contains(folder);
}

// Has and Add lock separately, so two threads can both miss a folder and both go on to make it;
// the set still holds it once.
void c_knownFolders::Add(const std::string& folder)
{
    const std::lock_guard<std::mutex> lock(mutex);
    folders.insert(folder);
}

c_written WriteAt(const std::string& root, const c_pathBelow& below, std::string_view bytes, const c_writeTicket& ticket)
{
    c_written written = Place(root, below, ticket.folders);
    if (written.state != c_written::e_state::Written) {
        return written;
    }
    WriteThrough(written, ticket, [bytes](c_replacingFile& file) { return file.Write(bytes.data(), bytes.size()); });
    return written;
}

c_written CopyTo(const std::string& root, const c_pathBelow& below, const std::string& source, const c_writeTicket& ticket)
{
    c_written written = Place(root, below, ticket.folders);
    if (written.state != c_written::e_state::Written) {
        return written;
    }
    c_systemFile from(source, c_systemFile::e_open::Read);
    if (!from.IsOpen()) {
        written.state = c_written::e_state::SourceFailed;
        written.error = errno;
        return written;
    }
    WriteThrough(written, ticket, [&written, &from](c_replacingFile& file) {
        // Copying in pieces of 65536 bytes keeps the memory needed independent of the file's size.
        char buffer[1 << 16];
        for (;;) {
            const std::int64_t got = from.Read(buffer, sizeof buffer);
            if (got == 0) {
                return true;
            }
            if (got < 0) {
                written.state = c_written::e_state::SourceFailed;
                written.error = errno;
                return false;
            }
            if (!file.Write(buffer, static_cast<std::size_t>(got))) {
                return false;
            }
        }
    });
    return written;
}

c_written WriteBelow(const std::string& root, std::string_view name, std::string_view bytes, const c_writeTicket& ticket)
{
    return WriteAt(root, PathBelow(root, name), bytes, ticket);
}

c_written CopyBelow(const std::string& root, std::string_view name, const std::string& source, const c_writeTicket& ticket)
{
    return CopyTo(root, PathBelow(root, name), source, ticket);
}

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit)
{
    c_systemFile from(path, c_systemFile::e_open::Read);
    const std::optional<std::uint64_t> size = from.RegularSize();
    if (!size || *size > limit) {
        return std::nullopt;
    }
    // Room for one byte more than the size, so that the read that finds the end is the
    // second one; a file that grew meanwhile is read on to its end.
    std::string contents(static_cast<std::size_t>(*size) + 1, '\0');
    // For a 10-byte file there is room for 11: the first read can take 10, the second finds the
    // end, and the string is cut back to 10. If 11 bytes arrive instead, the room doubles to 22.
    std::size_t length = 0;
    for (;;) {
        if (length == contents.size()) {
            contents.resize(2 * length);
        }
        const std::int64_t got = from.Read(contents.data() + length, contents.size() - length);
        if (got == 0) {
            contents.resize(length);
            return contents;
        }
        // The limit is checked again here because the file may have outgrown it since its size was
        // asked.
        if (got < 0 || length + static_cast<std::size_t>(got) > limit) {
            return std::nullopt;
        }
        length += static_cast<std::size_t>(got);
    }
}
