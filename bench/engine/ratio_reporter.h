#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The counter, in milliseconds per iteration, by which a benchmark tells the processor time
// its work took on all threads, where the CPU column cannot see it (a child process).
inline constexpr const char* kProcessorTimeCounter = "cpu_ms";

// The console's report, keeping each benchmark's real time per iteration (and its processor
// time counter, when it has one), so that the ratios of benchmarks to their floors can be
// printed at the end. With repetitions the median counts, as the one least moved by other
// work on the machine.
class c_ratioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // "measured / floor = ratio" once both ran, with the goal when one is given, and the
    // ratio of their processor times when both count them.
    void PrintRatio(const std::string& measured, const std::string& floor, double goal = 0) const;

private:
    // Seconds, by the benchmark's function name.
    struct c_times {
        double real = 0;
        double processor = 0;  // 0 without the counter
    };
    c_times Times(const std::string& name) const;

    std::map<std::string, std::vector<c_times>> runTimes;
    std::map<std::string, c_times> medians;  // the median aggregates, when reported
};
