#include "bench/engine/ratio_reporter.h"

#include <algorithm>
#include <cstdio>

namespace {

// In seconds, whatever unit the benchmark reports in.
double RealSeconds(const benchmark::BenchmarkReporter::Run& run)
{
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

double ProcessorSeconds(const benchmark::BenchmarkReporter::Run& run)
{
    const auto counter = run.counters.find(kProcessorTimeCounter);
    return counter == run.counters.end() ? 0 : counter->second.value / 1e3;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

void c_ratioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // Keyed by the function's name: UseRealTime adds "/real_time" to the full one.
        const std::string& name = run.run_name.function_name;
        if (run.error_occurred) {
            continue;
        }
        if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
            runTimes[name].push_back({RealSeconds(run), ProcessorSeconds(run)});
        } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            medians[name] = {RealSeconds(run), ProcessorSeconds(run)};
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

c_ratioReporter::c_times c_ratioReporter::Times(const std::string& name) const
{
    if (const auto median = medians.find(name); median != medians.end()) {
        return median->second;
    }
    const auto times = runTimes.find(name);
    if (times == runTimes.end()) {
        return {};
    }
    std::vector<double> real;
    std::vector<double> processor;
    for (const c_times& run : times->second) {
        real.push_back(run.real);
        processor.push_back(run.processor);
    }
    return {Median(real), Median(processor)};
}

void c_ratioReporter::PrintRatio(const std::string& measured, const std::string& floor, double goal) const
{
    const c_times measuredTimes = Times(measured);
    const c_times floorTimes = Times(floor);
    if (measuredTimes.real <= 0 || floorTimes.real <= 0) {
        return;
    }
    std::printf("%s / %s = %.2f", measured.c_str(), floor.c_str(), measuredTimes.real / floorTimes.real);
    if (goal > 0) {
        std::printf(" (goal: within %.1fx)", goal);
    }
    if (measuredTimes.processor > 0 && floorTimes.processor > 0) {
        std::printf("; processor time %.2f", measuredTimes.processor / floorTimes.processor);
    }
    std::printf("\n");
}
