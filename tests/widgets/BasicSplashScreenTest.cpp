// The splash frame on a real display: shaped, centred, painted at once, and
// closed by the user or its timer.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/ResourceBitmapLoader.h"
#include "platform/ToolkitStart.h"
#include "resources/ResourceBundle.h"
#include "tests/support/EventPump.h"
#include "tests/support/HandledInput.h"
#include "tests/support/ScreenCapture.h"
#include "tests/support/ServerView.h"
#include "widgets/BasicPanel.h"
#include "widgets/BasicSplashScreen.h"

namespace {

// Pumped with the idle handlers too: they destroy closed frames.
using testsupport::MovePointer;
using testsupport::Pump;
using testsupport::WaitUntil;

const wxColour kBehind(240, 20, 200);
const wxColour kPicture(20, 90, 160);

// What the screen shows at a point, read from the X server.
using testsupport::ScreenPixel;

::testing::AssertionResult Near(const wxColour& a, const wxColour& b) {
    return testsupport::NearColour(a, b, 10);
}

// 200 x 100, its 20 x 20 corners transparent (an alpha channel, as a PNG has it).
wxBitmap RoundedPicture() {
    wxImage image(200, 100);
    image.SetRGB(wxRect(0, 0, 200, 100), kPicture.Red(), kPicture.Green(), kPicture.Blue());
    image.InitAlpha();
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            const bool corner = (x < 20 || x >= 180) && (y < 20 || y >= 80);
            image.SetAlpha(x, y, corner ? 0 : 255);
        }
    }
    return wxBitmap(image);
}

// A backdrop over nearly all the screen, so that what shows through the
// splash is known. Not all of it: a window manager takes a borderless window
// that fills the screen for a full-screen one, and stacks that over every
// other, the splash too, while it or no window has the keyboard; the splash
// came up hidden whenever the manager gave it the keyboard late.
class BasicSplashScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        const wxRect area = wxDisplay(0u).GetGeometry().Deflate(1);
        backdrop = new wxFrame(nullptr, wxID_ANY, "behind", area.GetPosition(), area.GetSize(),
                               wxNO_BORDER);
        auto* panel = new BasicPanel(backdrop, wxID_ANY);
        panel->SetBackgroundColour(kBehind);
        backdrop->Show();
        ASSERT_TRUE(WaitUntil([&] { return Near(ScreenPixel(ScreenCentre()), kBehind); }))
            << "the backdrop is not on the screen";
    }
    void TearDown() override {
        if (splash) {
            splash->Destroy();
        }
        const wxWeakRef<wxFrame> behind(backdrop);
        backdrop->Destroy();
        EXPECT_TRUE(WaitUntil([&] { return !splash && !behind; })) << "a frame was not destroyed";
    }
    // Whether the splash shows its picture in the middle of the screen.
    bool SplashShown() const { return Near(ScreenPixel(ScreenCentre()), kPicture); }
    BasicSplashScreen* Open(long splashStyle, int milliseconds,
                            long style = wxNO_BORDER | wxSTAY_ON_TOP | wxFRAME_SHAPED,
                            const wxBitmap& picture = RoundedPicture()) {
        auto* frame = new BasicSplashScreen(picture, splashStyle, milliseconds, nullptr, wxID_ANY,
                                            wxDefaultPosition, wxDefaultSize, style);
        splash = frame;
        return frame;
    }
    wxPoint ScreenCentre() const {
        const wxRect screen = wxDisplay(0u).GetGeometry();
        return wxPoint(screen.x + screen.width / 2, screen.y + screen.height / 2);
    }

    wxFrame* backdrop = nullptr;
    wxWeakRef<BasicSplashScreen> splash;
    wxUIActionSimulator sim;
};

// Why the picture is not on the screen: how long the constructor took, what
// it knew of the display then, and how the server has the windows now.
std::string Report(const BasicSplashScreen& frame, long constructedMilliseconds) {
    const auto* picture = dynamic_cast<const BasicSplashWindow*>(frame.GetChildren().front());
    std::ostringstream out;
    out << "constructed in " << constructedMilliseconds << " ms, the picture "
        << (picture != nullptr && picture->PaintedOnScreen() ? "painted" : "not painted")
        << " on the screen, the display "
        << (platform::DisplayShows(frame) ? "shows" : "does not show") << " the frame; "
        << testsupport::PointerReport();
    return out.str();
}

}  // namespace

TEST_F(BasicSplashScreenTest, CentredShapedAndPaintedBeforeTheConstructorReturns) {
    const wxStopWatch constructing;
    BasicSplashScreen* frame = Open(wxSPLASH_CENTRE_ON_SCREEN, 0);
    const long constructed = constructing.Time();
    // No event handling between construction and these looks.
    const wxRect screen = wxDisplay(0u).GetGeometry();
    EXPECT_EQ(frame->GetClientSize(), wxSize(200, 100));
    EXPECT_EQ(frame->GetPosition(),
              wxPoint(screen.x + (screen.width - 200) / 2, screen.y + (screen.height - 100) / 2));
    const wxPoint origin = frame->GetPosition();
    EXPECT_TRUE(Near(ScreenPixel(origin + wxPoint(100, 50)), kPicture))
        << Report(*frame, constructed);
    EXPECT_TRUE(Near(ScreenPixel(origin + wxPoint(25, 5)), kPicture));
    EXPECT_TRUE(Near(ScreenPixel(origin + wxPoint(5, 5)), kBehind)) << "shaped corner";
    EXPECT_TRUE(Near(ScreenPixel(origin + wxPoint(195, 95)), kBehind)) << "shaped corner";
    EXPECT_TRUE(frame->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(frame->GetIcon().IsOk());
    EXPECT_FALSE(frame->IsTimerRunning());

    // Without a time-out it stays, however long it waits.
    Pump(400, true);
    EXPECT_TRUE(splash);
}

TEST_F(BasicSplashScreenTest, UnshapedStyleGivesARectangle) {
    BasicSplashScreen* frame = Open(wxSPLASH_CENTRE_ON_SCREEN, 0, wxNO_BORDER | wxSTAY_ON_TOP);
    const wxPoint origin = frame->GetPosition();
    EXPECT_TRUE(WaitUntil([&] {
        return Near(ScreenPixel(origin + wxPoint(100, 50)), kPicture) &&
               !Near(ScreenPixel(origin + wxPoint(5, 5)), kBehind);
    }));
    EXPECT_TRUE(Near(ScreenPixel(origin + wxPoint(100, 50)), kPicture));
    EXPECT_FALSE(Near(ScreenPixel(origin + wxPoint(5, 5)), kBehind));
}

TEST_F(BasicSplashScreenTest, LeftOrRightPressClosesOtherPointerEventsDoNot) {
    struct Case {
        const char* what;
        int button;
        bool closes;
    };
    const Case cases[] = {
        {"middle press", wxMOUSE_BTN_MIDDLE, false},
        {"left press", wxMOUSE_BTN_LEFT, true},
        {"right press", wxMOUSE_BTN_RIGHT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(wxSPLASH_CENTRE_ON_SCREEN, 0);
        ASSERT_TRUE(WaitUntil([&] { return SplashShown(); })) << "the splash is not shown";
        ASSERT_TRUE(MovePointer(sim, ScreenCentre() + wxPoint(-30, 10)));
        ASSERT_TRUE(MovePointer(sim, ScreenCentre()));
        EXPECT_TRUE(splash) << "motion, enter and leave do nothing";
        const wxEventType release = c.button == wxMOUSE_BTN_LEFT    ? wxEVT_LEFT_UP
                                    : c.button == wxMOUSE_BTN_RIGHT ? wxEVT_RIGHT_UP
                                                                    : wxEVT_MIDDLE_UP;
        const testsupport::EventSeen released(release);
        sim.MouseDown(c.button);
        sim.MouseUp(c.button);
        if (c.closes) {
            EXPECT_TRUE(WaitUntil([&] { return !splash; })) << "the press did not close it";
        } else {
            ASSERT_TRUE(WaitUntil([&] { return released.Count() > 0; })) << "no release came";
            // A closed frame is hidden at once and destroyed when the program is idle.
            EXPECT_TRUE(splash && splash->IsShown()) << "the press closed it";
        }
        if (splash) {
            splash->Destroy();
            ASSERT_TRUE(WaitUntil([&] { return !splash; }));
        }
    }
}

TEST_F(BasicSplashScreenTest, TypedKeyCloses) {
    Open(wxSPLASH_CENTRE_ON_SCREEN, 0);
    ASSERT_TRUE(WaitUntil([&] { return SplashShown(); })) << "the splash is not shown";
    sim.Char('x');
    EXPECT_TRUE(WaitUntil([&] { return !splash; })) << "the key did not close it";
}

TEST_F(BasicSplashScreenTest, ClosesItselfOnItsTimerOnlyWithTheTimeOutStyle) {
    BasicSplashScreen* frame = Open(wxSPLASH_CENTRE_ON_SCREEN, 300);
    EXPECT_FALSE(frame->IsTimerRunning());
    Pump(600, true);
    EXPECT_TRUE(splash);
    splash->Destroy();
    ASSERT_TRUE(WaitUntil([&] { return !splash; }));

    int timerId = 0;
    frame = Open(wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 300);
    frame->Bind(wxEVT_TIMER, [&](wxTimerEvent& event) {
        timerId = event.GetId();
        event.Skip();
    });
    EXPECT_TRUE(frame->IsTimerRunning());
    Pump(100, true);
    EXPECT_TRUE(splash) << "not before its time";
    EXPECT_TRUE(WaitUntil([&] { return !splash; }, 5000)) << "its timer did not close it";
    EXPECT_EQ(timerId, 9999);
}

TEST_F(BasicSplashScreenTest, TheProgramsSplashPictureShapesTheFrame) {
    wxXmlResource::Get()->InitAllHandlers();
    InitResourcesXrc();
    const wxBitmap picture = LoadResourceBitmap("IDR_SPLASHIMG");
    ASSERT_TRUE(picture.IsOk());
    BasicSplashScreen* frame =
        Open(wxSPLASH_CENTRE_ON_SCREEN, 0, wxNO_BORDER | wxSTAY_ON_TOP | wxFRAME_SHAPED, picture);
    EXPECT_EQ(frame->GetClientSize(), picture.GetSize());
    // A window manager places the frame after the constructor has returned,
    // and only then does the frame know where it is.
    const wxPoint middle(picture.GetWidth() / 2, picture.GetHeight() / 2);
    EXPECT_TRUE(
        WaitUntil([&] { return !Near(ScreenPixel(frame->GetPosition() + middle), kBehind); }, 5000))
        << "the picture is not on the screen";
    const wxPoint origin = frame->GetPosition();
    EXPECT_TRUE(Near(ScreenPixel(origin), kBehind)) << "rounded corner";
    EXPECT_FALSE(Near(ScreenPixel(origin + middle), kBehind));
    // For a person to look at, when CALVENOR_KEEP_SCREENSHOTS names a folder.
    wxString folder;
    if (wxGetEnv("CALVENOR_KEEP_SCREENSHOTS", &folder) && !folder.empty()) {
        const wxRect area(origin - wxPoint(20, 20), picture.GetSize() + wxSize(40, 40));
        const wxString command =
            wxString::Format("/usr/bin/import -window root -crop %dx%d+%d+%d %s/splash.png",
                             area.width, area.height, area.x, area.y, folder);
        EXPECT_EQ(std::system(command.utf8_str()), 0);
    }
}

TEST(BasicSplashScreenClass, CanBeCreatedByNameWithoutAWindow) {
    wxObject* object = wxCreateDynamicObject("BasicSplashScreen");
    ASSERT_NE(object, nullptr);
    auto* frame = wxDynamicCast(object, BasicSplashScreen);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsKindOf(wxCLASSINFO(wxFrame)));
    EXPECT_EQ(frame->GetHandle(), nullptr);
    EXPECT_FALSE(frame->IsTimerRunning());
    delete frame;
}
