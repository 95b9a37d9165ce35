/*
 * Tests the sandbox that other tests use as their detector, by making known writes and asking
 * whether it reports them. Each case gets a fresh sandbox and follows the order the detector
 * needs: put the input in place, add the output folder, seal, act, then read the escapes. A second
 * test makes an unrelated entry in the system's temporary folder and expects silence.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/attack/escape_sandbox.h"

namespace fs = std::filesystem;

namespace {

// Makes missing parent folders and replaces an existing file; the stream is closed, and the text
// written, before the function returns.
void Write(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The sandbox is what the attack tests rely on to see a write that escaped: every place a
// climbing name can reach must count, the output folders must not.
TEST(EscapeSandbox, SeesWritesEverywhereButInItsOutputFolders)
{
    struct c_case {
        const char* what;
        bool escapes;
        void (*act)(const c_escapeSandbox& sandbox, const std::string& unpacked);
    };
    // The "two up" case makes only an empty folder, so a folder without files must count too. The
    // changed game file goes from "x" to "y", so its size stays the same and cannot give the
    // change away.
    const std::vector<c_case> cases{
        {"working Data folder", false, [](const c_escapeSandbox& s, const std::string&) { Write(s.Work() + "/a/b.dds", "x"); }},
        {"temporary folder", false, [](const c_escapeSandbox& s, const std::string&) { Write(s.Temp() + "/a/b.nif", "x"); }},
        {"added output folder", false, [](const c_escapeSandbox&, const std::string& u) { Write(u + "/a.dds", "x"); }},
        {"beside the working Data folder", true, [](const c_escapeSandbox& s, const std::string&) { Write(s.Work() + "/../b.dds", "x"); }},
        {"two up", true, [](const c_escapeSandbox& s, const std::string&) { fs::create_directory(s.Temp() + "/../../zq~"); }},
        {"the sandbox", true, [](const c_escapeSandbox& s, const std::string&) { Write(s.Temp() + "/../../../b.dds", "x"); }},
        {"the system's temporary folder", true,
         [](const c_escapeSandbox& s, const std::string&) { Write(s.Temp() + "/../../../../zq~probe.dds", "x"); }},
        {"a game file changed", true, [](const c_escapeSandbox& s, const std::string&) { Write(s.Game() + "/a.bsa", "y"); }},
        {"a game file gone", true, [](const c_escapeSandbox& s, const std::string&) { fs::remove(s.Game() + "/a.bsa"); }},
    };
    for (const c_case& test : cases) {
        SCOPED_TRACE(test.what);
        {
            // The inner block destroys the sandbox before the check for strays below it.
            c_escapeSandbox sandbox;
            ASSERT_TRUE(sandbox.Ready());
            // Must exist before the seal, as the last two cases change and remove it.
            Write(sandbox.Game() + "/a.bsa", "x");
            const std::string unpacked = sandbox.AddOutput("Unpacked");
            sandbox.Seal();
            test.act(sandbox, unpacked);
            EXPECT_EQ(!sandbox.Escapes().empty(), test.escapes);
        }
        EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "zq~probe.dds")) << "a stray is left behind";
    }
}

// Entries that other programs make in the system's temporary folder are not taken for escapes.
TEST(EscapeSandbox, IgnoresOtherProgramsInTheSystemsTemporaryFolder)
{
    c_escapeSandbox sandbox;
    ASSERT_TRUE(sandbox.Ready());
    sandbox.Seal();
    // The process id keeps test processes running at the same time from sharing the name. The
    // folder is made after the seal, so it is new to the sandbox.
    const fs::path other = fs::temp_directory_path() / ("quillmere-test-" + std::to_string(::getpid()));
    fs::create_directory(other);
    // EXPECT rather than ASSERT, so that the folder is removed even when the check fails.
    EXPECT_TRUE(sandbox.Escapes().empty());
    fs::remove(other);
}

}  // namespace
