// Whole commands of quillmere-cli, started as a script starts them, on the Oblivion-sized
// data set, each next to its floor measured in the same run: extract of 1,000 NIFs with
// every kind and grouping, and unpack of the meshes archive and of a texture archive. And
// extract of 1,000 NIFs through a Mod Organizer instance of 200 mods, next to the same
// extraction from the files merged into one Data folder.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "tests/writers/full_data_set.h"
#include "bench/engine/child_process.h"
#include "bench/engine/floor_copy.h"
#include "bench/engine/mod_stack_data_set.h"
#include "bench/engine/output_check.h"
#include "bench/engine/ratio_reporter.h"

namespace {

using c_outputs = std::vector<c_fullDataSet::c_output>;

c_fullDataSet& DataSet()
{
    static c_fullDataSet dataSet;
    return dataSet;
}

// Where the commands' own output goes, to be read when one fails.
std::string LogFile()
{
    return DataSet().root + "/command.log";
}

// The processor time of each iteration, in milliseconds, as the counter the ratios use.
void ReportProcessorTime(benchmark::State& state, double seconds)
{
    state.counters[kProcessorTimeCounter] =
        benchmark::Counter(seconds * 1e3, benchmark::Counter::kAvgIterations);
}

// Seconds of processor time this thread has used.
double ThreadProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Times the command in real time, from its start to its end; after each run (untimed) it
// must have ended with status 0 and written exactly the expected files into the folders.
void TimeCommand(benchmark::State& state, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& folders, const c_outputs& expected)
{
    double processorSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyFolders(folders);
        state.ResumeTiming();
        const c_programRun run = RunProgram(arguments, LogFile());
        state.PauseTiming();
        if (run.status != 0) {
            state.SkipWithError(("exit status " + std::to_string(run.status) + ", see " + LogFile()).c_str());
            break;
        }
        if (!WroteExactly(folders, expected)) {
            state.SkipWithError("the command did not write exactly the expected files");
            break;
        }
        processorSeconds += run.cpuSeconds;
        state.ResumeTiming();
    }
    ReportProcessorTime(state, processorSeconds);
}

void TimeFloor(benchmark::State& state, const std::vector<std::string>& folders, const c_outputs& outputs)
{
    double processorSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyFolders(folders);
        state.ResumeTiming();
        const double start = ThreadProcessorSeconds();
        CopyLikeTheFloor(outputs);
        processorSeconds += ThreadProcessorSeconds() - start;
    }
    if (!WroteExactly(folders, outputs)) {
        state.SkipWithError("the floor did not write the expected files");
    }
    ReportProcessorTime(state, processorSeconds);
}

std::vector<std::string> ExtractArguments()
{
    std::vector<std::string> arguments{QM_CLI_PATH, "extract", "--game", DataSet().game, "--out", DataSet().work,
                                       "--temp", DataSet().temp, "--texture", "--normal", "--glow", "--by-nif",
                                       "--by-textures", "--meshes", "--lang", "en"};
    arguments.insert(arguments.end(), DataSet().entries.begin(), DataSet().entries.end());
    return arguments;
}

void ExtractCommand(benchmark::State& state)
{
    TimeCommand(state, ExtractArguments(), {DataSet().work, DataSet().temp}, DataSet().outputs);
}

void ExtractCommandFloor(benchmark::State& state)
{
    TimeFloor(state, {DataSet().work, DataSet().temp}, DataSet().outputs);
}

void UnpackCommand(benchmark::State& state, const c_fullDataSet::c_archive& archive)
{
    TimeCommand(state, {QM_CLI_PATH, "unpack", archive.file, DataSet().unpack}, {DataSet().unpack},
                archive.UnpackedInto(DataSet().unpack));
}

void UnpackFloor(benchmark::State& state, const c_fullDataSet::c_archive& archive)
{
    TimeFloor(state, {DataSet().unpack}, archive.UnpackedInto(DataSet().unpack));
}

void UnpackMeshesCommand(benchmark::State& state)
{
    UnpackCommand(state, DataSet().meshesArchive);
}

void UnpackMeshesFloor(benchmark::State& state)
{
    UnpackFloor(state, DataSet().meshesArchive);
}

void UnpackTexturesCommand(benchmark::State& state)
{
    UnpackCommand(state, DataSet().largeTexturesArchive);
}

void UnpackTexturesFloor(benchmark::State& state)
{
    UnpackFloor(state, DataSet().largeTexturesArchive);
}

c_modStackDataSet& ModStackDataSet()
{
    static c_modStackDataSet dataSet;
    return dataSet;
}

std::vector<std::string> ModStackArguments(const std::vector<std::string>& game, const std::vector<std::string>& entries)
{
    std::vector<std::string> arguments{QM_CLI_PATH, "extract"};
    arguments.insert(arguments.end(), game.begin(), game.end());
    for (const char* option : {"--out", ModStackDataSet().work.c_str(), "--temp", ModStackDataSet().temp.c_str(),
                               "--texture", "--normal", "--glow", "--by-textures", "--meshes", "--lang", "en"}) {
        arguments.emplace_back(option);
    }
    arguments.insert(arguments.end(), entries.begin(), entries.end());
    return arguments;
}

// The instance's profile is read, its 200 mods stacked, and each file looked up through them.
void ExtractModStackCommand(benchmark::State& state)
{
    const c_modStackDataSet& set = ModStackDataSet();
    TimeCommand(state, ModStackArguments({"--mo2", set.instance}, set.stackEntries), {set.work, set.temp}, set.outputs);
}

void ExtractMergedDataCommand(benchmark::State& state)
{
    const c_modStackDataSet& set = ModStackDataSet();
    TimeCommand(state, ModStackArguments({"--game", set.merged}, set.mergedEntries), {set.work, set.temp}, set.outputs);
}

BENCHMARK(ExtractCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ExtractCommandFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UnpackMeshesCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UnpackMeshesFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UnpackTexturesCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UnpackTexturesFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ExtractModStackCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ExtractMergedDataCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

// How much the texture archive's records shrink, to show that they are about half.
void DescribeTextureArchive()
{
    std::uint64_t size = 0;
    std::uint64_t stored = 0;
    for (const c_fullDataSet::c_archive::c_record& record : DataSet().largeTexturesArchive.records) {
        size += record.size;
        stored += record.stored;
    }
    std::printf("texture archive: %zu records, %.1f MB, stored in %.1f MB (%.0f%%)\n",
                DataSet().largeTexturesArchive.records.size(), static_cast<double>(size) / 1e6,
                static_cast<double>(stored) / 1e6, 100.0 * static_cast<double>(stored) / static_cast<double>(size));
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    DescribeTextureArchive();
    c_ratioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("ExtractCommand", "ExtractCommandFloor", 1.0);
    reporter.PrintRatio("UnpackMeshesCommand", "UnpackMeshesFloor", 0.8);
    reporter.PrintRatio("UnpackTexturesCommand", "UnpackTexturesFloor", 0.8);
    reporter.PrintRatio("ExtractModStackCommand", "ExtractMergedDataCommand", 1.2);
    benchmark::Shutdown();
    return 0;
}
