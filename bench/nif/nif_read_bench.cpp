#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "extract/nif_scan.h"
#include "nif/nif_read.h"
#include "tests/writers/nif_writer.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> SampleNifs()
{
    std::vector<std::string> files;
    const fs::path folder = fs::path(QM_SAMPLES_DIR) / "nif";
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path().string());
            }
        }
    }
    return files;
}

// A scene of thousands of blocks: nodes holding textured shapes.
const std::string& LargeNif()
{
    static const std::string path = [] {
        c_nifWriter nif;
        const int root = nif.Node({});
        std::vector<std::int32_t> groups;
        for (int group = 0; group < 100; ++group) {
            std::vector<std::int32_t> shapes;
            for (int shape = 0; shape < 20; ++shape) {
                const int source = nif.Source("textures\\group" + std::to_string(group) + "\\shape" + std::to_string(shape) + ".dds");
                shapes.push_back(nif.Shape({nif.Material(), nif.Texturing(source)}, shape % 2 == 0 ? "NiTriShape" : "NiTriStrips"));
            }
            groups.push_back(nif.Node(shapes));
        }
        nif.SetChildren(root, groups);
        const std::string file = (fs::temp_directory_path() / "qm_bench_large.nif").string();
        nif.Save(file);
        return file;
    }();
    return path;
}

// The floor: the same bytes read into memory, nothing more.
std::size_t ReadBytes(const std::string& path)
{
    struct c_closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    const std::unique_ptr<std::FILE, c_closer> file(std::fopen(path.c_str(), "rb"));
    std::fseek(file.get(), 0, SEEK_END);
    std::vector<char> bytes(static_cast<std::size_t>(std::ftell(file.get())));
    std::rewind(file.get());
    return std::fread(bytes.data(), 1, bytes.size(), file.get());
}

void ReadFiles(benchmark::State& state, const std::vector<std::string>& files, bool scan)
{
    if (files.empty()) {
        state.SkipWithError("no files");
        return;
    }
    std::size_t bytes = 0;
    c_nifScan scanner;
    for (auto _ : state) {
        for (const std::string& file : files) {
            if (scan) {
                for (bool found = scanner.Start(file); found; found = scanner.Next()) {
                    benchmark::DoNotOptimize(scanner.Current());
                }
            } else {
                bytes += ReadBytes(file);
            }
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["files"] = static_cast<double>(files.size());
}

void BM_SamplesFread(benchmark::State& state)
{
    ReadFiles(state, SampleNifs(), false);
}
void BM_SamplesScan(benchmark::State& state)
{
    ReadFiles(state, SampleNifs(), true);
}
void BM_LargeFread(benchmark::State& state)
{
    ReadFiles(state, {LargeNif()}, false);
}
void BM_LargeScan(benchmark::State& state)
{
    ReadFiles(state, {LargeNif()}, true);
}

BENCHMARK(BM_SamplesFread)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SamplesScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargeFread)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargeScan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
