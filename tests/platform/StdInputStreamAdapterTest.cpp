/*
 * Checks that platform::StdInputStreamAdapter reports the length, position, read count and
 * end-of-file of a wrapped std::istream. It covers both a seekable string stream and a pipe-like
 * buffer that cannot seek.
 */
#include "platform/StdInputStreamAdapter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

namespace {

// A stream that cannot seek, like a pipe.
class PipeBuffer : public std::streambuf {
public:
    explicit PipeBuffer(std::string text) : text(std::move(text)) {
        // The get area spans the whole owned string, and std::streambuf's default seek refuses
        // every seek, so reads work while length queries fail.
        setg(this->text.data(), this->text.data(), this->text.data() + this->text.size());
    }

private:
    std::string text;
};

TEST(StdInputStreamAdapter, KnowsTheLengthAndPositionOfASeekableStream) {
    std::istringstream source("0123456789");
    // Three characters are consumed before wrapping. The expected length is still the whole stream
    // (10), reading starts at offset 3, and four bytes give "3456" and leave the position at 7.
    source.ignore(3);
    platform::StdInputStreamAdapter in(source);
    EXPECT_EQ(in.GetLength(), 10);
    EXPECT_EQ(in.TellI(), 3);
    char buffer[4] = {};
    in.Read(buffer, 4);
    EXPECT_EQ(in.LastRead(), 4u);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    EXPECT_EQ(in.TellI(), 7);
}

TEST(StdInputStreamAdapter, ShortReadAtTheEndIsEndOfFileNotAnError) {
    std::istringstream source("abc");
    platform::StdInputStreamAdapter in(source);
    char buffer[8] = {};
    in.Read(buffer, 8);
    EXPECT_EQ(in.LastRead(), 3u);
    EXPECT_EQ(in.GetLastError(), wxSTREAM_EOF);
}

TEST(StdInputStreamAdapter, UnseekableStreamHasNoLengthButReads) {
    PipeBuffer pipe("pipe data");
    std::istream source(&pipe);
    platform::StdInputStreamAdapter in(source);
    EXPECT_EQ(in.GetLength(), wxInvalidOffset);
    // The failed length probe must leave the source good, or the read below would get nothing.
    EXPECT_TRUE(source.good());
    char buffer[4] = {};
    in.Read(buffer, 4);
    EXPECT_EQ(in.LastRead(), 4u);
    EXPECT_EQ(std::string(buffer, 4), "pipe");
}

}  // namespace
