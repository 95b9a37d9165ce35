/*
 * Runs the NIF reader and the texture scan over real sample files, which may be absent, in which
 * case the tests are skipped. ExpectedNames loads the reference names and SampleFiles lists the
 * files, both by path relative to the samples folder, so that one can be looked up with the other.
 * Files under nif must give exactly the reference names, and those under nif-other must be refused
 * or give none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "extract/nif_scan.h"
#include "nif/nif_read.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSamples = QM_SAMPLES_DIR;

// path (relative to the samples folder) -> expected names in order.
std::map<std::string, std::vector<std::string>> ExpectedNames()
{
    std::map<std::string, std::vector<std::string>> expected;
    std::ifstream tsv(kSamples / "nif-textures.tsv", std::ios::binary);
    std::string line;
    while (std::getline(tsv, line)) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            // A file with several textures has one line for each, and their order in the table is
            // the order expected from the scan.
            expected[line.substr(0, tab)].push_back(line.substr(tab + 1));
        }
    }
    return expected;
}

std::vector<std::string> SampleFiles(const char* folder)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(kSamples / folder)) {
        if (entry.is_regular_file()) {
            // Generic paths have forward slashes on every system, as the lookup in the table
            // needs.
            files.push_back(fs::relative(entry.path(), kSamples).generic_string());
        }
    }
    // The folder is walked in no fixed order, so sorting makes runs comparable.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(NifSamples, GameVersionsReadAndGiveTheReferenceNames)
{
    if (!fs::is_directory(kSamples / "nif")) {
        GTEST_SKIP() << "no samples at " << kSamples;
    }
    const auto expected = ExpectedNames();
    const std::vector<std::string> files = SampleFiles("nif");
    ASSERT_FALSE(files.empty());
    // One scanner serves all files, so names or errors left over from the file before would show
    // up here.
    c_nifScan scanner;
    for (const std::string& file : files) {
        std::vector<std::string> names;
        for (bool found = scanner.Start((kSamples / file).string()); found; found = scanner.Next()) {
            names.push_back(scanner.Current());
        }
        EXPECT_EQ(scanner.LastError(), "") << file;
        // A file without a line in the table is expected to give no names, not to be passed over.
        const auto want = expected.find(file);
        EXPECT_EQ(names, want == expected.end() ? std::vector<std::string>{} : want->second) << file;
    }
}

// Other games and versions: refused with a reason, except files with block sizes, which read
// (their textures live in other property kinds, so they give no names).
TEST(NifSamples, OtherVersionsAreRefusedOrReadBySize)
{
    if (!fs::is_directory(kSamples / "nif-other")) {
        GTEST_SKIP() << "no samples at " << kSamples;
    }
    for (const std::string& file : SampleFiles("nif-other")) {
        nif::NifInfo info;
        try {
            const nif::NiObjectRef root = nif::ReadNifTree((kSamples / file).string(), &info);
            EXPECT_GE(info.version, 0x14020005U) << file;
            c_nifScan scanner;
            // False together with an empty error means that the scan worked but found no texture
            // names.
            EXPECT_FALSE(scanner.Start((kSamples / file).string())) << file;
            EXPECT_EQ(scanner.LastError(), "") << file;
        } catch (const nif::c_nifError& error) {
            const std::string reason = error.Reason();
            EXPECT_TRUE(reason == "not a NIF file" || reason.starts_with("unsupported NIF version")) << file << ": " << reason;
        }
    }
}

}  // namespace
