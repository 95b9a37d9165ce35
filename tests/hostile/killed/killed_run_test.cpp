#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tests/hostile/cli_process.h"
#include "tests/writers/full_data_set.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryPrefix = ".quillmere-";
constexpr std::size_t kShownFailures = 12;

// QM_KILLS sets how many runs of each command are killed (100 for a long run).
int KillCount()
{
    const char* value = std::getenv("QM_KILLS");
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : 10;
}

std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a folder left by a killed run holds, compared with the folder of a full run.
struct c_folderCheck {
    int files = 0;      // under a final name
    int temporary = 0;  // temporary files of ours
    std::vector<std::string> wrong;
};

// Compares the files below folder that were written since `since` (all with the oldest
// time) with those of the same names below reference; older ones were checked before.
void CheckAgainst(const fs::path& folder, const fs::path& reference, c_folderCheck& check,
                  fs::file_time_type since = fs::file_time_type::min())
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file()) {
            continue;
        }
        if (it->path().filename().string().starts_with(kTemporaryPrefix)) {
            ++check.temporary;
            continue;
        }
        ++check.files;
        if (it->last_write_time() < since) {
            continue;
        }
        const fs::path relative = fs::relative(it->path(), folder);
        const fs::path full = reference / relative;
        if (!fs::is_regular_file(full)) {
            check.wrong.push_back(relative.string() + ": not written by a full run");
        } else if (Contents(it->path()) != Contents(full)) {
            check.wrong.push_back(relative.string() + ": " + std::to_string(it->file_size()) + " bytes, a full run writes " +
                                  std::to_string(fs::file_size(full)));
        }
    }
}

int RegularFilesBelow(const fs::path& folder)
{
    int count = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        count += entry.is_regular_file() ? 1 : 0;
    }
    return count;
}

// A command's arguments, given the output folders it writes into.
using c_commandLine = std::function<std::vector<std::string>(const std::vector<std::string>& outputs)>;

// Runs killed with SIGKILL at random moments, as a crash, the out-of-memory killer or a
// power cut ends them, on the Oblivion-sized data set: every file left under a final name
// must be whole, and the next run into the same folders leaves no temporary file.
class KilledRun : public testing::Test {
protected:
    static void SetUpTestSuite() { data = std::make_unique<c_fullDataSet>(); }
    static void TearDownTestSuite() { data.reset(); }

    static void KillAndCompare(const std::string& name, int outputCount, const c_commandLine& command)
    {
        const fs::path base = fs::path(data->root) / "Killed" / name;
        auto folders = [&](const char* kind) {
            std::vector<std::string> paths;
            for (int i = 0; i < outputCount; ++i) {
                paths.push_back((base / kind / std::to_string(i)).string());
                fs::create_directories(paths.back());
            }
            return paths;
        };
        const std::vector<std::string> reference = folders("full");
        const std::vector<std::string> killed = folders("killed");

        const auto started = std::chrono::steady_clock::now();
        const c_cliRun full = RunCli(command(reference), 600);
        const auto fullRun = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
        ASSERT_FALSE(full.Crashed()) << full.Describe();

        const unsigned seed = std::random_device{}();
        std::mt19937 generator(seed);
        std::uniform_int_distribution<std::int64_t> moment(0, fullRun.count());
        const int kills = KillCount();
        int endedByKill = 0;
        int temporaryLeft = 0;
        std::vector<std::string> failures;
        // Every run goes into the folders the killed one before it left, so that replacing
        // files is killed as often as creating them.
        for (int kill = 0; kill < kills; ++kill) {
            const std::chrono::microseconds delay(moment(generator));
            // The file system's clock may lag the one files are stamped with by a tick.
            const fs::file_time_type since = fs::file_time_type::clock::now() - std::chrono::seconds(1);
            const std::optional<bool> wasKilled = RunCliKilledAfter(command(killed), delay);
            ASSERT_TRUE(wasKilled.has_value()) << "cannot start the command-line tool";
            endedByKill += *wasKilled ? 1 : 0;
            c_folderCheck check;
            for (int i = 0; i < outputCount; ++i) {
                CheckAgainst(killed[i], reference[i], check, since);
            }
            temporaryLeft += check.temporary;
            for (const std::string& wrong : check.wrong) {
                failures.push_back("kill " + std::to_string(kill) + " after " + std::to_string(delay.count() / 1000) +
                                   " ms: " + wrong);
            }
        }
        std::printf("%s: a full run takes %lld ms; %d of %d runs killed while running, %d temporary files seen after "
                    "them\n",
                    name.c_str(), static_cast<long long>(fullRun.count() / 1000), endedByKill, kills, temporaryLeft);
        std::string shown;
        for (std::size_t i = 0; i < failures.size() && i < kShownFailures; ++i) {
            shown += "\n  " + failures[i];
        }
        EXPECT_TRUE(failures.empty()) << name << ": " << failures.size() << " files under a final name differ from a full run's after " << kills
                                      << " kills (seed " << seed << ")" << shown;
        // Moments spread over a full run's time kill most runs while they write.
        EXPECT_GE(endedByKill, kills / 2) << name << ": only " << endedByKill << " of " << kills << " runs were still running";

        const c_cliRun last = RunCli(command(killed), 600);
        ASSERT_FALSE(last.Crashed()) << last.Describe();
        for (int i = 0; i < outputCount; ++i) {
            c_folderCheck check;
            CheckAgainst(killed[i], reference[i], check);
            EXPECT_TRUE(check.wrong.empty()) << name << ": after a full run into the killed runs' folder, "
                                             << check.wrong.front();
            EXPECT_EQ(check.temporary, 0) << name << ": temporary files left after a full run into the same folder";
            EXPECT_EQ(check.files, RegularFilesBelow(reference[i])) << name << ": folder " << i;
        }
    }

    static inline std::unique_ptr<c_fullDataSet> data;
};

TEST_F(KilledRun, ExtractLeavesOnlyWholeFiles)
{
    KillAndCompare("extract", 2, [](const std::vector<std::string>& outputs) {
        return std::vector<std::string>{"extract", "--game", data->game, "--out", outputs[0], "--temp", outputs[1],
                                        "--texture", "--normal", "--glow", "--by-nif", "--by-textures", "--meshes",
                                        data->meshesArchive.file};
    });
}

TEST_F(KilledRun, UnpackLeavesOnlyWholeFiles)
{
    KillAndCompare("unpack", 1, [](const std::vector<std::string>& outputs) {
        return std::vector<std::string>{"unpack", data->meshesArchive.file, outputs[0]};
    });
}

}  // namespace
