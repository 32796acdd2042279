#pragma once

// The process's resident memory as the kernel counts it, and the most of it
// a piece of work takes: decoders are judged by what they really hold, their
// libraries' buffers included.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace testsupport {

// A field of /proc/self/status ("VmRSS:", "VmHWM:"), in KiB.
inline long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atol(line.c_str() + std::strlen(field));
        }
    }
    return 0;
}

// The most resident memory the process gains while `run` runs, in KiB.
inline long PeakGrowthKiB(const std::function<void()>& run) {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
    const long before = StatusKiB("VmRSS:");
    run();
    return StatusKiB("VmHWM:") - before;
}

}  // namespace testsupport
