#include "engine/ResourceBitmapLoader.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include "support/TestResources.h"

namespace {

// Counts what reaches the log, so a test can see that nothing did.
class CountingLog : public wxLog {
public:
    int messages = 0;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString&) override { ++messages; }
};

class ResourceBitmapLoader : public testing::Test {
protected:
    void SetUp() override {
        testresources::RegisterWithXmlResources();
        previous = wxLog::SetActiveTarget(&log);
    }
    void TearDown() override { wxLog::SetActiveTarget(previous); }

    CountingLog log;
    wxLog* previous = nullptr;
};

}  // namespace

TEST_F(ResourceBitmapLoader, LoadsNamedPicturesBothWays) {
    const wxBitmap red = LoadResourceBitmap("IDR_TESTRED");
    ASSERT_TRUE(red.IsOk());
    EXPECT_EQ(red.GetSize(), wxSize(8, 6));
    const auto image = LoadResourceImage("IDR_TESTBLUE");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSize(), wxSize(5, 9));
    EXPECT_EQ(image->GetBlue(4, 8), 255);
    EXPECT_EQ(image->GetRed(0, 0), 1);  // the marker pixel
}

// A missing name is an ordinary answer: an invalid result, no error message
// (which the GUI would show as a dialog), and the lock is free afterwards.
TEST_F(ResourceBitmapLoader, MissingNamesGiveNothingQuietly) {
    EXPECT_FALSE(LoadResourceBitmap("IDR_NOSUCHPICTURE").IsOk());
    EXPECT_EQ(LoadResourceImage("IDR_NOSUCHPICTURE"), nullptr);
    wxLog::FlushActive();
    EXPECT_EQ(log.messages, 0);
    EXPECT_TRUE(LoadResourceBitmap("IDR_TESTRED").IsOk());
    EXPECT_NE(LoadResourceImage("IDR_TESTRED"), nullptr);
}
