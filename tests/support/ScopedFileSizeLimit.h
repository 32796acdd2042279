#pragma once

// Makes the disk look full to this process for the life of the object: writes
// past `bytes` fail with EFBIG instead of raising SIGXFSZ.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        active = ::sigaction(SIGXFSZ, &ignore, &previousAction) == 0 &&
                 ::getrlimit(RLIMIT_FSIZE, &previousLimit) == 0;
        struct rlimit small = previousLimit;
        small.rlim_cur = bytes;
        active = active && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
        EXPECT_TRUE(active) << "cannot limit the file size";
    }
    ~ScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previousLimit);
        ::sigaction(SIGXFSZ, &previousAction, nullptr);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

    bool IsActive() const { return active; }

private:
    struct sigaction previousAction {};
    struct rlimit previousLimit {};
    bool active = false;
};
