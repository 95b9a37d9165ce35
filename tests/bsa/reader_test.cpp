/*
 * Tests opening an archive and walking its directory, for sound files and damaged ones. A
 * c_bsaWriter builds the bytes, its layout tells where the records lie so that a test can patch
 * them, and CObBsaFile reads the result back. Sound archives are checked through the record walk;
 * damaged ones through the error type, code and message, and through limits on what was kept.
 * Build has to come before Layout is used, since the layout describes the bytes just built.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/bsa/archive_fixture.h"
#include "tests/fakes/non_regular_files.h"

namespace {

using Layout = c_bsaWriter::c_bsaLayout;

// Three files in two folders, an empty folder between them.
c_bsaWriter ThreeFileWriter(std::uint32_t flags = 0x3)
{
    // With the default flags 0x3, entries are stored unless toggled, so "bravo" is the one
    // compressed entry. Tests below rely on the folder order: 0 is meshes\armor, 1 is empty, 2 is
    // textures.
    c_bsaWriter writer(flags);
    writer.AddFile("meshes\\armor", "a.nif", "alpha", false);
    writer.AddFile("meshes\\armor", "b.nif", "bravo", true);
    writer.AddEmptyFolder("empty");
    writer.AddFile("textures", "c.dds", "charlie", false);
    return writer;
}

}  // namespace

TEST_F(ArchiveTest, WalksFoldersAndRecordsInArchiveOrder)
{
    c_bsaWriter writer = ThreeFileWriter();
    const std::string bytes = writer.Build();
    const std::string path = WriteArchive(bytes);

    CObBsaFile archive;
    ASSERT_TRUE(archive.Open(path.c_str()));
    EXPECT_STREQ(archive.GetFilename(), path.c_str());
    EXPECT_EQ(archive.GetFileSize(), static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(archive.GetFileCount(), 3u);
    EXPECT_EQ(archive.GetArchiveFlags(), 0x3u);
    ASSERT_EQ(archive.GetNumFolders(), 3);
    EXPECT_STREQ(archive.GetFolder(1)->GetName(), "empty");
    EXPECT_EQ(archive.GetFolder(1)->GetNumFiles(), 0);
    // An index just past the last folder gives null instead of reading beyond the array.
    EXPECT_EQ(archive.GetFolder(3), nullptr);

    // The walk steps over the empty folder without returning anything for it.
    EXPECT_EQ(FullPaths(archive),
              (std::vector<std::string>{"meshes\\armor\\a.nif", "meshes\\armor\\b.nif", "textures\\c.dds"}));

    // The position belongs to the caller, so this walk starts afresh although FullPaths has
    // already gone through the archive.
    ObBsaPosition position;
    CObBsaFileRecord* first = archive.FindNextFile(position);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetName(), "a.nif");
    // The folder path carries its closing backslash, so the full path is simply this followed by
    // the name.
    EXPECT_STREQ(first->GetFolderPath(), "meshes\\armor\\");
    EXPECT_EQ(first->GetFolder(), archive.GetFolder(0));
    EXPECT_EQ(first->GetArchive(), &archive);
    EXPECT_EQ(first->GetOffset(), writer.Layout().fileData[0]);
    EXPECT_EQ(first->GetSize(), 5u);
    EXPECT_FALSE(first->IsCompressed());

    CObBsaFileRecord* second = archive.FindNextFile(position);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->GetFullPath(), "meshes\\armor\\b.nif");
    EXPECT_TRUE(second->IsCompressed());

    EXPECT_NE(archive.FindNextFile(position), nullptr);
    EXPECT_EQ(archive.FindNextFile(position), nullptr);
    // Asking again after the end must keep giving null instead of starting over.
    EXPECT_EQ(archive.FindNextFile(position), nullptr);
}

TEST_F(ArchiveTest, ToggleBitsAndTheDefaultFlagDecideCompression)
{
    struct c_case {
        std::uint32_t archiveFlags;
        std::uint32_t sizeFlags;
        bool compressed;
    };
    // Either toggle bit reverses the archive's default, and both together reverse it once, not
    // twice: 0x3 with 0xC0000000 is compressed.
    const c_case cases[] = {
        {0x3, 0, false},          {0x3, 0x40000000, true},  {0x3, 0x80000000, true},  {0x3, 0xC0000000, true},
        {0x7, 0, true},           {0x7, 0x40000000, false}, {0x7, 0x80000000, false}, {0x7, 0xC0000000, false},
    };
    for (const c_case& test : cases) {
        c_bsaWriter writer(test.archiveFlags);
        // The contents are no zlib stream, which does not matter, because opening an archive does
        // not decode entries.
        writer.AddRawFile("f", "x", "12345", test.sizeFlags);
        CObBsaFile archive;
        ASSERT_TRUE(archive.Open(WriteArchive(writer.Build()).c_str()));
        ObBsaPosition position;
        const CObBsaFileRecord* record = archive.FindNextFile(position);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->IsCompressed(), test.compressed) << test.archiveFlags << " " << test.sizeFlags;
        EXPECT_EQ(record->GetSize(), 5u);
        // Whichever bit was set, the toggle is reported as the top bit, while the raw size keeps
        // the stored bits: 5 with both bits is 0xC0000005.
        EXPECT_EQ(record->GetToggle(), test.sizeFlags != 0 ? 0x80000000u : 0u);
        EXPECT_EQ(record->GetRawSize(), 5u | test.sizeFlags);
    }
}

TEST_F(ArchiveTest, ArchiveWithoutFileNamesOpensWithEmptyNames)
{
    c_bsaWriter writer = ThreeFileWriter();
    writer.SetWriteFileNames(false);
    CObBsaFile archive;
    ASSERT_TRUE(archive.Open(WriteArchive(writer.Build()).c_str()));
    // The records are still there and can be counted, but two in the same folder now share one
    // path.
    EXPECT_EQ(FullPaths(archive), (std::vector<std::string>{"meshes\\armor\\", "meshes\\armor\\", "textures\\"}));
}

TEST_F(ArchiveTest, EmptyFolderNameGivesAnEmptyFolderPath)
{
    c_bsaWriter writer;
    writer.AddFile("", "root.txt", "r", false);
    CObBsaFile archive;
    ASSERT_TRUE(archive.Open(WriteArchive(writer.Build()).c_str()));
    ObBsaPosition position;
    const CObBsaFileRecord* record = archive.FindNextFile(position);
    ASSERT_NE(record, nullptr);
    // An empty folder name must not gain a backslash, or the full path would become "\root.txt"
    // and look absolute.
    EXPECT_STREQ(record->GetFolderPath(), "");
    EXPECT_STREQ(record->GetFullPath(), "root.txt");
}

TEST_F(ArchiveTest, DetachedRecordHasNoFolderPathAndNoArchive)
{
    CObBsaFileRecord record;
    // The length is passed separately and counts the eight characters without the terminating
    // zero.
    record.SetName("lone.dds", 8);
    EXPECT_STREQ(record.GetFullPath(), "lone.dds");
    EXPECT_STREQ(record.GetFolderPath(), "");
    EXPECT_EQ(record.GetArchive(), nullptr);
    // Without an archive there is nothing to read from, so the call fails and must not create the
    // destination.
    EXPECT_FALSE(record.ExtractTo(folder.Path("out").c_str()));
    EXPECT_EQ(folder.EntryCount(), 0u);
}

TEST_F(ArchiveTest, ArchiveWithoutFoldersHasNoRecords)
{
    c_bsaWriter writer;
    CObBsaFile archive;
    // No folders at all is a valid archive, not an error.
    ASSERT_TRUE(archive.Open(WriteArchive(writer.Build()).c_str()));
    ObBsaPosition position;
    EXPECT_EQ(archive.FindNextFile(position), nullptr);
}

// Each case damages the three-file archive and says how Open must fail.
TEST_F(ArchiveTest, DamagedArchivesFailWithTheirErrorRecord)
{
    // The damage function edits the finished bytes, using the layout to find the fields. When
    // opens is true, the error fields are not looked at.
    struct c_case {
        const char* what;
        std::function<void(std::string&, const Layout&)> damage;
        bool opens;
        std::int32_t errorType;
        std::int32_t errorCode;
        const char* message;
    };
    // Stored folder offsets include the length of the name block. A case that changes that length
    // has to move them by the same amount, or Open would stop at the folder offset check before
    // reaching the names.
    const auto shiftFolderOffsets = [](std::string& bytes, const Layout& layout, std::int64_t delta) {
        for (std::size_t record : layout.folderRecords) {
            // Two bytes are enough to read the offset, low byte first, because this small archive
            // stays well below 65536 bytes.
            const auto offset = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[record + 12]) |
                                                           static_cast<unsigned char>(bytes[record + 13]) << 8);
            c_bsaWriter::PatchU32(bytes, record + 12, static_cast<std::uint32_t>(offset + delta));
        }
    };
    const c_case cases[] = {
        {"another file's magic", [](std::string& bytes, const Layout&) { bytes.replace(0, 4, "TES4"); }, false, 3, -1,
         "Not a BSA archive!"},
        {"unknown version", [](std::string& bytes, const Layout&) { c_bsaWriter::PatchU32(bytes, 4, 42); }, false, 3, -1,
         "Unsupported BSA version 42!"},
        {"version of another record layout",
         [](std::string& bytes, const Layout&) { c_bsaWriter::PatchU32(bytes, 4, 105); }, false, 3, -1,
         "Unsupported BSA version 105!"},
        {"version 104", [](std::string& bytes, const Layout&) { c_bsaWriter::PatchU32(bytes, 4, 104); }, true, 0, 0, ""},
        {"folder offset below the name block length",
         [](std::string& bytes, const Layout& layout) { c_bsaWriter::PatchU32(bytes, layout.folderRecords[1] + 12, 3); },
         false, 3, -1, "Bad folder offset in BSA file!"},
        {"folder blocks overlap",
         [](std::string& bytes, const Layout& layout) {
             // The third folder now points back at the first one's block, which has already been
             // read.
             bytes.replace(layout.folderRecords[2] + 12, 4, bytes.substr(layout.folderRecords[0] + 12, 4));
         },
         false, 3, -1, "Bad folder offset in BSA file!"},
        {"more names than records",
         [](std::string& bytes, const Layout&) { c_bsaWriter::PatchU32(bytes, 20, 4); },
         false, 3, -1, "Mismatch of filename and file record counts!"},
        {"fewer names than records",
         [](std::string& bytes, const Layout&) { c_bsaWriter::PatchU32(bytes, 20, 1); },
         true, 0, 0, ""},
        {"name block used up early",
         [shiftFolderOffsets](std::string& bytes, const Layout& layout) {
             // The names take 18 bytes, six each with their zeros. A block of 12 holds two, so the
             // third record finds nothing left.
             c_bsaWriter::PatchU32(bytes, 28, static_cast<std::uint32_t>(layout.nameBlockLength - 6));
             shiftFolderOffsets(bytes, layout, -6);
         },
         false, 3, -1, "Exceeded the filename buffer size!"},
        {"name block longer than the file",
         [shiftFolderOffsets](std::string& bytes, const Layout& layout) {
             // The offsets still agree with the new length, so the folders read well and the
             // failure comes when the names are fetched.
             c_bsaWriter::PatchU32(bytes, 28, static_cast<std::uint32_t>(layout.nameBlockLength + 60000));
             shiftFolderOffsets(bytes, layout, 60000);
         },
         false, 1, 5, ""},
        {"folder count far beyond the file",
         [](std::string& bytes, const Layout&) { c_bsaWriter::PatchU32(bytes, 16, 0x7FFFFFFF); },
         false, 1, 5, ""},
        {"record count far beyond the file",
         [](std::string& bytes, const Layout& layout) {
             // The count sits 8 bytes into a folder record and the offset 12 bytes in. The reader
             // has to stop at the end of the file, not trust the count.
             c_bsaWriter::PatchU32(bytes, layout.folderRecords[2] + 8, 0xFFFFFFF0);
         },
         false, 1, 5, ""},
        {"folder block past the end",
         [](std::string& bytes, const Layout& layout) {
             c_bsaWriter::PatchU32(bytes, layout.folderRecords[0] + 12, 0xFFFFFF00);
         },
         false, 1, 5, ""},
        {"folder records past the end",
         [](std::string& bytes, const Layout&) { c_bsaWriter::PatchU32(bytes, 8, 0x7FFFFFF0); },
         false, 1, 5, ""},
        {"header cut short", [](std::string& bytes, const Layout&) { bytes.resize(20); }, false, 1, 5, ""},
    };
    for (const c_case& test : cases) {
        SCOPED_TRACE(test.what);
        SystemErrorHandler().ClearErrors();
        // Building the archive anew keeps the damage of one case out of the next.
        c_bsaWriter writer = ThreeFileWriter();
        std::string bytes = writer.Build();
        test.damage(bytes, writer.Layout());
        const std::string path = WriteArchive(bytes);
        CObBsaFile archive;
        EXPECT_EQ(archive.Open(path.c_str()), test.opens);
        if (test.opens) {
            EXPECT_EQ(LastError(), nullptr);
            EXPECT_STREQ(archive.GetFilename(), path.c_str());
            continue;
        }
        ASSERT_NE(LastError(), nullptr);
        EXPECT_EQ(LastError()->GetType(), test.errorType);
        EXPECT_EQ(LastError()->GetCode(), test.errorCode);
        EXPECT_EQ(LastMessage(), test.message);
        // After a failure the archive holds no file name, so its records cannot lead back to the
        // file.
        EXPECT_STREQ(archive.GetFilename(), "");
        // A record takes 16 bytes, so the file's size limits how many can exist; the extra one
        // allows for a record cut off by the end. This shows that a count such as 0x7FFFFFFF does
        // not decide how much is allocated.
        EXPECT_LE(archive.GetNumFolders(), static_cast<int>(bytes.size() / 16 + 1));
        EXPECT_LE(FullPaths(archive).size(), bytes.size() / 16 + 1);
    }
}

TEST_F(ArchiveTest, FailedOpenKeepsTheRecordsReadSoFar)
{
    c_bsaWriter writer = ThreeFileWriter();
    std::string bytes = writer.Build();
    // The last folder claims one record more than the file holds before its end.
    c_bsaWriter::PatchU32(bytes, writer.Layout().folderRecords[2] + 8, 2);
    // The cut keeps the last folder's real 16-byte record and 4 bytes of the one it falsely
    // claims.
    bytes.resize(writer.Layout().fileRecords[2] + 20);

    CObBsaFile archive;
    EXPECT_FALSE(archive.Open(WriteArchive(bytes).c_str()));
    EXPECT_EQ(LastError()->GetCode(), 5);
    ASSERT_EQ(archive.GetNumFolders(), 3);
    // The record that was cut off stays in the list beside the complete one, so the contents of a
    // failed archive must be used with care.
    EXPECT_EQ(archive.GetFolder(2)->GetNumFiles(), 2);
    EXPECT_EQ(archive.GetFolder(2)->GetFile(0)->GetSize(), 7u);
    // Names come after the folder blocks, so none was read; nor can anything be extracted.
    EXPECT_EQ(FullPaths(archive).size(), 4u);
    ObBsaPosition position;
    // This is the first record, which was read in full. It still cannot be extracted, because the
    // failed Open left no usable archive behind it.
    EXPECT_FALSE(archive.FindNextFile(position)->ExtractTo(folder.Path("x").c_str()));
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST_F(ArchiveTest, UnterminatedLastNameEndsAtTheEndOfTheBlock)
{
    c_bsaWriter writer = ThreeFileWriter();
    // Without the closing zero, the block's length is what ends the last name, so reading must not
    // run on into the bytes behind it.
    writer.SetLastNameUnterminated(true);
    CObBsaFile archive;
    ASSERT_TRUE(archive.Open(WriteArchive(writer.Build()).c_str()));
    EXPECT_EQ(FullPaths(archive).back(), "textures\\c.dds");
}

TEST_F(ArchiveTest, WhatIsNotARegularFileIsRefusedUnread)
{
    std::vector<std::string> paths = {folder.Path("folder.bsa")};
    ASSERT_TRUE(std::filesystem::create_directory(paths.back()));
    if (kHasFifos) {
        // A FIFO without a writer would block a plain open for reading, so a wrong order of checks
        // would show as a hang.
        paths.push_back(folder.Path("fifo.bsa"));
        ASSERT_TRUE(MakeFifo(paths.back()));
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        SystemErrorHandler().ClearErrors();
        CObBsaFile archive;
        EXPECT_FALSE(archive.Open(path.c_str()));
        ASSERT_NE(LastError(), nullptr);
        EXPECT_EQ(LastError()->GetType(), 3);
        EXPECT_EQ(LastMessage(), "Not a regular file!");
        // Refused before reading, the archive has no folders, unlike one that fails halfway
        // through its directory.
        EXPECT_EQ(archive.GetNumFolders(), 0);
    }
}

TEST_F(ArchiveTest, MissingArchiveRecordsTheFailedOpen)
{
    const std::string path = folder.Path("none.bsa");
    CObBsaFile archive;
    EXPECT_FALSE(archive.Open(path.c_str()));
    // A missing file is reported as a failed open of type 2, distinct from the type 3 used for
    // something that exists but is no regular file.
    EXPECT_EQ(LastError()->GetType(), 2);
    EXPECT_EQ(LastMessage(), "Failed to open the file '" + path + "' in mode 'rb'!");
    EXPECT_EQ(archive.GetNumFolders(), 0);
}
