// Filling the NIF list from a whole meshes archive, and extracting the textures of 1,000
// NIFs with every kind and grouping, each next to a floor measured in the same run: one
// read of the archive's directory, and reading, inflating and writing exactly the bytes
// that end up in the output.
#include <benchmark/benchmark.h>

#include <memory>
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
    reporter.PrintRatio("ExtractThousandNifs", "ExtractFloor", 1.5);
    benchmark::Shutdown();
    return 0;
}
