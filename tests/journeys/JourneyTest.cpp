// The whole program as a user meets it: five journeys through the real
// program, driven by pointer and keys, checked by what the user would see:
// the label, the files and the screen. They run in this file's order; the
// last one ends the program.
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/StringTable.h"
#include "tests/journeys/JourneySupport.h"
#include "tests/support/PreviewFrame.h"
#include "tests/support/PrintDialogButtons.h"
#include "tests/support/PrintQueue.h"
#include "widgets/BasicPanel.h"
#include "workspace/PrintPanel.h"
#include "workspace/PrintViewWindow.h"
#include "workspace/TextFormatToolBar.h"

namespace {

using namespace journey;

wxString WritePicture(const wxString& path, int width, int height) {
    wxImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetRGB(x, y, static_cast<unsigned char>(x * 255 / width),
                         static_cast<unsigned char>(y * 255 / height), 40);
        }
    }
    EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
    return path;
}

// The pictures of the memory measurement: CALVENOR_JOURNEY_BIG=1 makes the
// background 3000 x 2000 and the file pictures 2000 x 1500.
bool BigPictures() {
    wxString value;
    return wxGetEnv("CALVENOR_JOURNEY_BIG", &value) && value == "1";
}

class Journeys : public Journey {};

TEST_F(Journeys, OneMakeDecorateUndoRedoSaveAndOpenAgain) {
    frametest::TemporaryFolder folder;
    // Each label type with one of its templates; the CD label comes last and
    // is the one decorated.
    const int kinds[][2] = {{2, 1}, {3, 0}, {4, 1}, {5, 0}, {6, 3}, {1, 1}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind[0]);
        NewLabelByPointer(kind[0], kind[1]);
        ASSERT_NE(Current(), nullptr) << "no label after the template dialog";
        EXPECT_EQ(CurrentLabel().GetType(), kind[0]);
        ASSERT_NE(CurrentLabel().GetForm(), nullptr);
        EXPECT_TRUE(
            CurrentLabel().GetForm()->GetName().EndsWith(wxString::Format("_%d", kind[1] + 1)))
            << CurrentLabel().GetForm()->GetName();
        EXPECT_EQ(currentMode, ID_MODE_EDIT) << "a new label opens the Edit page";
    }
    ASSERT_EQ(CurrentLabel().GetType(), 1);
    Screenshot("j1-new-cd-label");

    // A background from the gallery, a clip-art picture, a picture file.
    ClickTool(ID_TOOL_BACKGROUND);
    if (BigPictures()) {
        user.chosenFile = WritePicture(folder.File("background.png"), 3000, 2000);
        EditPanel::FileChooser previous = EditPanel::SetFileChooser([&](wxWindow*, wxString* path) {
            *path = user.chosenFile;
            return true;
        });
        Click(EditChild(ID_INSERT_FROM_FILE));
        EditPanel::SetFileChooser(previous);
    } else {
        PlaceFirstGalleryPicture(1);
    }
    ASSERT_NE(CurrentLabel().GetBackground(), nullptr) << "no background after the gallery";
    const int afterBackground = commandHistory.GetCount();
    EXPECT_GE(afterBackground, 1);

    ClickTool(ID_TOOL_IMAGE);
    PlaceFirstGalleryPicture(0);
    EXPECT_EQ(Objects().size(), 1u) << "no clip-art picture placed";

    const wxString file = WritePicture(folder.File("photo.png"), 400, 300);
    EditPanel::FileChooser previousChooser =
        EditPanel::SetFileChooser([&](wxWindow*, wxString* path) {
            *path = file;
            return true;
        });
    Click(EditChild(ID_INSERT_FROM_FILE));
    // Inserting an object selects it.
    LabelObject* photo = selectedObject;
    ASSERT_NE(photo, nullptr) << "the inserted picture is not selected";
    EditPanel::SetFileChooser(previousChooser);
    ASSERT_EQ(Objects().size(), 2u) << "the picture file was not placed";

    // Move, resize, rotate, mirror and reorder the file picture.
    ClickTool(ID_POINTER);
    ClickAt(CentreOnScreen(*photo));
    ASSERT_EQ(selectedObject, photo) << "a click on the picture did not select it";
    const double x0 = photo->centreX;
    const double y0 = photo->centreY;
    Drag(CentreOnScreen(*photo), CentreOnScreen(*photo) + wxPoint(40, 25));
    EXPECT_NEAR(photo->centreX, x0 + 40, 2);
    EXPECT_NEAR(photo->centreY, y0 + 25, 2);
    EXPECT_EQ(selectedObject, photo) << "the drag lost the selection";
    Screenshot("j1-moved");
    const int w0 = photo->width;
    const wxPoint corner =
        OnScreen(photo->centreX + photo->width / 2.0 + 3, photo->centreY + photo->height / 2.0 + 3);
    Drag(corner, corner + wxPoint(30, 30));
    EXPECT_GT(photo->width, w0 + 10) << "the corner handle did not resize";
    EXPECT_EQ(selectedObject, photo) << "the resize lost the selection";
    ClickTool(ID_TURN_RIGHT);
    EXPECT_NE(photo->angle, 0.0f) << "turn did not rotate";
    ClickTool(ID_FLIP_HORIZONTAL);
    EXPECT_TRUE(photo->mirrorX || photo->mirrorY) << "flip did not mirror";
    ClickTool(ID_TO_BOTTOM);
    // The list runs from the top of the pile to its bottom.
    EXPECT_EQ(Objects().back(), photo) << "to-bottom did not reorder";

    // For the memory measurement: five large pictures more.
    previousChooser = EditPanel::SetFileChooser(nullptr);
    if (BigPictures()) {
        for (int i = 0; i < 5; ++i) {
            const wxString big =
                WritePicture(folder.File(wxString::Format("big%d.png", i)), 2000, 1500);
            EditPanel::SetFileChooser([big](wxWindow*, wxString* path) {
                *path = big;
                return true;
            });
            Click(EditChild(ID_INSERT_FROM_FILE));
        }
    }
    EditPanel::SetFileChooser(previousChooser);
    ASSERT_EQ(Objects().size(), BigPictures() ? 7u : 2u);

    // Four texts: straight, vertical, convex and concave.
    const int modes[] = {0, ID_TEXT_VERTICAL, ID_TEXT_CONVEX, ID_TEXT_CONCAVE};
    for (int mode : modes) {
        SCOPED_TRACE(mode);
        const size_t before = Objects().size();
        ClickTool(ID_TOOL_TEXT);
        ASSERT_EQ(Objects().size(), before + 1) << "the text tool inserted no text";
        auto* text = dynamic_cast<TextObject*>(selectedObject);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), "Write text here...");
        if (mode != 0) {
            wxWindow* strip = frame->GetEditPage()->GetTextStrip();
            ASSERT_NE(strip, nullptr);
            wxWindow* button = wxWindow::FindWindowById(mode, strip);
            ASSERT_NE(button, nullptr) << "no text-strip button " << mode;
            Click(button);
            EXPECT_EQ(text->style, mode - ID_TEXT_HORIZONTAL) << "text mode not applied";
        }
    }

    Screenshot("j1-decorated");

    // Undo everything, then redo everything, by the keys.
    const std::vector<std::string> finished = Describe(CurrentLabel());
    const wxRect canvasRect = CanvasOnScreen();
    ClickTool(ID_POINTER);
    const wxImage finishedShot = Screenshot("j1-finished");
    int undone = 0;
    while (frame->IsCommandEnabled(ID_UNDO) && undone < 60) {
        Key('Z', wxMOD_CONTROL);
        ++undone;
    }
    EXPECT_GE(undone, 15) << "fewer undo steps than changes made";
    EXPECT_TRUE(Objects().empty()) << "undo left objects on the label";
    const BackgroundObject* background = CurrentLabel().GetBackground();
    EXPECT_TRUE(background == nullptr || !background->GetBitmap().IsOk())
        << "undo left the background";
    for (int i = 0; i < undone; ++i) {
        Key('Y', wxMOD_CONTROL);
    }
    EXPECT_EQ(Describe(CurrentLabel()), finished) << "redo did not bring back the same label";

    // Save through Save As, then open it again as the command line does.
    const wxString saved = folder.File("journey.vlb");
    {
        frametest::BoxRecorder boxes;
        EXPECT_TRUE(SaveAs(saved));
        for (const frametest::Box& box : boxes.boxes) {
            ADD_FAILURE() << "saving showed \"" << box.caption << "\": " << box.text;
        }
    }
    ASSERT_TRUE(wxFileExists(saved)) << "the save wrote no file";
    EXPECT_FALSE(Current()->IsModified());
    manager->CloseDocuments(true);
    // The closed document's windows go when the program is next idle.
    Settle(200);
    frame->OpenNewDocumentFrom(saved);
    ASSERT_TRUE(WaitUntil([&] {
        return Current() != nullptr && Current()->GetFilename() == saved;
    })) << "the saved label did not open";
    EXPECT_EQ(Describe(CurrentLabel()), finished) << "the label read back differs";
    EXPECT_TRUE(frame->GetTitle().StartsWith("Calvenor V2.5 : journey")) << frame->GetTitle();
    const wxImage reopened = Screenshot("j1-reopened");
    EXPECT_LE(DifferingSamples(finishedShot, reopened, canvasRect),
              canvasRect.width * canvasRect.height / 16 / 50)
        << "the canvas looks different after opening the file again";
}

TEST_F(Journeys, TwoFilesThatAreNoLabelsAreRefusedAndTheLabelStays) {
    frametest::TemporaryFolder folder;
    NewLabelByPointer(1, 0);
    ASSERT_NE(Current(), nullptr);
    ClickTool(ID_TOOL_TEXT);
    ASSERT_EQ(Objects().size(), 1u);
    LabelDoc* shown = Current();
    EXPECT_TRUE(shown->IsModified());
    const std::vector<std::string> before = Describe(CurrentLabel());

    const wxString damaged = folder.File("damaged.vlb");
    ASSERT_TRUE(frametest::WriteLabelFile(damaged, 1, "CDLBL_1", 20));
    const wxString foreign = folder.File("picture.vlb");
    WritePicture(foreign, 8, 8);
    const wxString empty = folder.File("empty.vlb");
    std::ofstream(empty.utf8_string()).close();
    const wxString subfolder = folder.File("folder.vlb");
    wxMkdir(subfolder);

    struct Case {
        wxString path;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {damaged, {"Loading Error"}},
        {foreign, {"ERROR", "Loading Error"}},
        {empty, {"Loading Error"}},
        {subfolder, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.utf8_string());
        frametest::BoxRecorder boxes(wxNO);
        user.saveAnswer = wxID_CANCEL;
        user.shown.clear();
        // The open command asks to save first: Cancel keeps everything and
        // opens nothing; No goes on to the file without saving.
        // (The open command after its file dialog, which the test runner
        // cannot fill in: see SaveAs.)
        frame->OpenLabel(c.path);
        // Nothing may open: a span of time, no condition to wait for.
        Settle(300);
        EXPECT_EQ(Current(), shown) << "cancelling the save question still opened";
        EXPECT_TRUE(boxes.boxes.empty()) << "cancelling the save question still read the file";
        user.saveAnswer = wxID_NO;
        frame->OpenLabel(c.path);
        WaitUntil(
            [&] { return user.shown.size() >= 2 && boxes.boxes.size() >= c.captions.size(); });
        EXPECT_EQ(user.shown.size(), 2u)
            << "no save question: " << ::testing::PrintToString(user.shown);
        std::vector<std::string> captions;
        for (const frametest::Box& box : boxes.boxes) {
            captions.push_back(box.caption.utf8_string());
        }
        for (const std::string& wanted : c.captions) {
            EXPECT_NE(std::find(captions.begin(), captions.end(), wanted), captions.end())
                << "no \"" << wanted << "\" box";
        }
        ASSERT_NE(Current(), nullptr) << "no label shown after the refused file";
        EXPECT_EQ(Current(), shown) << "another document is shown";
        // The unsaved text is still on the label (the library's No to its
        // save question clears the modified mark, not the change).
        EXPECT_EQ(Describe(CurrentLabel()), before) << "the label changed";
        EXPECT_EQ(Canvas()->GetView(), Current()->GetFirstView()) << "the canvas lost the label";
    }
}

TEST_F(Journeys, ThreePrintCalibrateLockHidePreviewTestPrintAndPrint) {
    // The tests' own queue, which ctest starts.
    const wxString outputDir = testsupport::PrintQueueFolder();
    if (outputDir.empty()) {
        GTEST_SKIP() << "no print queue of the tests' own (ctest starts one)";
    }
    ASSERT_TRUE(testsupport::PrintQueueAnswers())
        << "the tests' print queue does not answer (scripts/print-queue)";
    NewLabelByPointer(1, 0);
    ASSERT_NE(Current(), nullptr);
    ClickTool(ID_TOOL_BACKGROUND);
    PlaceFirstGalleryPicture(1);
    ASSERT_NE(CurrentLabel().GetBackground(), nullptr);
    ClickTool(ID_TOOL_TEXT);
    ClickTool(ID_MODE_PRINT);
    ASSERT_EQ(currentMode, ID_MODE_PRINT);
    PrintPanel* page = frame->GetPrintPage();
    Click(wxWindow::FindWindowById(ID_APPLY_LAYOUT, page));
    ASSERT_TRUE(page->IsLayoutApplied()) << "the layout button applied no layout";
    PrintViewWindow& view = *page->GetPrintView();
    ASSERT_GE(view.labelCount, 2);
    const PageLayout::Position first = view.positions[0];
    Click(wxWindow::FindWindowById(ID_CALIBRATE_RIGHT, page));
    Click(wxWindow::FindWindowById(ID_CALIBRATE_DOWN, page));
    EXPECT_EQ(view.positions[0].x, first.x + 5) << "calibration did not move the label";
    EXPECT_EQ(view.positions[0].y, first.y + 5);
    wxWindow* pagePanel = view.GetPagePanel();
    auto clickLabel = [&](int index) {
        const wxRect r = view.GetLabelRect(index);
        // Left of the centre: a disc's centre is its hole, outside the label.
        ClickAt(pagePanel->ClientToScreen(wxPoint(r.x + r.width / 4, r.y + r.height / 2)));
    };
    clickLabel(0);
    EXPECT_EQ(view.labelStates[0], PrintViewWindow::kLocked);
    clickLabel(1);
    clickLabel(1);
    EXPECT_EQ(view.labelStates[1], PrintViewWindow::kHidden);
    Screenshot("j3-print-page");

    ClickTool(ID_PREVIEW);
    using testsupport::OpenPreviewFrame;
    WaitUntil(
        [&] { return OpenPreviewFrame() != nullptr && OpenPreviewFrame()->IsShownOnScreen(); });
    wxPreviewFrame* preview = OpenPreviewFrame();
    ASSERT_NE(preview, nullptr) << "the preview did not open";
    Screenshot("j3-preview");
    preview->Close(true);
    // wx destroys a closed frame when the program is idle.
    EXPECT_TRUE(WaitUntil([&] { return OpenPreviewFrame() == nullptr; })) << "the preview stayed";

    for (int button : {ID_TEST_PRINT, ID_PRINT}) {
        SCOPED_TRACE(button);
        const wxArrayString before = testsupport::QueuedPdfs(outputDir);
        // The printer dialog is the toolkit's own window, outside wx's modal
        // hook. Print is pressed, as the user presses it, once the dialog has
        // filled itself (pressing it earlier makes GTK leak what it was still
        // building); a click the dialog did not take is repeated after a second.
        int clicks = 0;
        {
            const testsupport::PrintDialogAnswer accept(GTK_RESPONSE_OK);
            // The answerer's own process moves the pointer to the printer
            // dialog meanwhile, so the click is not watched for here: the
            // answered dialog and the queued PDF below show it was handled.
            BasicBitmapButton* tool = TopBar()->GetToolButton(button);
            if (tool == nullptr) {
                tool = TopBar()->GetSubModeButton(button);
            }
            ASSERT_NE(tool, nullptr);
            wxUIActionSimulator sim;
            testsupport::PlacePointer(sim, ScreenCentre(*tool));
            sim.MouseClick();
            WaitUntil([&] { return accept.Clicks() > 0; }, 15000);
            clicks = accept.Clicks();
        }
        EXPECT_GT(clicks, 0) << "the printer dialog was not answered";
        const wxString pdf = testsupport::NextQueuedPdf(outputDir, before);
        ASSERT_FALSE(pdf.empty()) << "the queue wrote no PDF";
        wxArrayString info;
        wxExecute("pdfinfo \"" + pdf + "\"", info, wxEXEC_SYNC);
        bool onePage = false;
        for (const wxString& line : info) {
            onePage = onePage || (line.StartsWith("Pages:") && line.AfterLast(' ') == "1");
        }
        EXPECT_TRUE(onePage) << "the print is not one page";
        const wxString raster = pdf + "-raster";
        ASSERT_EQ(
            std::system(wxString::Format("pdftoppm -r 50 -f 1 -l 1 -png \"%s\" \"%s\"", pdf, raster)
                            .utf8_str()),
            0);
        wxImage printed;
        for (const char* suffix : {"-1.png", "-01.png", "-001.png"}) {
            if (wxFileExists(raster + suffix)) {
                printed.LoadFile(raster + suffix, wxBITMAP_TYPE_PNG);
            }
        }
        ASSERT_TRUE(printed.IsOk());
        // Where the locked label lies (tenths of a millimetre at 50 dpi).
        const double dots = 50 / 254.0;
        wxRect locked(static_cast<int>(view.positions[0].x * dots),
                      static_cast<int>(view.positions[0].y * dots),
                      static_cast<int>(view.labelWidth * dots),
                      static_cast<int>(view.labelHeight * dots));
        wxRect hidden(static_cast<int>(view.positions[1].x * dots),
                      static_cast<int>(view.positions[1].y * dots),
                      static_cast<int>(view.labelWidth * dots),
                      static_cast<int>(view.labelHeight * dots));
        EXPECT_GT(NonWhiteSamples(printed, locked.Intersect(wxRect(printed.GetSize()))), 0)
            << "nothing printed where the first label is";
        EXPECT_LT(NonWhiteSamples(printed, hidden.Deflate(4).Intersect(wxRect(printed.GetSize()))),
                  3)
            << "the hidden label was printed";
    }
}

TEST_F(Journeys, FiveKeyboardOnly) {
    NewLabelByPointer(1, 0);
    ASSERT_NE(Current(), nullptr);
    ClickTool(ID_TOOL_TEXT);
    ClickTool(ID_POINTER);
    ASSERT_EQ(Objects().size(), 1u);
    LabelObject* text = Objects()[0];
    Screenshot("j5-start");
    // Select by a click, then leave the pointer on the label's frame.
    ClickAt(CentreOnScreen(*text));
    ASSERT_EQ(selectedObject, text);
    Key(WXK_ESCAPE);
    EXPECT_EQ(selectedObject, nullptr) << "Escape did not deselect";
    ClickAt(CentreOnScreen(*text));
    ASSERT_EQ(selectedObject, text);

    struct Nudge {
        int key;
        int modifiers;
        int dx;
        int dy;
    };
    const Nudge nudges[] = {
        {WXK_RIGHT, wxMOD_NONE, 1, 0},    {WXK_DOWN, wxMOD_NONE, 0, 1},
        {WXK_LEFT, wxMOD_NONE, -1, 0},    {WXK_UP, wxMOD_NONE, 0, -1},
        {WXK_RIGHT, wxMOD_SHIFT, 10, 0},  {WXK_DOWN, wxMOD_SHIFT, 0, 10},
        {WXK_NUMPAD6, wxMOD_NONE, 1, 0},  {WXK_NUMPAD2, wxMOD_NONE, 0, 1},
        {WXK_NUMPAD4, wxMOD_NONE, -1, 0}, {WXK_NUMPAD8, wxMOD_NONE, 0, -1},
    };
    for (const Nudge& n : nudges) {
        SCOPED_TRACE(n.key);
        const double x = text->centreX;
        const double y = text->centreY;
        Key(n.key, n.modifiers);
        EXPECT_EQ(text->centreX, x + n.dx);
        EXPECT_EQ(text->centreY, y + n.dy);
    }

    // Copy and paste by both key pairs, cut by both.
    struct Clip {
        int key;
        int modifiers;
        int objectsAfter;
    };
    const Clip clips[] = {
        {WXK_INSERT, wxMOD_CONTROL, 1},  // copy
        {WXK_INSERT, wxMOD_SHIFT, 2},    // paste
        {'C', wxMOD_CONTROL, 2},         // copy
        {'V', wxMOD_CONTROL, 3},         // paste
        {WXK_DELETE, wxMOD_SHIFT, 2},    // cut the pasted one
        {'X', wxMOD_CONTROL, 1},         // cut the copy pasted before
    };
    for (const Clip& c : clips) {
        SCOPED_TRACE(c.key);
        if (selectedObject == nullptr && !Objects().empty()) {
            ClickAt(CentreOnScreen(*Objects().back()));
        }
        Key(c.key, c.modifiers);
        EXPECT_EQ(static_cast<int>(Objects().size()), c.objectsAfter);
    }
    // Delete removes the selected object; Ctrl+Z brings it back, Ctrl+Y removes it again.
    ASSERT_FALSE(Objects().empty());
    ClickAt(CentreOnScreen(*Objects().back()));
    const size_t count = Objects().size();
    Key(WXK_DELETE);
    EXPECT_EQ(Objects().size(), count - 1) << "Delete did not delete";
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(Objects().size(), count) << "Ctrl+Z did not undo the delete";
    Key('Y', wxMOD_CONTROL);
    EXPECT_EQ(Objects().size(), count - 1) << "Ctrl+Y did not redo the delete";
}

// The last journey: it ends the program.
TEST_F(Journeys, FourQuitWithUnsavedChanges) {
    frametest::TemporaryFolder folder;
    NewLabelByPointer(1, 0);
    ASSERT_NE(Current(), nullptr);
    ClickTool(ID_TOOL_TEXT);
    const wxString saved = folder.File("kept.vlb");
    ASSERT_TRUE(SaveAs(saved));
    ASSERT_TRUE(wxFileExists(saved));
    const wxULongLong savedSize = wxFileName::GetSize(saved);
    ClickTool(ID_TOOL_TEXT);  // an unsaved change: a second text
    ASSERT_TRUE(Current()->IsModified());
    const std::vector<std::string> unsaved = Describe(CurrentLabel());

    {
        // The exit question answered No: nothing happens.
        frametest::BoxRecorder boxes(wxNO);
        user.shown.clear();
        Menu(wxID_EXIT);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "Do you really want to quit the program?");
        EXPECT_EQ(boxes.boxes[0].caption, "Exit confirmation");
        EXPECT_TRUE(user.shown.empty()) << "No to the exit question still asked to save";
        EXPECT_TRUE(frame->IsShown());
        EXPECT_EQ(Describe(CurrentLabel()), unsaved);
    }
    {
        // Yes, then Cancel at the save question: everything stays.
        frametest::BoxRecorder boxes(wxYES);
        user.saveAnswer = wxID_CANCEL;
        user.shown.clear();
        Menu(wxID_EXIT);
        EXPECT_EQ(user.shown.size(), 1u) << "no save question after Yes";
        EXPECT_TRUE(frame->IsShown());
        ASSERT_NE(Current(), nullptr);
        EXPECT_TRUE(Current()->IsModified());
        EXPECT_EQ(Describe(CurrentLabel()), unsaved);
        EXPECT_EQ(wxFileName::GetSize(saved), savedSize);
    }
    {
        // Yes, then No: the program ends and the file keeps what was saved.
        bool destroyed = false;
        frame->Bind(wxEVT_DESTROY, [&destroyed, this](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == frame) {
                destroyed = true;
            }
            event.Skip();
        });
        frametest::BoxRecorder boxes(wxYES);
        user.saveAnswer = wxID_NO;
        user.shown.clear();
        Menu(wxID_EXIT);
        WaitUntil([&] { return destroyed; });
        EXPECT_EQ(user.shown.size(), 1u);
        EXPECT_TRUE(destroyed) << "the main window stayed after Yes and No";
        EXPECT_EQ(wxFileName::GetSize(saved), savedSize) << "No still wrote the file";
        frame = nullptr;
    }
}

}  // namespace
