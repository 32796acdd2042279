#pragma once

// How long each benchmark measures. With CALVENOR_BENCH_ONCE set in the
// environment every benchmark runs one iteration, once: the test run uses it to
// check that every benchmark program still runs through and exits cleanly,
// without spending minutes measuring. Read when the benchmarks are registered,
// before main.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

inline bool RunOnce() {
    static const bool once = std::getenv("CALVENOR_BENCH_ONCE") != nullptr;
    return once;
}

inline benchmark::IterationCount Iterations(benchmark::IterationCount n) {
    return RunOnce() ? 1 : n;
}

inline int Repetitions(int n) {
    return RunOnce() ? 1 : n;
}

// Seconds; one iteration is always run, however short the time.
inline double MinTime(double seconds) {
    return RunOnce() ? 1e-9 : seconds;
}

// A line of /proc/self/status given in KiB ("VmRSS:", "VmHWM:"), in MB; 0
// when the line is missing.
inline double StatusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix(field);
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) {
            return std::atol(line.c_str() + prefix.size()) / 1024.0;
        }
    }
    return 0.0;
}

// The process's peak resident memory so far ("VmHWM:"). Unlike getrusage's,
// which keeps the largest peak any thread ever saw, it starts again from what
// is resident now after RestartPeak, so a benchmark can report its own peak
// rather than one an earlier benchmark or the start-up reached.
inline double PeakMegabytesSinceRestart() {
    return StatusMegabytes("VmHWM:");
}
inline double ResidentMegabytes() {
    return StatusMegabytes("VmRSS:");
}
inline void RestartPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace bench
