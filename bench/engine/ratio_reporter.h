#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console's report, keeping each benchmark's real time per iteration, so that the
// ratios of benchmarks to their floors can be printed at the end. With repetitions the
// median counts, as the one least moved by other work on the machine.
class c_ratioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // "measured / floor = ratio" once both ran, with the goal when one is given.
    void PrintRatio(const std::string& measured, const std::string& floor, double goal = 0) const;

private:
    double Time(const std::string& name) const;

    // Seconds, by the benchmark's function name.
    std::map<std::string, std::vector<double>> runTimes;
    std::map<std::string, double> medians;  // the median aggregates, when reported
};
