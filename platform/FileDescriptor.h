/*
 * Wraps a C-library file descriptor in a move-only owner: a move hands the descriptor over and
 * leaves -1 behind, and Reset or destruction closes it once.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace platform {

// Owns an open file descriptor of the C library and closes it when it goes.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept
        : descriptor(std::exchange(other.descriptor, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            // Closes any descriptor already held before taking the other's, so the old one is not
            // leaked.
            Reset();
            descriptor = std::exchange(other.descriptor, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Reset(); }

    bool IsOpen() const { return descriptor >= 0; }
    int Get() const { return descriptor; }
    void Reset() {
        if (descriptor >= 0) {
            ::close(descriptor);
            descriptor = -1;
        }
    }

private:
    // -1 means nothing is owned, and any negative value counts as closed.
    int descriptor = -1;
};

}  // namespace platform
