/*
 * Checks archive reading against sample archives listed in a tab-separated table. Each matching
 * table row becomes a record with a path, a version, expected counts and a note, and the test
 * opens those archives in turn. The note decides whether opening must succeed, and the version
 * decides whether the contents are also extracted and their sizes compared. Without the samples
 * folder the test is skipped.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/bsa/archive_fixture.h"

namespace {

struct c_sample {
    std::string path;
    std::string version;
    int folders = 0;
    int files = 0;
    std::string note;
};

// An empty field between two tabs is kept, but nothing is added after a final tab: "a\t\tb" gives
// three fields, "a\tb\t" only two.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t')) {
        fields.push_back(field);
    }
    return fields;
}

// The BSA rows of the samples' SOURCES.tsv.
std::vector<c_sample> BsaSamples()
{
    std::vector<c_sample> samples;
    std::ifstream sources(std::string(QM_SAMPLES_DIR) + "/SOURCES.tsv");
    std::string line;
    std::getline(sources, line);
    const std::vector<std::string> header = SplitTabs(line);
    const auto column = [&header](const char* name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    while (std::getline(sources, line)) {
        const std::vector<std::string> fields = SplitTabs(line);
        // The size check comes first, so a short row is skipped before any of its fields is
        // indexed.
        if (fields.size() < header.size() || fields[column("kind")] != "bsa") {
            continue;
        }
        samples.push_back(c_sample{std::string(QM_SAMPLES_DIR) + "/" + fields[column("local_path")],
                                   fields[column("bsa_version")], std::stoi(fields[column("bsa_folders")]),
                                   std::stoi(fields[column("bsa_files")]), fields[column("note")]});
    }
    return samples;
}

// A stored entry's length is its size; a compressed one's is in its 4-byte prefix.
std::uintmax_t ExpectedLength(const std::string& archivePath, const CObBsaFileRecord& record)
{
    if (!record.IsCompressed()) {
        return record.GetSize();
    }
    std::ifstream archive(archivePath, std::ios::binary);
    archive.seekg(record.GetOffset());
    unsigned char prefix[4] = {};
    archive.read(reinterpret_cast<char*>(prefix), 4);
    // The prefix is little-endian: bytes 0x10 0x27 0 0 give 16 + 39 * 256 = 10000. The top byte is
    // widened before its shift because 128 or more shifted by 24 does not fit a signed int.
    return prefix[0] | prefix[1] << 8 | prefix[2] << 16 | static_cast<std::uintmax_t>(prefix[3]) << 24;
}

}  // namespace

TEST_F(ArchiveTest, SampleArchivesListAndExtractOrFailCleanly)
{
    if (!std::filesystem::exists(QM_SAMPLES_DIR)) {
        GTEST_SKIP() << "no samples at " << QM_SAMPLES_DIR;
    }
    const std::vector<c_sample> samples = BsaSamples();
    // With an empty list the loop would pass without checking anything.
    ASSERT_FALSE(samples.empty());
    for (const c_sample& sample : samples) {
        SCOPED_TRACE(sample.path);
        CObBsaFile archive;
        const bool opened = archive.Open(sample.path.c_str());
        if (sample.note != "records ok") {
            EXPECT_FALSE(opened);
            continue;
        }
        ASSERT_TRUE(opened);
        EXPECT_EQ(archive.GetNumFolders(), sample.folders);
        EXPECT_EQ(FullPaths(archive).size(), static_cast<std::size_t>(sample.files));
        // Version 104 stores names inside the data; only the game's own version extracts.
        if (sample.version != "103") {
            continue;
        }
        ObBsaPosition position;
        int index = 0;
        while (CObBsaFileRecord* record = archive.FindNextFile(position)) {
            // The running number keeps entries of the same name in different folders from sharing
            // one output file.
            const std::string destination = folder.Path("out" + std::to_string(index++));
            EXPECT_TRUE(record->ExtractTo(destination.c_str())) << record->GetFullPath();
            EXPECT_EQ(std::filesystem::file_size(destination), ExpectedLength(sample.path, *record));
        }
    }
}
