#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

#include "extract/output_files.h"
#include "support/replacing_file.h"
#include "tests/fakes/links.h"
#include "tests/fakes/native_path.h"
#include "tests/fakes/processes.h"
#include "tests/fakes/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using e_state = c_written::e_state;

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Everything below a folder, relative to it.
std::vector<std::string> Below(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        found.push_back(fs::relative(entry.path(), folder).generic_string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(WriteBelow, MakesTheFoldersAndReplacesAFileOnlyWhenComplete)
{
    c_tempFolder temp;
    const std::string root = temp.MakeFolder("out");

    const c_written first = WriteBelow(root, "textures\\ armor \\a.dds", "one");
    EXPECT_EQ(first.state, e_state::Written);
    EXPECT_EQ(first.path, NativePath(root + "/textures/armor/a.dds"));
    EXPECT_EQ(Read(first.path), "one");
    EXPECT_EQ(WriteBelow(root, "textures/armor/a.dds", "two").state, e_state::Written);
    EXPECT_EQ(Read(first.path), "two");

    const std::string source = temp.WriteFile("source.dds", "copied");
    EXPECT_EQ(CopyBelow(root, "b.dds", source).state, e_state::Written);
    EXPECT_EQ(Read(root + "/b.dds"), "copied");
    const c_written missing = CopyBelow(root, "c.dds", temp / "nothing.dds");
    EXPECT_EQ(missing.state, e_state::SourceFailed);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_EQ(Below(root), (std::vector<std::string>{"b.dds", "textures", "textures/armor", "textures/armor/a.dds"}))
        << "nothing but the files and their folders, no temporary file left";
}

TEST(WriteBelow, RefusedNamesTouchNothing)
{
    c_tempFolder temp;
    const std::string root = temp.MakeFolder("a/b/out");
    for (const char* name : {"..\\x.dds", "x\\ ..\\..\\y.dds", "c:..\\x.dds", "/tmp/x.dds", "x\\..\x01\\y.dds"}) {
        SCOPED_TRACE(name);
        const c_written written = WriteBelow(root, name, "bytes");
        EXPECT_EQ(written.state, e_state::Refused);
        EXPECT_EQ(CopyBelow(root, name, temp / "a/b/out").state, e_state::Refused);
    }
    EXPECT_EQ(Below(temp.Path()), (std::vector<std::string>{"a", "a/b", "a/b/out"}));
}

#ifndef _WIN32
// Files may not grow past a few bytes for the scope: writes fail as on a full disk, for
// every user.
class c_fileSizeLimit {
public:
    explicit c_fileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    c_fileSizeLimit(const c_fileSizeLimit&) = delete;
    c_fileSizeLimit& operator=(const c_fileSizeLimit&) = delete;
    ~c_fileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};
#endif

TEST(WriteBelow, AFailedWriteNamesTheFileAndTheReason)
{
    c_tempFolder temp;
    const std::string root = temp.MakeFolder("out");
    temp.WriteFile("out/file", "a file where a folder should be");
    const c_written blocked = WriteBelow(root, "file\\x.dds", "bytes");
    EXPECT_EQ(blocked.state, e_state::WriteFailed);
    EXPECT_EQ(blocked.error, ENOTDIR);
    EXPECT_EQ(blocked.path, NativePath(root + "/file/x.dds"));

    // Windows has no limit of file sizes to make a write fail.
#ifndef _WIN32
    temp.WriteFile("out/full.dds", "old");
    {
        const c_fileSizeLimit full(4);
        const c_written written = WriteBelow(root, "full.dds", std::string(1000, 'x'));
        EXPECT_EQ(written.state, e_state::WriteFailed);
        EXPECT_EQ(written.error, EFBIG);
        const c_written copied = CopyBelow(root, "copy.dds", temp / "out/file");
        EXPECT_EQ(copied.state, e_state::WriteFailed);
    }
    EXPECT_EQ(Read(root + "/full.dds"), "old") << "the old file stays whole";
    EXPECT_EQ(Below(root), (std::vector<std::string>{"file", "full.dds"})) << "no temporary file is left";
#endif
}

TEST(WriteBelow, FollowsLinksTheUserMadeInsideTheFolder)
{
    c_tempFolder temp;
    const std::string root = temp.MakeFolder("out");
    if (!CanMakeLinks(temp.Path())) {
        GTEST_SKIP() << "this system does not let the test make links";
    }
    temp.MakeFolder("elsewhere");
    fs::create_directory_symlink(temp / "elsewhere", root + "/textures");
    EXPECT_EQ(WriteBelow(root, "textures\\a.dds", "linked").state, e_state::Written);
    EXPECT_EQ(Read(temp / "elsewhere/a.dds"), "linked");
}

TEST(WriteBelow, RemovesTemporaryFilesThatAKilledRunLeftBehind)
{
    c_tempFolder temp;
    const std::string root = temp.MakeFolder("out");
    const std::string dead = temp.WriteFile("out/.quillmere-" + std::to_string(EndedProcess()) + "-AbC123", "left over");
    const c_runningProcess running;
    const std::string alive = temp.WriteFile("out/.quillmere-" + std::to_string(running.Id()) + "-XyZ789", "another process is writing it");
    const std::string foreign = temp.WriteFile("out/.quillmere-notes", "not ours");

    EXPECT_EQ(WriteBelow(root, "a.dds", "new").state, e_state::Written);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive));
    EXPECT_TRUE(fs::exists(foreign));
}

}  // namespace
