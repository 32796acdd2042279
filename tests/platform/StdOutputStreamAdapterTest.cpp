/*
 * Checks that platform::StdOutputStreamAdapter writes bytes through to a wrapped std::ostream, and
 * reports a refused write as a write error with nothing counted.
 */
#include "platform/StdOutputStreamAdapter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(StdOutputStreamAdapter, WritesThrough) {
    std::ostringstream target;
    platform::StdOutputStreamAdapter out(target);
    out.Write("label", 5);
    EXPECT_EQ(out.LastWrite(), 5u);
    EXPECT_TRUE(out.IsOk());
    EXPECT_EQ(target.str(), "label");
}

TEST(StdOutputStreamAdapter, RefusedWriteIsAWriteError) {
    std::ostringstream target;
    // With badbit set beforehand, the stream refuses every insertion.
    target.setstate(std::ios::badbit);
    platform::StdOutputStreamAdapter out(target);
    out.Write("label", 5);
    EXPECT_EQ(out.LastWrite(), 0u);
    EXPECT_EQ(out.GetLastError(), wxSTREAM_WRITE_ERROR);
}

}  // namespace
