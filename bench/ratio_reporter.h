// A benchmark program's main: the usual table, then each measured benchmark's ratio to its
// reference run in the same process (the median under repetitions, else the one run).
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

// Turns the times of benchmarks run in one process into printed quotients. RunWithRatios hands the
// pairs to a reporter, the library passes it finished runs through ReportRuns, and Finalize
// divides the collected times once the runs are over. The strings are held as bare pointers, so
// they must outlive Finalize, as string literals do.
struct Ratio {
    const char* label;
    const char* measured;
    const char* reference;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            // A single run is stored only while its name has no entry, but a median always
            // overwrites: runs of 10, 14 and 12 store 10, then 12.
            if (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : !realTime_.contains(name))
                realTime_[name] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : ratios_) {
            const auto m = realTime_.find(ratio.measured);
            const auto r = realTime_.find(ratio.reference);
            // A benchmark left out by a filter has no entry, so its pair prints nothing.
            if (m != realTime_.end() && r != realTime_.end() && r->second > 0.0)
                std::printf("%s: %.2f\n", ratio.label, m->second / r->second);
        }
    }

private:
    std::vector<Ratio> ratios_;
    std::map<std::string, double> realTime_;
};

inline int RunWithRatios(int argc, char** argv, std::vector<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
