#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bsa/bsa_hash.h"
#include "bsa/bsa_pack.h"
#include "bsa/little_endian.h"
#include "tests/fakes/links.h"
#include "tests/fakes/native_path.h"
#include "tests/pack/pack_fixture.h"

namespace {

// Bytes zlib cannot shrink: a linear congruential sequence's high bytes.
std::string Noise(std::size_t length, std::uint32_t seed)
{
    std::string bytes(length, '\0');
    for (char& c : bytes) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return bytes;
}

std::uint32_t U32At(const std::string& bytes, std::size_t position)
{
    return LoadLittleEndian<std::uint32_t>(reinterpret_cast<const unsigned char*>(bytes.data()) + position);
}

std::uint64_t U64At(const std::string& bytes, std::size_t position)
{
    return LoadLittleEndian<std::uint64_t>(reinterpret_cast<const unsigned char*>(bytes.data()) + position);
}

c_bsaPackOptions Options(bool compress, unsigned threads = 0)
{
    c_bsaPackOptions options;
    options.compress = compress;
    options.threads = threads;
    return options;
}

}  // namespace

TEST_F(PackTest, GameDataComesBackByteForByteUnderTheStoredNames)
{
    Source("Meshes/Armor/Iron/Cuirass.NIF",
           NifWithTextures({"armor\\iron\\cuirass.dds", "armor\\iron\\cuirass_n.dds"}));
    Source("textures/armor/iron/cuirass.dds", TinyDds("cuirass"));
    Source("textures/armor/iron/cuirass_n.dds", TinyDds("cuirass normal"));
    Source("textures/\xC3\x84rger/\xE2\x82\xAC.dds", TinyDds("euro"));
    Source("textures/noise.dds", Noise(5000, 7));
    Source("textures/empty.dds", "");
    Source("Readme.txt", "read me, read me, read me, read me\n");
    const std::map<std::string, std::string> expected = {
        {"meshes\\armor\\iron\\cuirass.nif", c_tempFolder::Read(source + "/Meshes/Armor/Iron/Cuirass.NIF")},
        {"textures\\armor\\iron\\cuirass.dds", TinyDds("cuirass")},
        {"textures\\armor\\iron\\cuirass_n.dds", TinyDds("cuirass normal")},
        {"textures\\\xE4rger\\\x80.dds", TinyDds("euro")},
        {"textures\\noise.dds", Noise(5000, 7)},
        {"textures\\empty.dds", ""},
        {"readme.txt", "read me, read me, read me, read me\n"},
    };

    for (const bool compress : {true, false}) {
        SCOPED_TRACE(compress ? "compressed" : "stored");
        const std::string archivePath = folder.Path(compress ? "compressed.bsa" : "stored.bsa");
        ASSERT_TRUE(PackBsaFolder(source, archivePath, Options(compress))) << LastMessage();
        EXPECT_EQ(Extracted(archivePath), expected);

        CObBsaFile archive;
        ASSERT_TRUE(archive.Open(archivePath.c_str()));
        EXPECT_EQ(archive.GetArchiveFlags(), compress ? 0x707u : 0x703u);
        ObBsaPosition position;
        while (const CObBsaFileRecord* record = archive.FindNextFile(position)) {
            const std::string path = record->GetFullPath();
            // Compressed unless that would not make the entry smaller, which the toggle marks.
            const bool shrinks = path != "textures\\noise.dds" && path != "textures\\empty.dds";
            EXPECT_EQ(record->IsCompressed(), compress && shrinks) << path;
            EXPECT_EQ(record->GetRawSize() & 0xC0000000u, compress && !shrinks ? 0x40000000u : 0u) << path;
        }
    }
}

TEST_F(PackTest, LayoutFollowsTheFormat)
{
    Source("meshes/a.nif", std::string(3000, 'm'));
    Source("textures/b.dds", std::string(2000, 't'));
    Source("textures/cc.dds", Noise(100, 1));
    Source("top.txt", "top");
    const std::string archivePath = folder.Path("layout.bsa");
    ASSERT_TRUE(PackBsaFolder(source, archivePath, Options(true))) << LastMessage();
    const std::string bytes = c_tempFolder::Read(archivePath);

    // Header.
    ASSERT_GE(bytes.size(), 36u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("BSA\0", 4));
    EXPECT_EQ(U32At(bytes, 4), 103u);
    EXPECT_EQ(U32At(bytes, 8), 36u);
    EXPECT_EQ(U32At(bytes, 12), 0x707u);
    EXPECT_EQ(U32At(bytes, 16), 3u);                   // folders
    EXPECT_EQ(U32At(bytes, 20), 4u);                   // files
    EXPECT_EQ(U32At(bytes, 24), 1u + 7u + 9u);         // "", "meshes", "textures", each with its zero
    const std::uint32_t namesLength = 6 + 6 + 7 + 8;  // "a.nif", "b.dds", "cc.dds", "top.txt"
    EXPECT_EQ(U32At(bytes, 28), namesLength);
    EXPECT_EQ(U32At(bytes, 32), 0x1u | 0x2u | 0x20u);  // meshes, textures, shaders (.txt)

    // Folder records by hash, each pointing at its block plus the name block's length.
    const std::vector<std::string> folders = {"", "meshes", "textures"};  // ascending hashes
    const std::vector<std::vector<std::string>> files = {{"top.txt"}, {"a.nif"}, {"b.dds", "cc.dds"}};
    ASSERT_LT(BsaFolderHash("meshes"), BsaFolderHash("textures"));
    ASSERT_LT(BsaFileHash("b.dds"), BsaFileHash("cc.dds"));
    std::size_t block = 36 + 16 * folders.size();
    std::vector<std::size_t> recordPositions;
    for (std::size_t index = 0; index < folders.size(); ++index) {
        SCOPED_TRACE(folders[index]);
        const std::size_t record = 36 + 16 * index;
        EXPECT_EQ(U64At(bytes, record), BsaFolderHash(folders[index]));
        EXPECT_EQ(U32At(bytes, record + 8), files[index].size());
        EXPECT_EQ(U32At(bytes, record + 12), block + namesLength);
        EXPECT_EQ(static_cast<unsigned char>(bytes[block]), folders[index].size() + 1);
        EXPECT_EQ(bytes.substr(block + 1, folders[index].size() + 1), folders[index] + std::string(1, '\0'));
        std::size_t fileRecord = block + 1 + folders[index].size() + 1;
        for (const std::string& name : files[index]) {
            EXPECT_EQ(U64At(bytes, fileRecord), BsaFileHash(name)) << name;
            recordPositions.push_back(fileRecord);
            fileRecord += 16;
        }
        block = fileRecord;
    }

    // The name block follows the folder blocks; the data follows it, entry after entry.
    EXPECT_EQ(bytes.substr(block, namesLength), std::string("top.txt\0a.nif\0b.dds\0cc.dds\0", namesLength));
    std::size_t data = block + namesLength;
    const std::vector<std::uint32_t> originalLengths = {3, 3000, 2000, 100};
    for (std::size_t index = 0; index < recordPositions.size(); ++index) {
        const std::uint32_t sizeWord = U32At(bytes, recordPositions[index] + 8);
        EXPECT_EQ(U32At(bytes, recordPositions[index] + 12), data);
        const bool compressed = (sizeWord & 0x40000000u) == 0;
        if (compressed) {
            EXPECT_EQ(U32At(bytes, data), originalLengths[index]);
            EXPECT_EQ(static_cast<unsigned char>(bytes[data + 4]), 0x78);  // zlib stream header
        }
        data += sizeWord & 0x3FFFFFFFu;
    }
    EXPECT_EQ(data, bytes.size());
    EXPECT_EQ(U32At(bytes, recordPositions[0] + 8), 0x40000003u);  // "top" does not shrink
    EXPECT_EQ(U32At(bytes, recordPositions[3] + 8), 0x40000064u);  // nor does the noise

    // The reader sees the same folders, names and positions.
    CObBsaFile archive;
    ASSERT_TRUE(archive.Open(archivePath.c_str()));
    EXPECT_EQ(archive.GetHeader().totalFileNameLength, namesLength);
    ASSERT_EQ(archive.GetNumFolders(), 3);
    std::size_t recordIndex = 0;
    for (int index = 0; index < archive.GetNumFolders(); ++index) {
        const CObBsaFolder* readFolder = archive.GetFolder(index);
        EXPECT_EQ(readFolder->GetName(), folders[static_cast<std::size_t>(index)]);
        EXPECT_EQ(readFolder->GetOffset(), U32At(bytes, 36 + 16 * static_cast<std::size_t>(index) + 12));
        for (int fileIndex = 0; fileIndex < readFolder->GetNumFiles(); ++fileIndex) {
            const CObBsaFileRecord* record = readFolder->GetFile(fileIndex);
            EXPECT_EQ(record->GetName(), files[static_cast<std::size_t>(index)][static_cast<std::size_t>(fileIndex)]);
            EXPECT_EQ(record->GetOffset(), U32At(bytes, recordPositions[recordIndex++] + 12));
        }
    }
    EXPECT_EQ(recordIndex, 4u);
}

TEST_F(PackTest, TenThousandFilesComeBackAndTheBytesDoNotDependOnThreads)
{
    std::map<std::string, std::string> expected;
    for (int index = 0; index < 10000; ++index) {
        const std::string folderName = "textures/set" + std::to_string(index % 100);
        const std::string name = "piece_" + std::to_string(index) + ".dds";
        // One file in ten does not shrink, so stored entries mix with compressed ones.
        std::string contents = index % 10 == 0 ? Noise(4096, static_cast<std::uint32_t>(index))
                                               : std::string(2048, static_cast<char>('a' + index % 26)) +
                                                     Noise(2048, static_cast<std::uint32_t>(index)).substr(0, 2048);
        Source(folderName + "/" + name, contents);
        std::string stored = folderName + "\\" + name;
        std::replace(stored.begin(), stored.end(), '/', '\\');
        expected[stored] = std::move(contents);
    }
    const std::string oneThread = folder.Path("one.bsa");
    const std::string twoThreads = folder.Path("two.bsa");
    ASSERT_TRUE(PackBsaFolder(source, oneThread, Options(true, 1))) << LastMessage();
    ASSERT_TRUE(PackBsaFolder(source, twoThreads, Options(true, 2))) << LastMessage();
    EXPECT_TRUE(c_tempFolder::Read(oneThread) == c_tempFolder::Read(twoThreads));
    EXPECT_TRUE(Extracted(twoThreads) == expected);
}

TEST_F(PackTest, FollowsLinksButNotLoopsAndLeavesTheArchiveItselfOut)
{
    if (!CanMakeLinks(folder.Path())) {
        GTEST_SKIP() << "this system does not let the test make links";
    }
    Source("textures/real/a.dds", "a");
    Source("shared/b.dds", "b");
    namespace fs = std::filesystem;
    fs::create_symlink("../../shared/b.dds", source + "/textures/real/b.dds");
    fs::create_directory_symlink("real", source + "/textures/alias");
    fs::create_directory_symlink("..", source + "/textures/real/loop");
    fs::create_directory_symlink(source, source + "/shared/top");
    const std::string archivePath = source + "/packed.bsa";
    WriteLooseFile(archivePath, "an older archive");

    ASSERT_TRUE(PackBsaFolder(source, archivePath, Options(true))) << LastMessage();
    const std::map<std::string, std::string> expected = {
        {"shared\\b.dds", "b"},
        {"textures\\alias\\a.dds", "a"},
        {"textures\\alias\\b.dds", "b"},
        {"textures\\real\\a.dds", "a"},
        {"textures\\real\\b.dds", "b"},
    };
    EXPECT_EQ(Extracted(archivePath), expected);
}

#ifdef _WIN32
constexpr bool kLinuxNames = false;
#else
constexpr bool kLinuxNames = true;
#endif

// The archive may be written into the folder it packs: it never packs itself, also when
// its name is given in other letter cases where the system ignores them.
TEST_F(PackTest, LeavesTheArchiveItselfOut)
{
    Source("textures/a.dds", "a");
    WriteLooseFile(source + "/Packed.bsa", "an older archive");
    std::vector<std::string> given = {source + "/Packed.bsa"};
#ifdef _WIN32
    given.push_back(source + "/PACKED.BSA");
#endif
    for (const std::string& archivePath : given) {
        SCOPED_TRACE(archivePath);
        ASSERT_TRUE(PackBsaFolder(source, archivePath, Options(true))) << LastMessage();
        EXPECT_EQ(Extracted(archivePath), (std::map<std::string, std::string>{{"textures\\a.dds", "a"}}));
    }
}

// Each refusal names the file, writes nothing and leaves an older archive as it was.
TEST_F(PackTest, RefusalsNameTheFileAndLeaveNoArchive)
{
    const struct {
        const char* what;
        std::function<void()> make;
        std::string culprit;  // below the source folder
        c_bsaPackLimits limits;
        // Made of names or a path that only Linux can hold on disk (any bytes, two letter
        // cases side by side, longer than Windows' 260 characters), or of a link.
        bool linuxNames = false;
        bool link = false;
    } cases[] = {
        {"character outside Windows-1252", [this] { Source("textures/\xC5\x81\xC3\xB3" "d\xC5\xBA.dds", "x"); },
         "textures/\xC5\x81\xC3\xB3" "d\xC5\xBA.dds", {}},
        {"not UTF-8", [this] { Source("textures/\xE4.dds", "x"); }, "textures/\xE4.dds", {}, true},
        {"control character", [this] { Source("textures/bell\x07.dds", "x"); }, "textures/bell\x07.dds", {}, true},
        {"folder path too long",
         [this] { Source(std::string(200, 'a') + "/" + std::string(60, 'b') + "/c.dds", "x"); },
         std::string(200, 'a') + "/" + std::string(60, 'b') + "/c.dds", {}, true},
        {"same stored name",
         [this] {
             Source("Textures/A.dds", "x");
             Source("textures/a.dds", "y");
         },
         "textures/a.dds", {}, true},
        {"link leading nowhere",
         [this] { std::filesystem::create_symlink("missing.dds", source + "/textures/gone.dds"); },
         "textures/gone.dds", {}, false, true},
        {"entry too large", [this] { Source("textures/big.dds", std::string(1001, 'b')); },
         "textures/big.dds", c_bsaPackLimits{1000, 0xFFFFFFFF}},
        {"archive too large", [this] { Source("textures/zz.dds", Noise(1000, 3)); }, "textures/zz.dds",
         c_bsaPackLimits{0x3FFFFFFF, 1000}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        if ((entry.linuxNames && !kLinuxNames) || (entry.link && !CanMakeLinks(folder.Path()))) {
            continue;
        }
        std::filesystem::remove_all(PathFromUtf8(source));
        SystemErrorHandler().ClearErrors();
        Source("textures/fine.dds", "fine");
        entry.make();
        const std::string outFolder = folder.Path("out");
        std::filesystem::remove_all(outFolder);
        std::filesystem::create_directories(outFolder);
        const std::string archivePath = outFolder + "/mod.bsa";
        WriteLooseFile(archivePath, "older");

        c_bsaPackOptions options;
        options.limits = entry.limits;
        EXPECT_FALSE(PackBsaFolder(source, archivePath, options));
        EXPECT_NE(LastMessage().find(source + kPathSeparator + NativePath(entry.culprit)), std::string::npos) << LastMessage();
        EXPECT_EQ(c_tempFolder::Read(archivePath), "older");
        EXPECT_EQ(Tree(outFolder).size(), 1u);  // no temporary file left beside it
    }
}

// The packing tells each file before its data goes out, in archive order; told to stop, it
// fails and leaves the older archive as it was.
TEST_F(PackTest, ProgressCountsEveryFileAndAStopLeavesNoArchive)
{
    Source("textures/a.dds", "a");
    Source("textures/b.dds", "b");
    Source("meshes/c.nif", "c");
    const std::string archivePath = folder.Path("mod.bsa");
    std::vector<std::size_t> done;
    std::vector<std::size_t> totals;
    c_bsaPackOptions options;
    options.onFile = [&](std::size_t written, std::size_t total, const std::string& path) {
        done.push_back(written);
        totals.push_back(total);
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
        return true;
    };
    ASSERT_TRUE(PackBsaFolder(source, archivePath, options));
    EXPECT_EQ(done, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(totals, (std::vector<std::size_t>(3, 3)));

    const std::string before = c_tempFolder::Read(archivePath);
    options.onFile = [](std::size_t written, std::size_t, const std::string&) { return written < 2; };
    EXPECT_FALSE(PackBsaFolder(source, archivePath, options));
    EXPECT_EQ(c_tempFolder::Read(archivePath), before);
}
