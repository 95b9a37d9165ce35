/*
 * Checks that ReadSourceBytes turns down what it cannot show, with a reason in the requested
 * language, and otherwise hands back the contents. One archive and one loose file feed a table of
 * refusals, and a record under the same limit follows as the counter-check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bsa/archive_directories.h"
#include "extract/source_bytes.h"
#include "tests/fakes/temp_folder.h"
#include "tests/writers/game_data_writer.h"

namespace {

struct c_refusal {
    const char* what;
    c_textureSource source;
    std::int16_t language;
    // Only the beginning is given, since some reasons go on after the colon.
    std::string reasonStart;
};

// What cannot be shown is refused with a reason, and nothing larger than the limit is read
// into memory: a loose file by its size, a record by its stored size or, compressed, by the
// length its prefix declares.
TEST(SourceBytes, RefusalsSayWhy)
{
    c_tempFolder folder;
    const std::string archive = folder / "Mod.bsa";
    // Four times kLimit, yet a run of equal bytes packs to much less than 1000, so
    // textures\packed.dds can be refused only by the length it declares.
    const std::string big(4000, 'b');
    ASSERT_TRUE(WriteArchive(archive, {{"textures\\stored.dds", big, false},
                                       {"textures\\packed.dds", big, true},
                                       {"textures\\small.dds", "small", true}}));
    const std::string loose = folder.WriteFile("textures/big.dds", big);
    constexpr std::uint64_t kLimit = 1000;

    const std::vector<c_refusal> cases = {
        {"missing", {"e", "t.dds", 0, "", ""}, 9, "missing"},
        {"missing, German", {"e", "t.dds", 0, "", ""}, 7, "fehlt"},
        {"loose file over the limit", {"e", "t.dds", 0, loose, ""}, 9, "too large: 4000 bytes"},
        {"loose file gone", {"e", "t.dds", 0, folder / "gone.dds", ""}, 9, "cannot be read: "},
        {"stored record over the limit", {"e", "t.dds", 0, archive, "textures\\stored.dds"}, 9, "too large: 4000 bytes"},
        {"compressed record declaring more", {"e", "t.dds", 0, archive, "textures\\packed.dds"}, 7, "zu groß: 4000 Bytes"},
        {"record not in the archive", {"e", "t.dds", 0, archive, "textures\\other.dds"}, 9,
         "not in the archive: textures\\other.dds"},
        {"archive gone", {"e", "t.dds", 0, folder / "Gone.bsa", "textures\\small.dds"}, 9, "not in the archive: "},
    };
    for (const c_refusal& refusal : cases) {
        SCOPED_TRACE(refusal.what);
        // Made anew for each case, so no case depends on what an earlier one looked up.
        c_archiveDirectories directories;
        const c_sourceBytes read = ReadSourceBytes(refusal.source, directories, kLimit, refusal.language);
        EXPECT_FALSE(read.bytes);
        EXPECT_EQ(read.reason.substr(0, refusal.reasonStart.size()), refusal.reasonStart) << read.reason;
    }

    c_archiveDirectories directories;
    const c_sourceBytes small = ReadSourceBytes({"e", "t.dds", 0, archive, "textures\\small.dds"}, directories, kLimit, 9);
    // Stops the test before the next line would dereference an empty result.
    ASSERT_TRUE(small.bytes) << small.reason;
    EXPECT_EQ(*small.bytes, "small");
}

}  // namespace
