// Filling the NIF list from a whole meshes archive and from a large folder of loose NIFs,
// and extracting the textures of 1,000 NIFs with every kind and grouping, each next to a
// floor measured in the same run: one read of the archive's directory, one walk over the
// folder, and reading, inflating and writing exactly the bytes that end up in the output.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/window_system.h"
#include "tests/writers/full_data_set.h"
#include "bench/engine/floor_copy.h"
#include "bench/engine/output_check.h"
#include "bench/engine/ratio_reporter.h"
#include "browse/archive_listing.h"
#include "browse/nif_list.h"
#include "browse/nif_list_building.h"
#include "bsa/bsa_file.h"
#include "app/progress.h"
#include "extract/extract_run.h"
#include "tests/writers/game_data_writer.h"

namespace {

// A window that shows nothing and answers every question with Yes.
class c_silentWindow : public c_windowSystem {
public:
    void SetStatusText(const std::string&) override {}
    void SetWaitCursor(bool) override {}
    void PeekMessages() override {}
    bool AskYesNo(const std::string&, const std::string&) override { return true; }
    void ShowErrorBox(const std::string&, const std::string&) override {}
    void ShowInfoBox(const std::string&) override {}
    void ShowTextureErrors() override {}
    void PostCloseRequest() override {}
    void FitListColumns() override {}
    void UpdateListHeader() override {}
    std::optional<std::string> BrowseForFolder(const std::string&) override { return std::nullopt; }
    void OpenFolder(const std::string&) override {}
    void RunWork(const std::function<void(c_progress&)>& work) override
    {
        c_silentProgress progress;
        work(progress);
    }
};

class c_selection : public c_treeView {
public:
    std::string GetSelectedPath() override { return path; }
    std::string path;
};

c_fullDataSet& DataSet()
{
    static c_fullDataSet dataSet;
    return dataSet;
}

c_silentWindow window;

std::vector<std::string> WorkingFolders()
{
    return {DataSet().work, DataSet().temp};
}

void FillNifList(benchmark::State& state)
{
    c_selection tree;
    std::string key = DataSet().meshesArchive.file;
    key[key.size() - 4] = ':';
    tree.path = key;
    c_appState.mainFrm = &window;
    c_appState.mainTree = &tree;
    // Only the fill is timed: the cache is emptied and the list released outside the clock.
    for (auto _ : state) {
        state.PauseTiming();
        FreeListings();
        auto list = std::make_unique<c_nifList>();
        c_appState.mainView = list.get();
        state.ResumeTiming();
        ReadNifFiles();
        state.PauseTiming();
        if (list->RowCount() != 8000) {
            state.SkipWithError("the list does not hold every NIF of the archive");
        }
        c_appState.mainView = nullptr;
        list.reset();
        state.ResumeTiming();
    }
    c_appState.mainTree = nullptr;
    FreeListings();
}
BENCHMARK(FillNifList)->Unit(benchmark::kMillisecond);

void ReadDirectoryFloor(benchmark::State& state)
{
    for (auto _ : state) {
        CObBsaFile archive;
        benchmark::DoNotOptimize(archive.Open(DataSet().meshesArchive.file.c_str()));
    }
}
BENCHMARK(ReadDirectoryFloor)->Unit(benchmark::kMillisecond);

constexpr int kLooseFolders = 40;
constexpr int kLooseFolderNifs = 500;
constexpr int kLooseFolderOthers = 100;

// 40 folders of 500 empty NIFs and 100 other files each, beside the data set's Data folder:
// names in mixed case, with digits and underscores, written in a shuffled order.
const std::string& LooseNifFolder()
{
    static const std::string folder = [] {
        const std::string root = DataSet().root + "/Loose Meshes";
        std::vector<std::string> files;
        for (int f = 0; f < kLooseFolders; ++f) {
            const std::string sub = root + "/" + (f % 2 == 0 ? "Group_" : "group") + std::to_string(f) + "/";
            for (int i = 0; i < kLooseFolderNifs; ++i) {
                files.push_back(sub + (i % 3 == 0 ? "Mesh" : i % 3 == 1 ? "mesh_" : "MESH") + std::to_string(i) + (i % 2 == 0 ? ".nif" : ".NIF"));
            }
            for (int i = 0; i < kLooseFolderOthers; ++i) {
                files.push_back(sub + "Anim" + std::to_string(i) + ".kf");
            }
        }
        std::shuffle(files.begin(), files.end(), std::mt19937(7));
        for (const std::string& file : files) {
            WriteLooseFile(file, "");
        }
        return root;
    }();
    return folder;
}

void FillNifListFromFolder(benchmark::State& state)
{
    c_selection tree;
    tree.path = LooseNifFolder();
    c_appState.mainFrm = &window;
    c_appState.mainTree = &tree;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<c_nifList>();
        c_appState.mainView = list.get();
        state.ResumeTiming();
        ReadNifFiles();
        state.PauseTiming();
        if (list->RowCount() != kLooseFolders * kLooseFolderNifs) {
            state.SkipWithError("the list does not hold every NIF of the folder");
        }
        c_appState.mainView = nullptr;
        list.reset();
        state.ResumeTiming();
    }
    c_appState.mainTree = nullptr;
}
BENCHMARK(FillNifListFromFolder)->Unit(benchmark::kMillisecond);

// Every entry of the folder met once, as the system lists them.
void WalkFolderFloor(benchmark::State& state)
{
    const std::filesystem::path folder(LooseNifFolder());
    for (auto _ : state) {
        std::size_t entries = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            benchmark::DoNotOptimize(entry.path().native().size());
            ++entries;
        }
        if (entries != kLooseFolders * (1 + kLooseFolderNifs + kLooseFolderOthers)) {
            state.SkipWithError("the walk missed entries");
        }
    }
}
BENCHMARK(WalkFolderFloor)->Unit(benchmark::kMillisecond);

void ExtractThousandNifs(benchmark::State& state)
{
    c_extractRequest request;
    request.entries = DataSet().entries;
    request.gameData = DataSet().game;
    request.workData = DataSet().work;
    request.tempFolder = DataSet().temp;
    request.kinds.fill(true);
    request.byNif = request.byTextures = request.meshes = true;
    c_silentProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyFolders(WorkingFolders());
        state.ResumeTiming();
        benchmark::DoNotOptimize(RunExtraction(request, progress));
    }
    if (!WroteExactly(WorkingFolders(), DataSet().outputs)) {
        state.SkipWithError("the extraction did not write the expected files");
    }
}
BENCHMARK(ExtractThousandNifs)->Unit(benchmark::kMillisecond)->UseRealTime();

void ExtractFloor(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        EmptyFolders(WorkingFolders());
        state.ResumeTiming();
        CopyLikeTheFloor(DataSet().outputs);
    }
}
BENCHMARK(ExtractFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    DataSet();
    c_ratioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("FillNifList", "ReadDirectoryFloor", 2.0);
    reporter.PrintRatio("FillNifListFromFolder", "WalkFolderFloor");
    reporter.PrintRatio("ExtractThousandNifs", "ExtractFloor", 1.5);
    benchmark::Shutdown();
    return 0;
}
