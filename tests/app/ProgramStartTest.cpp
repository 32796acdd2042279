#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "engine/LabelDocumentHost.h"
#include "platform/ProgramPath.h"
#include "platform/ToolkitStart.h"
#include "tests/app/FrameTestSupport.h"
#include "tests/support/EventPump.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ServerView.h"
#include "tests/support/ToolkitWarnings.h"
#include "widgets/BasicPanel.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelsPanel.h"
#include "workspace/PrintPanel.h"
#include "workspace/TopBarPanel.h"

using frametest::Pump;
using frametest::WaitUntil;

TEST(ProgramStart, BuildsTheMainFrameWithItsPages) {
    BasicDocFrame& frame = StartProgram();
    EXPECT_NE(frame.GetTopBar(), nullptr);
    EXPECT_NE(frame.GetLabelsPage(), nullptr);
    EXPECT_NE(frame.GetEditPage(), nullptr);
    EXPECT_NE(frame.GetPrintPage(), nullptr);
    EXPECT_NE(frame.GetLabelWindow(), nullptr);
    EXPECT_EQ(frame.GetLabelWindow(), frame.GetEditPage()->GetLabelWindow());
    EXPECT_EQ(frame.GetCurrentPage(), static_cast<wxWindow*>(frame.GetLabelsPage()));
    EXPECT_EQ(currentMode, ID_MODE_LABELS);
    EXPECT_TRUE(frame.GetLabelsPage()->IsShown());
    EXPECT_FALSE(frame.GetEditPage()->IsShown());
    EXPECT_FALSE(frame.GetPrintPage()->IsShown());
    EXPECT_EQ(wxGetApp().GetTopWindow(), &frame);
    EXPECT_EQ(LabelDocumentHost::Get(), &frame);
    EXPECT_EQ(wxGetApp().GetDocManager()->GetMaxDocsOpen(), 2);
}

// Loading an OpenGL driver only to choose visuals cost a third of a second of
// every start on a software driver; nothing in the program draws with GL.
TEST(ProgramStart, LoadsNoOpenGlDriver) {
    // Drawn at least once: a driver would be loaded by then.
    ASSERT_TRUE(testsupport::Repainted(StartProgram())) << "the frame was not painted";
    std::ifstream maps("/proc/self/maps");
    ASSERT_TRUE(maps.is_open());
    std::string line;
    while (std::getline(maps, line)) {
        EXPECT_EQ(line.find("/dri/"), std::string::npos) << line;
        EXPECT_EQ(line.find("libGLX_mesa"), std::string::npos) << line;
    }
}

TEST(ProgramStart, ShowsTheFrameMaximisedOverTheDisplayWithTitleAndSkinColour) {
    BasicDocFrame& frame = StartProgram();
    EXPECT_TRUE(
        WaitUntil([&] { return frame.GetSize() == wxGetClientDisplayRect().GetSize(); }, 5000));
    EXPECT_TRUE(frame.IsShown());
    // Under a window manager the frame is maximised once it has appeared.
    EXPECT_TRUE(WaitUntil([&] { return frame.IsMaximized(); }, 5000));
    EXPECT_FALSE(frame.IsFullScreen());  // full screen would drop the menu bar
    // No window manager here: the frame was sized to the display's work area.
    EXPECT_EQ(frame.GetSize(), wxGetClientDisplayRect().GetSize());
    EXPECT_TRUE(frame.GetTitle().StartsWith("Calvenor V2.5")) << frame.GetTitle();
    EXPECT_EQ(frame.GetBackgroundColour(), wxColour(208, 218, 228));
    EXPECT_EQ(frame.GetMainPanel()->GetBackgroundColour(), wxColour(208, 218, 228));
    EXPECT_EQ(frame.GetIcons().GetIconCount(), 3u);
    // Recolouring the frame recolours the main panel and always reports success.
    EXPECT_TRUE(frame.SetBackgroundColour(wxColour(10, 20, 30)));
    EXPECT_EQ(frame.GetMainPanel()->GetBackgroundColour(), wxColour(10, 20, 30));
    EXPECT_TRUE(frame.SetBackgroundColour(wxColour(208, 218, 228)));
    EXPECT_EQ(frame.GetMainPanel()->GetBackgroundColour(), wxColour(208, 218, 228));
}

TEST(ProgramStart, StacksTheBandTheTopBarAndThePageOverTheClientArea) {
    BasicDocFrame& frame = StartProgram();
    EXPECT_TRUE(
        WaitUntil([&] { return frame.GetMainPanel()->GetSize() == frame.GetClientSize(); }, 5000));
    const wxSize client = frame.GetClientSize();
    EXPECT_EQ(frame.GetMainPanel()->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(frame.GetMainPanel()->GetSize(), client);
    EXPECT_EQ(frame.GetTopBar()->GetRect(), wxRect(0, 24, client.x, 120));
    EXPECT_EQ(frame.GetCurrentPage()->GetRect(), wxRect(0, 144, client.x, client.y - 144));
    // The client area never gets smaller than 800 x 600.
    const wxSize minimum = frame.GetMinClientSize();
    EXPECT_GE(minimum.x, 800);
    EXPECT_GE(minimum.y, 600);
}

// Under a window manager a new frame appears only once the manager has told
// the size of its decorations, and GTK complains (a critical, fatal in the
// tests) when the frame is laid out on the way at a size its menu bar does
// not fit. A second program in this process starts as the first did; it must
// reach its Labels page on screen, maximised, without a complaint.
TEST(ProgramStart, ReachesTheLabelsPageWithoutAToolkitComplaint) {
    StartProgram();
    testsupport::ToolkitWarnings complaints;
    {
        frametest::SecondProgramScope scope;
        LabelApp second;
        second.OnInit();
        BasicDocFrame* frame = second.GetFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(WaitUntil(
            [&] {
                return frame->IsShownOnScreen() && frame->IsMaximized() &&
                       frame->GetLabelsPage()->IsShownOnScreen() &&
                       frame->GetSize() == wxGetClientDisplayRect().GetSize();
            },
            5000));
        EXPECT_TRUE(testsupport::Repainted(*frame->GetLabelsPage()));
        EXPECT_EQ(frame->GetCurrentPage(), static_cast<wxWindow*>(frame->GetLabelsPage()));
        delete frame;
        second.OnExit();
    }
    Pump(20);
    for (const std::string& complaint : complaints.Messages()) {
        ADD_FAILURE() << complaint;
    }
}

// Un-maximised, the frame stands whole on the work area and centred on it,
// as the X server shows it, title bar included, in every session: where a
// window manager keeps the place to restore, the program asked for it
// before maximising; one the manager chose at the toolkit's first stand-in
// size put the frame's corner at the screen's centre. Without a manager
// nobody un-maximises it, and it keeps the work area.
TEST(ProgramStart, UnMaximisedTheFrameStandsWholeAndCentredOnTheWorkArea) {
    StartProgram();
    const wxRect area = wxGetClientDisplayRect();
    for (int session = 0; session < 3; ++session) {
        SCOPED_TRACE(session);
        {
            frametest::SecondProgramScope scope;
            LabelApp second;
            second.OnInit();
            BasicDocFrame* frame = second.GetFrame();
            ASSERT_NE(frame, nullptr);
            ASSERT_TRUE(WaitUntil(
                [&] {
                    return frame->HasSettled() && frame->IsMaximized() &&
                           testsupport::LaidOutAsShown(*frame) &&
                           testsupport::ServerFramedRect(*frame) == area;
                },
                5000))
                << testsupport::PointerReport();
            frame->Maximize(false);
            wxRect shown;
            const bool restored = WaitUntil(
                [&] {
                    shown = testsupport::ServerFramedRect(*frame);
                    return testsupport::LaidOutAsShown(*frame) && !shown.IsEmpty() &&
                           (!platform::HasWindowManager() ||
                            (!frame->IsMaximized() && shown != area));
                },
                5000);
            EXPECT_TRUE(restored) << testsupport::PointerReport();
            EXPECT_TRUE(area.Contains(shown))
                << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height;
            EXPECT_NEAR(shown.x + shown.width / 2, area.x + area.width / 2, 3);
            EXPECT_NEAR(shown.y + shown.height / 2, area.y + area.height / 2, 3);
            if (platform::HasWindowManager()) {
                // The smallest frame; the manager may round it up a little.
                const wxSize client = frame->GetClientSize();
                EXPECT_GE(client.x, 800);
                EXPECT_GE(client.y, 600);
                EXPECT_LE(client.x, 810);
                EXPECT_LE(client.y, 610);
            }
            delete frame;
            second.OnExit();
        }
        Pump(20);
    }
}

TEST(ProgramStart, BuildsSixMenusWithTheirItems) {
    BasicDocFrame& frame = StartProgram();
    // Under a window manager the menu bar comes when the frame has appeared.
    ASSERT_TRUE(WaitUntil([&] { return frame.GetMenuBar() != nullptr; }, 5000));
    wxMenuBar* bar = frame.GetMenuBar();
    const struct {
        const char* title;
        std::vector<int> ids;  // wxID_SEPARATOR for a separator
    } menus[] = {
        {"&File",
         {ID_MODE_LABELS, wxID_SEPARATOR, ID_OPEN_LABEL, wxID_SAVE, wxID_SAVEAS, wxID_SEPARATOR,
          wxID_EXIT}},
        {"&Edit", {ID_UNDO, ID_REDO, wxID_SEPARATOR, ID_COPY, ID_CUT, ID_PASTE}},
        {"&Objects",
         {ID_TOOL_BACKGROUND, ID_BACKGROUND_FROM_FILE, wxID_SEPARATOR, ID_TOOL_IMAGE,
          ID_PICTURE_FROM_FILE, wxID_SEPARATOR, ID_TOOL_TEXT}},
        {"&Tools",
         {ID_TO_TOP, ID_TO_BOTTOM, ID_FORWARD, ID_BACKWARD, wxID_SEPARATOR, ID_FLIP_VERTICAL,
          ID_FLIP_HORIZONTAL, wxID_SEPARATOR, ID_TURN_LEFT, ID_TURN_RIGHT}},
        {"&Print", {ID_TEST_PRINT, ID_PREVIEW, ID_PRINT}},
        // No web item: the string table has no entry 4.
        {"&Help", {ID_HELP, wxID_SEPARATOR, ID_ABOUT}},
    };
    ASSERT_EQ(bar->GetMenuCount(), 6u);
    for (size_t m = 0; m < 6; ++m) {
        SCOPED_TRACE(menus[m].title);
        EXPECT_EQ(bar->GetMenuLabel(m), menus[m].title);
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        ASSERT_EQ(items.size(), menus[m].ids.size());
        size_t i = 0;
        for (const wxMenuItem* item : items) {
            if (menus[m].ids[i] == wxID_SEPARATOR) {
                EXPECT_TRUE(item->IsSeparator()) << i;
            } else {
                EXPECT_EQ(item->GetId(), menus[m].ids[i]) << i;
            }
            ++i;
        }
    }
    EXPECT_EQ(bar->FindItem(wxID_EXIT)->GetHelp(), "Exit from Calvenor");
    EXPECT_EQ(bar->FindItem(ID_UNDO)->GetItemLabel(), "&Undo\tCtrl+Z");
    EXPECT_EQ(bar->FindItem(ID_HELP)->GetItemLabel(), "&Help\tF1");
    EXPECT_EQ(bar->FindItem(ID_ABOUT)->GetItemLabel(), "&About Calvenor...");
    EXPECT_EQ(bar->FindItem(ID_WEB_SITE), nullptr);
}

// A second program in the same process: its frame and application object
// are taken apart, which the program's own frame never is during a run.
TEST(ProgramStart, ADestroyedFrameLeavesNoHostAndNoKeyTarget) {
    StartProgram();
    {
        frametest::SecondProgramScope scope;
        LabelApp second;
        wxKeyEvent early(wxEVT_KEY_DOWN);
        early.m_keyCode = WXK_LEFT;
        second.OnKeyDown(early);  // no frame yet: skipped, nothing touched
        EXPECT_TRUE(early.GetSkipped());

        second.OnInit();
        BasicDocFrame* frame = second.GetFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(LabelDocumentHost::Get(), frame);
        int destroyed = 0;
        wxWindow* parts[] = {frame->GetMainPanel(), frame->GetTopBar(), frame->GetLabelsPage(),
                             frame->GetEditPage(), frame->GetPrintPage()};
        for (wxWindow* part : parts) {
            part->Bind(wxEVT_DESTROY, [&destroyed, part](wxWindowDestroyEvent& event) {
                if (event.GetWindow() == part) {
                    ++destroyed;
                }
                event.Skip();
            });
        }
        delete frame;
        EXPECT_EQ(destroyed, 5);
        EXPECT_EQ(second.GetFrame(), nullptr);
        EXPECT_EQ(LabelDocumentHost::Get(), nullptr);

        wxKeyEvent late(wxEVT_KEY_UP);
        late.m_keyCode = WXK_DELETE;
        second.OnKeyUp(late);  // frame gone: skipped, nothing touched
        EXPECT_TRUE(late.GetSkipped());
        second.OnExit();
    }
    Pump(20);
}

// A library check that fails during a test fails that test, also after a
// test made an application object of its own: what the program does with
// such a check (writes it to its error output) is chosen by its entry
// point, not by the application object.
TEST(ProgramStart, ASecondApplicationObjectLeavesLibraryChecksFailingTheTest) {
    StartProgram();
    {
        frametest::SecondProgramScope scope;
        LabelApp second;
    }
    EXPECT_NONFATAL_FAILURE(wxImage().GetWidth(), "invalid image");
}

TEST(ProgramStart, RegistersTheLabelFileTypeForTheUser) {
    StartProgram();
    wxString dataHome;
    ASSERT_TRUE(wxGetEnv("XDG_DATA_HOME", &dataHome));  // the run's own folder
    EXPECT_TRUE(wxFileName::FileExists(dataHome + "/mime/packages/calvenor.xml"));
    wxFFile file(dataHome + "/applications/calvenor.desktop", "rb");
    ASSERT_TRUE(file.IsOpened());
    wxString entry;
    file.ReadAll(&entry, wxConvUTF8);
    EXPECT_NE(entry.find("\nExec=" + platform::GetProgramPath() + " %f\n"), wxString::npos)
        << entry;
}
