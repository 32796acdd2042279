#pragma once

// How long each benchmark measures. With CALVENOR_BENCH_ONCE set in the
// environment every benchmark runs one iteration, once: the test run uses it to
// check that every benchmark program still runs through and exits cleanly,
// without spending minutes measuring. Read when the benchmarks are registered,
// before main.

#include <benchmark/benchmark.h>

#include <cstdlib>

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

}  // namespace bench
