#include "bench/engine/ratio_reporter.h"

#include <algorithm>
#include <cstdio>

namespace {

// In seconds, whatever unit the benchmark reports in.
double RealSeconds(const benchmark::BenchmarkReporter::Run& run)
{
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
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
            runTimes[name].push_back(RealSeconds(run));
        } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            medians[name] = RealSeconds(run);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

double c_ratioReporter::Time(const std::string& name) const
{
    if (const auto median = medians.find(name); median != medians.end()) {
        return median->second;
    }
    const auto times = runTimes.find(name);
    if (times == runTimes.end()) {
        return 0;
    }
    std::vector<double> sorted = times->second;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

void c_ratioReporter::PrintRatio(const std::string& measured, const std::string& floor, double goal) const
{
    const double measuredTime = Time(measured);
    const double floorTime = Time(floor);
    if (measuredTime <= 0 || floorTime <= 0) {
        return;
    }
    std::printf("%s / %s = %.2f", measured.c_str(), floor.c_str(), measuredTime / floorTime);
    if (goal > 0) {
        std::printf(" (goal: within %.1fx)", goal);
    }
    std::printf("\n");
}
