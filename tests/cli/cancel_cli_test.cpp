// SIGINT and SIGTERM stop unpack and extract in the middle of their work: the files handed
// out are finished, no other is begun, and nothing half written or temporary is left.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/cli/cli_child.h"
#include "tests/fakes/temp_folder.h"
#include "tests/writers/game_data_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 20000;
constexpr int kNifs = 3000;

// Archives big enough that a run takes a while, built once per test program; every file
// name in them is unique, so that a written file is known by its name alone.
struct c_bigData {
    c_bigData()
    {
        std::vector<c_archivedFile> records;
        for (int i = 0; i < kRecords; ++i) {
            const std::string name = "r" + std::to_string(i) + ".txt";
            Add(records, "records\\f" + std::to_string(i / 100) + "\\" + name,
                "record " + std::to_string(i) + "\n" + std::string(100 + i % 300, static_cast<char>('a' + i % 26)));
        }
        WriteArchive(archive, records);
        std::vector<c_archivedFile> game;
        for (int i = 0; i < kNifs; ++i) {
            const std::string name = "n" + std::to_string(i);
            Add(game, "meshes\\big\\" + name + ".nif",
                NifWithTextures({"textures\\big\\" + name + "a.dds", "textures\\big\\" + name + "b.dds"}));
            Add(game, "textures\\big\\" + name + "a.dds", name + "a" + std::string(2048, 'q'));
            Add(game, "textures\\big\\" + name + "b.dds", name + "b" + std::string(2048, 'q'));
        }
        WriteArchive(data + "Big.bsa", game);
    }

    void Add(std::vector<c_archivedFile>& files, const std::string& path, const std::string& contents)
    {
        files.push_back({path, contents});
        byName[path.substr(path.rfind('\\') + 1)] = contents;
    }

    c_tempFolder folder;
    std::string archive = folder / "Records.bsa";
    std::string data = folder / "Data/";
    std::map<std::string, std::string> byName;
};

const c_bigData& BigData()
{
    static const c_bigData data;
    return data;
}

enum class e_command { Unpack, Extract };

struct c_cancelCase {
    const char* name;
    e_command command;
    int signal;
    int status;
};

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t RegularFilesBelow(const std::string& folder)
{
    std::size_t count = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        count += it->is_regular_file() ? 1 : 0;
    }
    return count;
}

// Until `count` files are below the folder; false when the child ended first or none came
// within a minute.
bool WaitForFiles(c_cliChild& child, const std::string& folder, std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline && !child.Ended()) {
        if (RegularFilesBelow(folder) >= count) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

class CliCancelTest : public ::testing::TestWithParam<c_cancelCase> {
protected:
    std::vector<std::string> Args() const
    {
        if (GetParam().command == e_command::Unpack) {
            return {"unpack", BigData().archive, out / "Unpacked"};
        }
        return {"extract", "--game", BigData().data, "--out", out / "Work/Data", "--temp", out / "Temp",
                "--lang", "en", BigData().data + "Big.bsa"};
    }
    // Where the files appear that a full run writes one of for each record or texture.
    std::string Watched() const { return GetParam().command == e_command::Unpack ? out / "Unpacked" : out / "Work/Data"; }
    std::size_t FullRunFiles() const { return GetParam().command == e_command::Unpack ? kRecords : 2 * kNifs; }

    c_tempFolder out;
};

TEST_P(CliCancelTest, StopsWithTheSignalsStatusLeavingOnlyWholeFiles)
{
    BigData();
    c_cliChild child(Args());
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(WaitForFiles(child, Watched(), 5)) << "no files appeared while it ran";
    child.Signal(GetParam().signal);
    const c_cliRun run = child.Wait();

    EXPECT_EQ(run.status, GetParam().status) << run.err;
    if (GetParam().command == e_command::Extract) {
        EXPECT_EQ(run.err.rfind("Cancelled after ", 0), 0u) << run.err;
    }
    EXPECT_LT(RegularFilesBelow(Watched()), FullRunFiles());
    // Below every output folder: whole files with the archive's bytes, nothing temporary.
    for (const auto& item : fs::recursive_directory_iterator(out.Path())) {
        const std::string name = item.path().filename().string();
        EXPECT_NE(name.rfind(".quillmere-", 0), 0u) << item.path();
        if (item.is_regular_file()) {
            const auto expected = BigData().byName.find(name);
            ASSERT_NE(expected, BigData().byName.end()) << item.path();
            EXPECT_EQ(Read(item.path()), expected->second) << item.path();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, CliCancelTest,
                         ::testing::Values(c_cancelCase{"UnpackSigint", e_command::Unpack, SIGINT, 130},
                                           c_cancelCase{"UnpackSigterm", e_command::Unpack, SIGTERM, 143},
                                           c_cancelCase{"ExtractSigint", e_command::Extract, SIGINT, 130},
                                           c_cancelCase{"ExtractSigterm", e_command::Extract, SIGTERM, 143}),
                         [](const ::testing::TestParamInfo<c_cancelCase>& param) { return std::string(param.param.name); });

// Progress is drawn on terminals only: on a pipe, stderr holds what a script reads and
// nothing else.
TEST(CliPipeTest, SuccessfulRunsPrintNoProgressOnAPipe)
{
    const c_tempFolder out;
    const std::string entries = BigData().data + "Big:bsa\\meshes\\big\\";
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"unpack", BigData().archive, out / "Unpacked", "records\\f0\\r1.txt", "records\\f7\\r700.txt"}, ""},
        {{"extract", "--game", BigData().data, "--out", out / "Work/Data", "--temp", out / "Temp", "--lang", "en",
          entries + "n1.nif", entries + "n2.nif"},
         "Complete\n"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.args[0]);
        c_cliChild child(testCase.args);
        const c_cliRun run = child.Wait();
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, testCase.err);
    }
    EXPECT_EQ(RegularFilesBelow(out / "Unpacked"), 2u);
    EXPECT_EQ(RegularFilesBelow(out / "Work/Data"), 4u);
}

}  // namespace
