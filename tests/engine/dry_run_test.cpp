#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/progress.h"
#include "browse/archive_listing.h"
#include "browse/nif_list_building.h"
#include "bsa/archive_directories.h"
#include "extract/extract_run.h"
#include "extract/name_keys.h"
#include "extract/source_bytes.h"
#include "support/utf8_path.h"
#include "tests/fakes/temp_folder.h"
#include "tests/writers/sample_game_data.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path)
{
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsEmptyFolder(const std::string& folder)
{
    return fs::is_empty(folder);
}

// The dry run's sources are the extraction's own lookup: a real run over the same list takes
// each file from exactly there (what reading the source gives), and a missing one is written
// nowhere.
TEST(Inspect, SourcesOfTheDryRunAreWhatTheExtractionCopies)
{
    c_tempFolder folder;
    const std::string data = BuildGameData(folder / "Game");
    const std::string work = folder.MakeFolder("Work/Data") + "/";
    const std::string temp = folder.MakeFolder("Temp") + "/";
    FreeListings();
    c_silentProgress progress;
    c_archiveDirectories directories;
    c_extractRequest request;
    request.gameData = data;
    request.workData = work;
    request.tempFolder = temp;
    request.kinds.fill(true);
    request.byNif = request.byTextures = true;
    request.directories = &directories;
    const c_nifListReport listed = CollectNifEntries(data.substr(0, data.size() - 1), directories, progress);
    request.entries.assign(listed.entries.begin(), listed.entries.end());
    ASSERT_GT(request.entries.size(), 5u);

    request.dryRun = true;
    const c_extractReport dry = RunExtraction(request, progress);
    EXPECT_TRUE(IsEmptyFolder(work)) << "a dry run writes nothing";
    EXPECT_TRUE(IsEmptyFolder(temp));
    request.dryRun = false;
    const c_extractReport real = RunExtraction(request, progress);

    ASSERT_EQ(dry.sources.size(), real.sources.size());
    std::size_t found = 0;
    std::size_t missing = 0;
    for (std::size_t index = 0; index < dry.sources.size(); ++index) {
        const c_textureSource& source = dry.sources[index];
        SCOPED_TRACE(source.entry + " " + source.texture + " " + MapKinds()[source.kind].name);
        EXPECT_EQ(source.file, real.sources[index].file);
        EXPECT_EQ(source.record, real.sources[index].record);
        const std::string name = KindFileName(source.texture, MapKinds()[source.kind]);
        std::string inTextures = DiskForm(source.record.empty() ? name : source.record);
        const std::string nifName = fs::path(DiskForm(source.entry.substr(source.entry.find_last_of("/\\") + 1))).stem().string();
        const std::string inNifGroup = work + nifName + "/" + DiskForm(name);
        if (source.file.empty()) {
            ++missing;
            EXPECT_FALSE(fs::exists(inNifGroup));
            continue;
        }
        ++found;
        const c_sourceBytes bytes = ReadSourceBytes(source, directories, 1 << 20, 9);
        ASSERT_TRUE(bytes.bytes) << bytes.reason;
        EXPECT_EQ(Read(inNifGroup), *bytes.bytes);
        // The "Textures" grouping keeps the source's spelling: the loose file's path below
        // the game's Data folder, or the record's path.
        if (source.record.empty()) {
            inTextures = source.file.substr(data.size());
        }
        EXPECT_EQ(Read(work + inTextures), *bytes.bytes);
    }
    EXPECT_GT(found, 0u);
    EXPECT_GT(missing, 0u);
    FreeListings();
}

}  // namespace
