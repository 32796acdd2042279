/*
 * Starts the program and checks that the main frame has its top bar, its pages and the label
 * window, and that it opens on the labels page.
 */
#include <gtest/gtest.h>

#include "shell/BasicDocFrame.h"
#include "tests/ProgramFixture.h"
#include "workspace/LabelsPanel.h"

TEST(ProgramStart, BuildsTheMainFrameWithItsPages) {
    BasicDocFrame& frame = StartProgram();
    EXPECT_NE(frame.GetTopBar(), nullptr);
    EXPECT_NE(frame.GetLabelsPage(), nullptr);
    EXPECT_NE(frame.GetEditPage(), nullptr);
    EXPECT_NE(frame.GetPrintPage(), nullptr);
    EXPECT_NE(frame.GetLabelWindow(), nullptr);
    EXPECT_EQ(frame.GetCurrentPage(), static_cast<wxWindow*>(frame.GetLabelsPage()));
}
