#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "app/RegisterFileType.h"
#include "engine/ImageObject.h"
#include "tests/app/FrameTestSupport.h"
#include "widgets/BasicPanel.h"
#include "widgets/BasicSplashScreen.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelsPanel.h"
#include "workspace/PrintPanel.h"

namespace {

using frametest::BoxRecorder;
using frametest::ProgramTest;
using frametest::Pump;
using frametest::TemporaryFolder;
using frametest::WaitUntil;
using frametest::WriteLabelFile;

TEST(CommandLineDocument, OnlyARegularFileIsADocument) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteLabelFile(folder.File("a.vlb")));
    ASSERT_EQ(symlink(folder.File("a.vlb").utf8_str(), folder.File("link.vlb").utf8_str()), 0);
    ASSERT_EQ(symlink(folder.path.utf8_str(), folder.File("folderlink").utf8_str()), 0);
    ASSERT_EQ(mkfifo(folder.File("fifo.vlb").utf8_str(), 0600), 0);
    const struct {
        wxString argument;
        wxString document;  // empty: none
    } cases[] = {
        {folder.File("a.vlb"), folder.File("a.vlb")},
        {folder.File("link.vlb"), folder.File("link.vlb")},
        {folder.path, ""},
        {folder.File("folderlink"), ""},
        {folder.File("fifo.vlb"), ""},  // would block a reader forever
        {"/dev/null", ""},
        {folder.File("missing.vlb"), ""},
        {"", ""},
        {"\"" + folder.File("a.vlb") + "\"", ""},  // quotes belong to shells, not to argv
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(DocumentPathFromArgument(c.argument), c.document);
        wxString document = "unchanged";
        EXPECT_EQ(RegisterFileType(wxArrayString{1, "calvenor"}, document), false);
        wxArrayString arguments;
        arguments.push_back("calvenor");
        arguments.push_back(c.argument);
        EXPECT_EQ(RegisterFileType(arguments, document), !c.document.empty());
        EXPECT_EQ(document, c.document.empty() ? wxString("unchanged") : c.document);
    }
}

TEST(CommandLineDocument, ARelativePathMeansWhatTheUserTyped) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteLabelFile(folder.File("a.vlb")));
    const wxString before = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(folder.path));
    const wxString document = DocumentPathFromArgument("a.vlb");
    wxSetWorkingDirectory(before);
    EXPECT_EQ(document, folder.File("a.vlb"));
}

// Where the user's desktop data cannot be written, the file named on the
// command line still opens: the two have nothing to do with each other here.
TEST(CommandLineDocument, AFailedRegistrationStillOpensTheDocument) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteLabelFile(folder.File("a.vlb")));
    ASSERT_TRUE(WriteLabelFile(folder.File("plain")));
    wxString dataHome;
    wxGetEnv("XDG_DATA_HOME", &dataHome);
    wxSetEnv("XDG_DATA_HOME", folder.File("plain") + "/share");  // below a file: never writable
    wxString document;
    wxArrayString arguments;
    arguments.push_back("calvenor");
    arguments.push_back(folder.File("a.vlb"));
    const bool found = RegisterFileType(arguments, document);
    wxSetEnv("XDG_DATA_HOME", dataHome);
    EXPECT_TRUE(found);
    EXPECT_EQ(document, folder.File("a.vlb"));
}

class CommandLineOpen : public ProgramTest {};

TEST_F(CommandLineOpen, ALabelOpensIntoAFreshDocument) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteLabelFile(folder.File("a.vlb")));
    BoxRecorder boxes;
    frame->OpenNewDocumentFrom(folder.File("a.vlb"));
    ASSERT_EQ(manager->GetDocuments().GetCount(), 1u);
    wxDocument* document = manager->GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetFilename(), folder.File("a.vlb"));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(frame->GetLabelWindow()->GetView(), document->GetFirstView());
    EXPECT_EQ(currentMode, ID_MODE_EDIT);
    // The flag the document raised is no signal for a later open command.
    EXPECT_FALSE(frame->IsDocumentOpened());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(CommandLineOpen, ADamagedLabelIsReportedAndLeavesNoDocument) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteLabelFile(folder.File("damaged.vlb"), 1, "CDLBL_1", 14));
    BoxRecorder boxes;
    frame->OpenNewDocumentFrom(folder.File("damaged.vlb"));
    EXPECT_FALSE(boxes.boxes.empty());
    EXPECT_TRUE(manager->GetDocuments().IsEmpty());
    EXPECT_EQ(frame->GetLabelWindow()->GetView(), nullptr);
    EXPECT_EQ(currentMode, ID_MODE_LABELS);
    EXPECT_FALSE(frame->IsDocumentOpenFailed());
}

// A timer the application owns that is not the open's own, or the open's
// own firing with no path waiting, opens nothing: the label being edited
// stays, and nothing is reported.
TEST_F(CommandLineOpen, AStrayTimerLeavesTheLabelBeingEdited) {
    for (const int id : {int{wxID_ANY}, LabelApp::kOpenTimerId}) {
        SCOPED_TRACE(id);
        LabelDoc* document = NewDocument();
        ASSERT_NE(document, nullptr);
        BoxRecorder boxes;
        // Firing for longer than the open waits for the frame's size.
        wxTimer stray(&wxGetApp(), id);
        stray.Start(5);
        Pump(300);
        stray.Stop();
        ASSERT_EQ(manager->GetDocuments().GetCount(), 1u);
        EXPECT_EQ(manager->GetDocuments().GetFirst()->GetData(), document);
        EXPECT_EQ(frame->GetLabelWindow()->GetView(), document->GetFirstView());
        EXPECT_TRUE(boxes.boxes.empty());
        Reset();
    }
}

// Whether the label on the canvas fits it as a label set up at the canvas's
// present size does: inside the window, as large as the margins let it be
// (20 pixels of width or 10 of height left free), the canvas drawn for that
// size and no resize waiting.
// Starts `program` as it starts on its own with `argument` on its command
// line: no other window on screen while it starts, as when the splash is the
// only one when start-up lets it go.
void StartAlone(LabelApp& program, const wxString& argument) {
    const wxScopedCharBuffer bytes = argument.utf8_str();
    char name[] = "calvenor";
    char* argv[] = {name, const_cast<char*>(bytes.data()), nullptr};
    program.argv.Init(2, argv);
    std::vector<wxWindow*> hidden;
    for (wxWindow* window : wxTopLevelWindows) {
        if (window->IsShown()) {
            window->Hide();
            hidden.push_back(window);
        }
    }
    program.OnInit();
    for (wxWindow* window : hidden) {
        window->Show();
    }
}

// The sizes the label is painted at on the canvas, in the order seen, a
// size repeated in a row counted once.
class PaintedLabelSizes {
public:
    explicit PaintedLabelSizes(LabelWindow& window) : canvas(&window) {
        window.Bind(wxEVT_PAINT, &PaintedLabelSizes::OnPaint, this);
    }
    ~PaintedLabelSizes() {
        if (canvas) {
            canvas->Unbind(wxEVT_PAINT, &PaintedLabelSizes::OnPaint, this);
        }
    }
    PaintedLabelSizes(const PaintedLabelSizes&) = delete;
    PaintedLabelSizes& operator=(const PaintedLabelSizes&) = delete;
    std::vector<wxSize> sizes;

private:
    void OnPaint(wxPaintEvent& event) {
        const wxSize size = canvas->GetCanvasPictureSize();
        if (size.x > 0 && (sizes.empty() || sizes.back() != size)) {
            sizes.push_back(size);
        }
        event.Skip();
    }
    wxWeakRef<LabelWindow> canvas;
};

bool LabelFitsItsCanvas(LabelWindow& canvas) {
    const wxSize client = canvas.GetClientSize();
    const wxSize picture = canvas.GetCanvasPictureSize();
    const wxBitmap* backdrop = canvas.GetBackdrop()->GetFrontBitmap();
    int x = 0;
    int y = 0;
    canvas.GetCanvasOrigin(&x, &y);
    return canvas.IsShownOnScreen() && !canvas.IsResizePending() && backdrop != nullptr &&
           backdrop->IsOk() && backdrop->GetSize() == client && picture.x > 0 && x >= 0 && y >= 0 &&
           x + picture.x <= client.x && y + picture.y <= client.y &&
           (picture.x >= client.x - 20 - 1 || picture.y >= client.y - 10 - 1);
}

// Started with a label file, the program shows the label as File > Open
// shows it: fitted to the canvas at the size it has once the frame has
// settled (under a window manager: framed, its title bar learnt, and
// maximised), and set up once, at that size: a set-up re-samples the whole
// picture. The size is kept from then on: a resize of the frame before any
// edit, and every later label, keep the label's scale.
TEST_F(CommandLineOpen, ALabelFromTheCommandLineFitsTheCanvasAsAnOpenedOneDoes) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteLabelFile(folder.File("a.vlb")));
    frametest::SecondProgramScope scope;
    LabelApp second;
    const wxString path = folder.File("a.vlb");
    BoxRecorder boxes;
    StartAlone(second, path);
    BasicDocFrame* started = second.GetFrame();
    ASSERT_NE(started, nullptr);
    LabelWindow& canvas = *started->GetLabelWindow();
    const PaintedLabelSizes painted(canvas);
    const auto settled = [&] {
        return !second.GetDocManager()->GetDocuments().IsEmpty() && started->IsMaximized() &&
               started->GetSize() == wxGetClientDisplayRect().GetSize() &&
               LabelFitsItsCanvas(canvas);
    };
    EXPECT_TRUE(WaitUntil(settled, 8000))
        << "canvas " << canvas.GetClientSize().x << "x" << canvas.GetClientSize().y << ", label "
        << canvas.GetCanvasPictureSize().x << "x" << canvas.GetCanvasPictureSize().y;
    // Whatever the frame still does after it has settled.
    Pump(300);
    EXPECT_TRUE(settled());
    // Never shown at another size on the way.
    const wxSize first = painted.sizes.empty() ? wxSize() : painted.sizes.front();
    EXPECT_EQ(painted.sizes, std::vector<wxSize>{canvas.GetCanvasPictureSize()})
        << painted.sizes.size() << " sizes, the first " << first.x << "x" << first.y;
    const wxSize fromCommandLine = canvas.GetCanvasPictureSize();
    const wxSize kept = canvas.GetKeptClientSize();

    // File > Open of the same file, once the frame has settled.
    started->OpenLabel(path);
    ASSERT_EQ(second.GetDocManager()->GetDocuments().GetCount(), 1u);
    EXPECT_TRUE(WaitUntil(settled, 5000));
    EXPECT_EQ(canvas.GetCanvasPictureSize(), fromCommandLine);

    // The user makes the frame smaller before editing anything: the label
    // keeps its size, centred on the smaller canvas, and so does the next
    // label opened.
    const wxSize before = canvas.GetClientSize();
    started->Maximize(false);
    started->SetSize(wxRect(wxGetClientDisplayRect().GetTopLeft(), wxSize(1000, 760)));
    const auto resized = [&] {
        return canvas.GetClientSize() != before && canvas.GetClientSize().y < before.y &&
               !canvas.IsResizePending() &&
               canvas.GetBackdrop()->GetFrontBitmap()->GetSize() == canvas.GetClientSize();
    };
    ASSERT_TRUE(WaitUntil(resized, 5000))
        << "canvas " << canvas.GetClientSize().x << "x" << canvas.GetClientSize().y;
    ASSERT_FALSE(commandHistory.CanUndo());
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        EXPECT_EQ(canvas.GetKeptClientSize(), kept);
        EXPECT_EQ(canvas.GetCanvasPictureSize(), fromCommandLine);
        int x = 0;
        int y = 0;
        canvas.GetCanvasOrigin(&x, &y);
        const wxSize client = canvas.GetClientSize();
        EXPECT_NEAR(x, (client.x - fromCommandLine.x) / 2, 1);
        EXPECT_NEAR(y, (client.y - fromCommandLine.y) / 2, 1);
        if (open == 0) {
            started->OpenLabel(path);
            ASSERT_TRUE(WaitUntil(resized, 5000));
        }
    }
    EXPECT_TRUE(boxes.boxes.empty());
    delete started;
    second.OnExit();
}

// The whole start of a program with a document on its command line; a
// second program in this process, so the first keeps its state.
TEST_F(CommandLineOpen, StartUpOpensTheDocumentOnceTheFrameIsShownAtItsSize) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteLabelFile(folder.File("a.vlb")));
    ASSERT_TRUE(WriteLabelFile(folder.File("damaged.vlb"), 1, "CDLBL_1", 14));
    const struct {
        wxString argument;
        bool opens;
        bool reported;
    } cases[] = {
        {folder.File("a.vlb"), true, false},
        {folder.File("damaged.vlb"), false, true},
        {folder.path, false, false},
        {folder.File("missing.vlb"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        {
            frametest::SecondProgramScope scope;
            LabelApp second;
            BoxRecorder boxes;
            StartAlone(second, c.argument);
            BasicDocFrame* started = second.GetFrame();
            ASSERT_NE(started, nullptr);
            // Nothing is opened inside start-up itself.
            EXPECT_TRUE(second.GetDocManager()->GetDocuments().IsEmpty());
            wxSize sizeAtOpen;
            bool opened = false;
            started->Bind(wxEVT_COMMAND_BUTTON_CLICKED, [&](wxCommandEvent& event) {
                if (event.GetId() == ID_MODE_EDIT && sizeAtOpen == wxSize()) {
                    sizeAtOpen = started->GetSize();
                    opened = true;
                }
                event.Skip();
            });
            // A label about to replace the Labels page is not kept waiting
            // for that page to be painted first.
            LabelsPanel* labelsPage = started->GetLabelsPage();
            int labelsPaintsBeforeOpen = 0;
            labelsPage->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
                if (!opened) {
                    ++labelsPaintsBeforeOpen;
                }
                event.Skip();
            });
            // The splash goes as soon as the label has opened: it must not
            // cover the label until the first idle time, which comes only
            // after every paint the Edit page asks for (and deletes it).
            wxWeakRef<wxWindow> splash;
            for (wxWindow* window : wxTopLevelWindows) {
                if (dynamic_cast<BasicSplashScreen*>(window) != nullptr) {
                    splash = window;
                }
            }
            ASSERT_TRUE(splash);
            bool idleAfterOpen = false;
            bool splashShownAtIdleAfterOpen = false;
            second.Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
                if (!idleAfterOpen && !second.GetDocManager()->GetDocuments().IsEmpty()) {
                    idleAfterOpen = true;
                    splashShownAtIdleAfterOpen = splash && splash->IsShown();
                }
                event.Skip();
            });
            // The open waits for the frame's size to settle; a slow machine
            // takes longer.
            if (c.opens || c.reported) {
                WaitUntil(
                    [&] {
                        return !second.GetDocManager()->GetDocuments().IsEmpty() ||
                               !boxes.boxes.empty();
                    },
                    5000);
            }
            // Nothing more may follow: no second document, no second report.
            Pump(200);
            wxList& documents = second.GetDocManager()->GetDocuments();
            ASSERT_EQ(documents.GetCount(), c.opens ? 1u : 0u);
            if (c.opens) {
                EXPECT_EQ(static_cast<wxDocument*>(documents.GetFirst()->GetData())->GetFilename(),
                          c.argument);
                EXPECT_EQ(sizeAtOpen, wxGetClientDisplayRect().GetSize());
            }
            EXPECT_EQ(!boxes.boxes.empty(), c.reported);
            if (c.opens) {
                EXPECT_TRUE(idleAfterOpen);
                EXPECT_FALSE(splashShownAtIdleAfterOpen);
                EXPECT_EQ(labelsPaintsBeforeOpen, 0);
                EXPECT_FALSE(labelsPage->IsShown());
                // Its place was kept: the Print page, which follows the page
                // area while hidden, has the Edit page's size.
                EXPECT_EQ(started->GetPrintPage()->GetSize(), started->GetEditPage()->GetSize());
            } else {
                // Nothing opened: the Labels page is back, filling the page
                // area, and painted.
                EXPECT_EQ(started->GetCurrentPage(), labelsPage);
                EXPECT_TRUE(labelsPage->IsShownOnScreen());
                EXPECT_EQ(labelsPage->GetSize().x, started->GetMainPanel()->GetClientSize().x);
                EXPECT_EQ(labelsPage->GetRect().GetBottom() + 1,
                          started->GetMainPanel()->GetClientSize().y);
                EXPECT_GT(labelsPaintsBeforeOpen, 0);
            }
            delete started;
            second.OnExit();
        }
    }
}

}  // namespace
