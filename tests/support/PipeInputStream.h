#pragma once

// An input stream over bytes that, like a pipe, cannot tell its length, and
// records the largest single read it was asked for.

#include <wx/stream.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

class PipeInputStream : public wxInputStream {
public:
    explicit PipeInputStream(std::vector<unsigned char> bytes) : data(std::move(bytes)) {}

    std::size_t largestRequest = 0;

protected:
    size_t OnSysRead(void* buffer, size_t size) override {
        largestRequest = std::max(largestRequest, size);
        const std::size_t n = std::min(size, data.size() - at);
        std::memcpy(buffer, data.data() + at, n);
        at += n;
        if (n < size) {
            m_lasterror = wxSTREAM_EOF;
        }
        return n;
    }

private:
    std::vector<unsigned char> data;
    std::size_t at = 0;
};
