#pragma once

#include <cstdint>
#include <string>

#include "support/ob_file.h"

// The bytes of an archive entry as the archive stores them.
struct c_storedEntry {
    bool compressed = false;
    // Compressed entries: the length their 4-byte prefix gives, which the game writes as the
    // length of the contents (a hint only: a valid stream is inflated whole whatever it says).
    std::uint32_t declaredLength = 0;
    // Stored entries: the contents. Compressed entries: the zlib stream and what follows it
    // within the entry, up to the end of the archive.
    std::string bytes;
};

// The largest file an archive can hold: the size word keeps 30 bits for it. More output than
// that is a broken or hostile stream, not a file.
inline constexpr std::uint64_t kLargestEntry = std::uint64_t{1} << 30;

// Where an entry lies in its archive: `size` bytes at `position`, after a 4-byte length
// prefix when it is compressed.
struct c_storedPlace {
    std::int64_t position = 0;
    std::uint32_t size = 0;
    bool compressed = false;
};

// Reads the entry at `place`. A stored entry must be there whole; a compressed one reads its
// prefix and then up to `size` bytes (the stream must end within them, or at the end of the
// archive when that comes first).
bool ReadStoredEntry(CObFile& input, const c_storedPlace& place, c_storedEntry& entry);

// Entries that lie close together in an archive, read in one go: an archive stores a
// folder's files one after the other, and one read for many small files saves a system call
// for each. Each entry taken from the run is what ReadStoredEntry would have read.
class c_storedRun {
public:
    // Whether the entry at `place` may join: it starts at or shortly after the run's start
    // and end, and the run stays small. An empty run takes any entry.
    bool Takes(const c_storedPlace& place) const;
    void Add(const c_storedPlace& place);
    // Reads the bytes of every entry added, in one read.
    bool Read(CObFile& input);
    // The entry at `place`, an entry that was added, from the bytes read.
    bool Entry(const c_storedPlace& place, c_storedEntry& entry) const;

private:
    std::int64_t start = 0;
    std::int64_t end = 0;  // 0 while empty
    std::string bytes;     // from start; shorter than end - start where the archive ends
};

// The entry's contents: the stored bytes, or the inflated stream (whose end ends the
// contents, whatever follows). May run on any thread. A failure is recorded like every other
// and, when problem is given, described there too.
bool DecodeEntry(c_storedEntry&& entry, std::string& contents, std::string* problem = nullptr);
