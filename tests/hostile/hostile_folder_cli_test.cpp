/*
 * Runs the command-line tool on generated game folders with hostile names and checks that it
 * neither crashes nor writes outside its output folders. Each seed drives the choices from which
 * one game folder is built; the folder is written into a fresh sandbox, which is then sealed. One
 * extract run and one unpack run per archive follow, and only then are crashes and escapes
 * gathered. Failures carry the seed, and the assertion comes after the last folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/attack/choices.h"
#include "tests/attack/escape_sandbox.h"
#include "tests/attack/hostile_game_data.h"
#include "tests/attack/hostile_names.h"
#include "tests/hostile/cli_process.h"

namespace {

// The seeds are 0 to 59; a failure names its folder by this number.
constexpr std::uint64_t kFolders = 60;
constexpr std::size_t kShownFailures = 12;

// Sixty generated game Data folders with hostile names, each extracted with every option
// and each archive unpacked, as a user would run the tool on a stranger's download.
TEST(HostileFolderCli, WritesOnlyIntoItsOutputFoldersAndNeverCrashes)
{
    std::vector<std::string> failures;
    int runs = 0;
    int crashes = 0;
    int escapingFolders = 0;
    for (std::uint64_t seed = 0; seed < kFolders; ++seed) {
        c_seededChoices choices(seed);
        const c_hostileGameData data = MakeHostileGameData(choices);
        c_escapeSandbox sandbox;
        ASSERT_TRUE(sandbox.Ready());
        // Written before the seal, so that the hostile input itself is not taken for an escape.
        WriteHostileGameData(data, sandbox.Game());
        const std::string unpacked = sandbox.AddOutput("Unpacked");
        sandbox.Seal();

        std::vector<std::pair<std::string, c_cliRun>> results;
        results.emplace_back("extract", RunCli({"extract", "--game", sandbox.Game(), "--out", sandbox.Work(), "--temp",
                                                sandbox.Temp(), "--texture", "--normal", "--glow", "--by-nif",
                                                "--by-textures", "--meshes", "--lang", "en", "--status", sandbox.Game()}));
        const std::vector<std::string> archives = ArchivePaths(data, sandbox.Game());
        for (std::size_t i = 0; i < archives.size(); ++i) {
            // Archives are matched to their paths by index, so both lists must keep the same
            // order. Each is unpacked into a numbered folder, the third into "Unpacked/2", so that
            // archives with equal entry names do not overwrite each other and the hostile file
            // name stays out of the output path.
            results.emplace_back("unpack " + Printable(data.archives[i].fileName),
                                 RunCli({"unpack", archives[i], unpacked + "/" + std::to_string(i)}));
        }
        for (const auto& [command, run] : results) {
            ++runs;
            if (run.Crashed()) {
                ++crashes;
                failures.push_back("folder " + std::to_string(seed) + ", " + command + ": " + run.Describe());
            }
        }
        // Read once after all runs on this folder, so the message cannot say which command wrote
        // the entry.
        const std::vector<std::string> escapes = sandbox.Escapes();
        if (!escapes.empty()) {
            ++escapingFolders;
            failures.push_back("folder " + std::to_string(seed) + ": " + std::to_string(escapes.size()) +
                               " entries outside the output folders, first " + escapes.front());
        }
    }
    // Only the first twelve failures are listed; the counts below include the rest.
    std::string shown;
    for (std::size_t i = 0; i < failures.size() && i < kShownFailures; ++i) {
        shown += "\n  " + failures[i];
    }
    EXPECT_TRUE(failures.empty()) << kFolders << " folders, " << runs << " runs: " << crashes << " crashed, "
                                  << escapingFolders << " folders written outside the output folders" << shown;
}

}  // namespace
