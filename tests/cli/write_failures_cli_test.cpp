#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/fakes/temp_folder.h"
#include "tests/writers/game_data_writer.h"

namespace {

namespace fs = std::filesystem;

// Texture-sized files: a few of them fill a small disk.
std::string Texture(char fill)
{
    return TinyDds(std::string(1, fill)) + std::string(16384, fill);
}

// Ten loose NIFs, each with a texture of its own in the game's texture archive.
class WriteFailureCliTest : public ::testing::Test {
protected:
    WriteFailureCliTest()
    {
        std::vector<c_archivedFile> textures;
        for (char name = 'a'; name < 'a' + kNifs; ++name) {
            const std::string texture = std::string("textures\\") + name + ".dds";
            textures.push_back({texture, Texture(name)});
            WriteLooseFile(folder / (std::string("Data/meshes/") + name + ".nif"), NifWithTextures({texture}));
        }
        WriteArchive(folder / "Data/Oblivion - Textures - Compressed.bsa", textures);
    }

    c_cliRun Extract(const std::string& out, const std::string& shellFirst = {})
    {
        return RunCli(folder.Path(), {"extract", "--game", "Data", "--out", out, "--temp", "Temp", "--lang", "en", "Data/meshes"},
                      {}, shellFirst);
    }

    static std::vector<std::string> TemporaryFiles(const std::string& below)
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(below)) {
            if (entry.path().filename().string().rfind(".quillmere-", 0) == 0) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }

    static constexpr char kNifs = 10;
    c_tempFolder folder;
};

// A small disk of its own for the scope; none when this process may not mount one.
class c_smallDisk {
public:
    explicit c_smallDisk(const std::string& where) : path(where)
    {
        fs::create_directories(path);
        mounted = ::geteuid() == 0 && ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    c_smallDisk(const c_smallDisk&) = delete;
    c_smallDisk& operator=(const c_smallDisk&) = delete;
    ~c_smallDisk()
    {
        if (mounted) {
            ::umount(path.c_str());
        }
    }
    bool Mounted() const { return mounted; }
    bool MakeReadOnly() { return ::mount("tmpfs", path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0; }

private:
    std::string path;
    bool mounted = false;
};

// Each texture that exists but cannot be written has its own line with the file and the
// system's reason, none is listed as missing, and the command fails.
void ExpectWriteFailures(const c_cliRun& run, const std::string& reason)
{
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err.rfind("Files not written: ", 0), 0u) << run.err;
    EXPECT_NE(run.out.find("   Not written: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" (" + reason + ")\n"), std::string::npos) << run.out;
    for (char name = 'a'; name < 'a' + 10; ++name) {
        EXPECT_EQ(run.out.find(std::string("\n   ") + name + "\n"), std::string::npos) << "listed as missing: " << name;
    }
}

TEST_F(WriteFailureCliTest, AFullDiskIsReportedAsWriteFailures)
{
    c_smallDisk disk(folder / "Small");
    if (!disk.Mounted()) {
        // Files may not grow past 20 KB: writes fail as on a full disk, for every user.
        const c_cliRun run = Extract("Work/Data", "ulimit -f 20");
        ExpectWriteFailures(run, "File too large");
        EXPECT_TRUE(TemporaryFiles(folder / "Work").empty());
        return;
    }
    const c_cliRun run = Extract("Small/Data");
    ExpectWriteFailures(run, "No space left on device");
    EXPECT_TRUE(TemporaryFiles(folder / "Small").empty());
}

TEST_F(WriteFailureCliTest, AReadOnlyOutputFolderIsReportedAsWriteFailures)
{
    c_smallDisk disk(folder / "Small");
    if (disk.Mounted()) {
        fs::create_directories(folder / "Small/Data");
        ASSERT_TRUE(disk.MakeReadOnly());
        ExpectWriteFailures(Extract("Small/Data"), "Read-only file system");
        return;
    }
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root, and no disk could be mounted";
    }
    fs::create_directories(folder / "Work/Data");
    fs::permissions(folder / "Work/Data", fs::perms::owner_read | fs::perms::owner_exec);
    ExpectWriteFailures(Extract("Work/Data"), "Permission denied");
    fs::permissions(folder / "Work/Data", fs::perms::owner_all);
}

// Under umask 000 the program's own temporary folder is still its user's alone, and a
// second run takes it again.
TEST_F(WriteFailureCliTest, UmaskZeroKeepsTheTemporaryFolderPrivate)
{
    const std::vector<std::string> environment{"TMPDIR=" + folder.MakeFolder("tmp"), "XDG_RUNTIME_DIR="};
    const std::vector<std::string> args{"extract", "--game", "Data", "--out", "Work/Data", "--lang", "en", "Data/meshes"};
    for (int run = 0; run < 2; ++run) {
        const c_cliRun result = RunCli(folder.Path(), args, environment, "umask 000");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "Complete\n");
    }
    const fs::path temporary = folder / ("tmp/Quillmere-" + std::to_string(::geteuid()));
    EXPECT_EQ(fs::status(temporary).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder / "Work/Data/a/textures/a.dds").permissions() & fs::perms::others_write,
              fs::perms::others_write)
        << "files keep the permissions the umask gives";
}

}  // namespace
