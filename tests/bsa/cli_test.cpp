/*
 * Runs the command line tool on archives built on the spot and checks its exit status, its two
 * output streams and the files it leaves behind. A test fills a c_bsaWriter, Archive stores the
 * result as test.bsa in the temporary folder, and Run passes the arguments on. The tests expect
 * status 0 for success, 2 for wrong usage, and 1 when an archive or a record in it could not be
 * handled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/utf8_path.h"
#include "tests/cli/cli_run.h"
#include "tests/fakes/non_regular_files.h"
#include "tests/support/temp_folder.h"
#include "tests/writers/bsa_writer.h"

namespace {

class CliTest : public ::testing::Test {
protected:
    // The name is fixed, so a second call in one test would write to the same path again.
    std::string Archive(c_bsaWriter& writer) { return folder.Write("test.bsa", writer.Build()); }
    c_cliRun Run(const std::vector<std::string>& args) { return RunCli(folder.Path(), args); }

    c_tempFolder folder;
};

}  // namespace

TEST_F(CliTest, ListPrintsPathLengthAndKindPerRecord)
{
    c_bsaWriter writer(0x7);
    writer.AddFile("meshes\\Armor", "A.nif", "12345", true);
    // With archive flags 0x7 entries are compressed by default, so this one is stored by means of
    // a toggle bit.
    writer.AddFile("meshes\\Armor", "b.nif", "", false, c_bsaWriter::kToggleBit31);
    writer.AddFile("textures", "\xE4.dds", std::string(40000, 'x'), true);
    const c_cliRun run = Run({"list", Archive(writer)});
    EXPECT_EQ(run.status, 0);
    // The listed length is what the entry occupies in the archive, not its 40000 unpacked bytes,
    // so the expected number comes from compressing the same contents.
    const std::string compressedLength = std::to_string(c_bsaWriter::CompressEntry(std::string(40000, 'x')).size());
    // The name byte E4 must come out as the UTF-8 pair C3 A4.
    EXPECT_EQ(run.out, "meshes\\Armor\\A.nif\t" + std::to_string(c_bsaWriter::CompressEntry("12345").size()) +
                           "\tcompressed\n"
                           "meshes\\Armor\\b.nif\t0\tstored\n"
                           "textures\\\xC3\xA4.dds\t" + compressedLength + "\tcompressed\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, WrongUsageAndBrokenArchivesHaveTheirExitStatus)
{
    EXPECT_EQ(Run({"list"}).status, 2);
    EXPECT_EQ(Run({"unpack", "only-archive"}).status, 2);
    EXPECT_EQ(Run({"list", folder.Path("missing.bsa")}).status, 1);
    EXPECT_EQ(Run({"unpack", folder.Path("missing.bsa"), folder.Path("out")}).status, 1);
}

TEST_F(CliTest, ListAndUnpackRefuseWhatIsNotAnArchive)
{
    c_bsaWriter later;
    later.AddFile("a", "b.dds", "b", false);
    // An otherwise well-formed archive, so the version number is the sole reason to refuse it.
    later.SetVersion(105);
    const std::string folderPath = folder.Path("folder.bsa");
    std::filesystem::create_directory(folderPath);
    // The explicit length 8 keeps the zero bytes of the literal, which would otherwise end the
    // string after five characters.
    std::vector<std::pair<std::string, std::string>> cases = {
        {folder.Write("Oblivion.esm", std::string("TES4\x2A\0\0\0", 8) + std::string(200, '\0')), "Not a BSA archive!"},
        {folder.Write("later.bsa", later.Build()), "Unsupported BSA version 105!"},
        {folderPath, "Not a regular file!"},
    };
    if (kHasFifos) {
        // Opening a FIFO for reading normally blocks until a writer appears, so a tool that opened
        // it before checking its kind would hang here.
        const std::string fifo = folder.Path("fifo.bsa");
        ASSERT_TRUE(MakeFifo(fifo));
        cases.emplace_back(fifo, "Not a regular file!");
    }
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        const c_cliRun list = Run({"list", path});
        EXPECT_EQ(list.status, 1);
        EXPECT_EQ(list.out, "");
        EXPECT_EQ(list.err, "quillmere-cli: " + path + ": " + message + "\n");
        const c_cliRun unpack = Run({"unpack", path, folder.Path("out")});
        EXPECT_EQ(unpack.status, 1);
        EXPECT_EQ(unpack.err, list.err);
        // A refused archive must not even leave an empty output folder.
        EXPECT_FALSE(std::filesystem::exists(folder.Path("out")));
    }
}

TEST_F(CliTest, UnpackMakesFoldersAndUtf8NamesBelowOutdir)
{
    c_bsaWriter writer;
    writer.AddFile("meshes\\armor", "a.nif", "mesh", true);
    writer.AddFile("textures\\\xC4rger", "b.dds", "texture", false);
    const std::string out = folder.Path("out");
    EXPECT_EQ(Run({"unpack", Archive(writer), out}).status, 0);
    EXPECT_EQ(c_tempFolder::Read(out + "/meshes/armor/a.nif"), "mesh");
    EXPECT_EQ(c_tempFolder::Read(out + "/textures/\xC3\x84rger/b.dds"), "texture");
}

TEST_F(CliTest, UnpackTakesOnlyTheNamedPathsIgnoringCase)
{
    c_bsaWriter writer;
    writer.AddFile("meshes", "a.nif", "a", false);
    writer.AddFile("textures\\\xC4", "b.dds", "b", false);
    writer.AddFile("textures", "c.dds", "c", false);
    const std::string archive = Archive(writer);
    const std::string out = folder.Path("out");
    // Arguments are UTF-8 while the archive holds single-byte names: C3 A4 is the small letter for
    // the archive's C4, so ignoring case has to work beyond ASCII too.
    EXPECT_EQ(Run({"unpack", archive, out, "MESHES\\A.NIF", "textures\\\xC3\xA4\\B.dds"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(PathFromUtf8(out + "/meshes/a.nif")));
    // The folder on disk keeps the capital letter from the archive, not the spelling of the
    // argument.
    EXPECT_TRUE(std::filesystem::exists(PathFromUtf8(out + "/textures/\xC3\x84/b.dds")));
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(out + "/textures/c.dds")));

    // A named path that matches no record counts as a failure.
    EXPECT_EQ(Run({"unpack", archive, out, "meshes\\none.nif"}).status, 1);
}

TEST_F(CliTest, UnpackRefusesPathsOutsideOutdirAndGoesOn)
{
    c_bsaWriter writer;
    // From deep/out, two steps up is the temporary folder itself, so a file that escaped this way
    // would be found by the count below.
    writer.AddFile("..\\..", "escape.txt", "bad", false);
    writer.AddFile("\\abs", "root.txt", "bad", false);
    writer.AddFile("C:\\x", "drive.txt", "bad", false);
    writer.AddFile("a/../..", "slash.txt", "bad", false);
    writer.AddFile("fine", "ok.txt", "good", false);
    const std::string out = folder.Path("deep/out");
    // One refused path is enough for status 1, even though the good file is extracted.
    EXPECT_EQ(Run({"unpack", Archive(writer), out}).status, 1);
    EXPECT_EQ(c_tempFolder::Read(out + "/fine/ok.txt"), "good");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 2u);  // the archive and the one good file
}

TEST_F(CliTest, UnpackReportsAFailedRecordAndExtractsTheRest)
{
    c_bsaWriter writer;
    // The first four bytes declare 5 unpacked bytes; the other eight are no zlib stream, so
    // decoding fails after the entry itself was read.
    writer.AddRawFile("a", "broken.dds", std::string("\x05\0\0\0not zlib", 12), c_bsaWriter::kToggleBit30);
    writer.AddFile("a", "good.dds", "fine", true);
    const std::string out = folder.Path("out");
    EXPECT_EQ(Run({"unpack", Archive(writer), out}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(out + "/a/broken.dds"));
    EXPECT_EQ(c_tempFolder::Read(out + "/a/good.dds"), "fine");
}
