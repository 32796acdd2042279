// The top bar in the running program: real pointer clicks on its buttons
// (wxUIActionSimulator under Xvfb), what reaches the label canvas, the frame
// and the Print page, the latch pictures of the sub-mode tools, and what the
// screen shows.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/spinbutt.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "engine/CommandIds.h"
#include "engine/EditorGlobals.h"
#include "engine/Label.h"
#include "engine/LabelDoc.h"
#include "engine/LabelObject.h"
#include "engine/LabelView.h"
#include "engine/ResourceBitmapLoader.h"
#include "engine/TextObject.h"
#include "tests/support/EventPump.h"
#include "tests/support/Pixels.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ScreenCapture.h"
#include "tests/workspace/ToolTestSupport.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicStaticBitmap.h"
#include "widgets/BasicToolBar.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelWindow.h"
#include "workspace/LabelsPanel.h"
#include "workspace/PrintPanel.h"
#include "workspace/TextFormatToolBar.h"
#include "workspace/TopBarPanel.h"

namespace {

using testsupport::Pump;

using tooltest::EventRecorder;
using tooltest::PictureStandIn;
using tooltest::ScopedRecorder;

bool SamePixels(const wxBitmap& shown, const char* resource) {
    return testsupport::SamePixels(shown, LoadResourceBitmap(resource));
}

struct LatchPictures {
    int id;
    const char* up;
    const char* down;
    const char* latched;
};
constexpr LatchPictures kLatchPictures[] = {
    {ID_TOOL_BACKGROUND, "IDR_BGBTNUP", "IDR_BGBTNDOWN", "IDR_BGBTN"},
    {ID_TOOL_TEXT, "IDR_TXTBTNUP", "IDR_TXTBTNDOWN", "IDR_TXTBTN"},
    {ID_TOOL_IMAGE, "IDR_IMGBTNUP", "IDR_IMGBTNDOWN", "IDR_IMGBTN"},
};

// Which pictures a sub-mode tool holds, as "normal/selected/spare" in the
// words up, down and latched, for readable failures.
std::string PictureState(const BasicBitmapButton& button, const LatchPictures& names) {
    auto word = [&names](const wxBitmap* bitmap) -> std::string {
        if (bitmap == nullptr) {
            return "none";
        }
        if (SamePixels(*bitmap, names.up)) {
            return "up";
        }
        if (SamePixels(*bitmap, names.down)) {
            return "down";
        }
        if (SamePixels(*bitmap, names.latched)) {
            return "latched";
        }
        return "other";
    };
    const wxBitmap normal = button.GetBitmapLabel();
    const wxBitmap selected = button.GetBitmapSelected();
    return word(&normal) + "/" + word(&selected) + "/" + word(button.GetSpareBitmap());
}

// What the screen shows in a window's area. The X server's own copy of the
// root window, read by ImageMagick: a screen context of the toolkit can
// return pixels older than the last paint.
wxImage ScreenShot(wxWindow& window) {
    const wxString path = wxFileName::CreateTempFileName("topbar-screen");
    const wxString target = "bmp3:" + path;
    const char* const argv[] = {"/usr/bin/import", "-window", "root", target.c_str(), nullptr};
    wxImage screen;
    if (wxExecute(argv, wxEXEC_SYNC) == 0) {
        screen.LoadFile(path, wxBITMAP_TYPE_BMP);
    }
    wxRemoveFile(path);
    const wxRect area(window.GetScreenPosition(), window.GetSize());
    if (!screen.IsOk() || !wxRect(screen.GetSize()).Contains(area)) {
        return wxImage();
    }
    return screen.GetSubImage(area);
}

wxColour PixelAt(const wxImage& image, const wxPoint& point) {
    return wxColour(image.GetRed(point.x, point.y), image.GetGreen(point.x, point.y),
                    image.GetBlue(point.x, point.y));
}

// Screenshots go to $CALVENOR_SCREENSHOT_DIR when it is set.
void SaveShot(const wxImage& image, const wxString& name) {
    wxString folder;
    if (!wxGetEnv("CALVENOR_SCREENSHOT_DIR", &folder) || folder.empty()) {
        return;
    }
    image.SaveFile(wxFileName(folder, name + ".png").GetFullPath(), wxBITMAP_TYPE_PNG);
}

bool Near(const wxColour& a, const wxColour& b) {
    return std::abs(a.Red() - b.Red()) <= 6 && std::abs(a.Green() - b.Green()) <= 6 &&
           std::abs(a.Blue() - b.Blue()) <= 6;
}

// What a picture shows at `point` when drawn over `under`: its pixel, or
// `under` where its mask makes it transparent.
wxColour PicturePixel(const char* resource, const wxPoint& point, const wxColour& under) {
    const wxImage image = LoadResourceBitmap(resource).ConvertToImage();
    if (image.HasMask() && image.IsTransparent(point.x, point.y)) {
        return under;
    }
    return wxColour(image.GetRed(point.x, point.y), image.GetGreen(point.x, point.y),
                    image.GetBlue(point.x, point.y));
}

// The running program with a label document bound to the canvas, the frame
// in front and the pointer over a bare part of the top bar.
class TopBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { wxToolTip::Enable(false); }

    void SetUp() override {
        frame = &StartProgram();
        bar = frame->GetTopBar();
        canvas = frame->GetLabelWindow();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(canvas, nullptr);
        frame->Raise();
        if (canvas->GetView() == nullptr) {
            wxGetApp().GetDocManager()->CreateDocument(wxEmptyString, wxDOC_NEW);
        }
        ASSERT_NE(canvas->GetView(), nullptr);
        // Inserting texts is the canvas's business; here it would only change the selection.
        bar->EnableTextInsertion(false);
        selectedObject = nullptr;
        MoveAway();
        ResetLatchPictures();
    }

    // A button hidden under the pointer (another test's doing) misses its
    // leave and keeps its pictures exchanged; start every test from the
    // arrangement the latch rules keep.
    void ResetLatchPictures() {
        for (const LatchPictures& names : kLatchPictures) {
            BasicBitmapButton* button = bar->GetSubModeButton(names.id);
            const bool active = names.id == bar->GetLatchedSubMode();
            button->SetBitmapLabel(LoadResourceBitmap(active ? names.latched : names.up));
            button->SetBitmapSelected(LoadResourceBitmap(names.down));
            button->SetSpareBitmap(LoadResourceBitmap(active ? names.up : names.latched));
        }
    }

    void TearDown() override {
        selectedObject = nullptr;
        bar->EnableTextInsertion(true);
        MoveAway();
    }

    void MoveAway() {
        sim.MouseMove(bar->ClientToScreen(wxPoint(2, 2)));
        Pump();
    }

    void Click(wxWindow& window) {
        const wxSize size = window.GetClientSize();
        sim.MouseMove(window.ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
        Pump();
        sim.MouseClick();
        Pump();
    }

    // Switches the frame with a real click on the mode button.
    void EnterMode(int mode) {
        if (currentMode != mode) {
            Click(*bar->GetToolButton(mode));
            MoveAway();
        }
        ASSERT_EQ(currentMode, mode);
        // A test that showed a page without the mode switch leaves it over
        // the current one; only the current page is shown from here on.
        for (wxWindow* page : {static_cast<wxWindow*>(frame->GetLabelsPage()),
                               static_cast<wxWindow*>(frame->GetEditPage()),
                               static_cast<wxWindow*>(frame->GetPrintPage())}) {
            page->Show(page == frame->GetCurrentPage());
        }
    }

    // Menu commands reach the top bar as button clicks (the frame's relay).
    void SendClick(int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        bar->GetEventHandler()->ProcessEvent(click);
    }

    BasicDocFrame* frame = nullptr;
    TopBarPanel* bar = nullptr;
    LabelWindow* canvas = nullptr;
    wxUIActionSimulator sim;
};

}  // namespace

TEST_F(TopBarTest, EditStripHoldsSubModesObjectToolsAndRotationInOrder) {
    EnterMode(ID_MODE_EDIT);
    // Sub-mode tools with one separator between them and two after the text
    // tool, thirteen object tools with one separator after each, the combo.
    BasicToolBar* editStrip = bar->GetStrip(ID_EDIT_STRIP);
    EXPECT_EQ(editStrip->GetToolsCount(), 7u + 26u + 1u);
    EXPECT_EQ(bar->GetStrip(ID_PRINT_STRIP)->GetToolsCount(), 6u);

    std::vector<wxWindow*> order = {bar->GetSubModeButton(ID_TOOL_BACKGROUND),
                                    bar->GetSubModeButton(ID_TOOL_IMAGE),
                                    bar->GetSubModeButton(ID_TOOL_TEXT)};
    for (int id = ID_POINTER; id <= ID_TURN_RIGHT; ++id) {
        order.push_back(bar->GetToolButton(id));
    }
    order.push_back(bar->GetRotationCombo());
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_NE(order[i], nullptr) << i;
        EXPECT_EQ(order[i]->GetParent(), editStrip) << i;
        EXPECT_TRUE(order[i]->IsShownOnScreen()) << i;
        if (i > 0) {
            EXPECT_LT(order[i - 1]->GetRect().GetRight(), order[i]->GetRect().GetLeft()) << i;
        }
    }
    // The text tool is followed by two separators, the object tools by one.
    const int separation = editStrip->GetToolSeparation();
    EXPECT_EQ(order[3]->GetPosition().x - order[2]->GetRect().GetRight() - 1, 2 * separation);
    EXPECT_EQ(order[4]->GetPosition().x - order[3]->GetRect().GetRight() - 1, separation);
}

TEST_F(TopBarTest, RotationAmountOffersFiveReadOnlyChoicesStartingAtNinety) {
    wxComboBox* combo = bar->GetRotationCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetId(), ID_ROTATION_AMOUNT);
    EXPECT_TRUE(combo->HasFlag(wxCB_READONLY));
    EXPECT_EQ(combo->GetValue(), wxString::FromUTF8("90\xC2\xB0"));

    // Each entry, and the number of degrees the canvas reads from its start.
    const std::pair<const char*, long> entries[] = {{"30\xC2\xB0", 30},
                                                    {"45\xC2\xB0", 45},
                                                    {"60\xC2\xB0", 60},
                                                    {"90\xC2\xB0", 90},
                                                    {"180\xC2\xB0", 180}};
    ASSERT_EQ(combo->GetCount(), WXSIZEOF(entries));
    for (unsigned i = 0; i < WXSIZEOF(entries); ++i) {
        EXPECT_EQ(combo->GetString(i), wxString::FromUTF8(entries[i].first));
        combo->SetSelection(static_cast<int>(i));
        long degrees = 0;
        wxString rest;
        EXPECT_TRUE(combo->GetValue().BeforeFirst(wxUniChar(0xB0), &rest).ToLong(&degrees));
        EXPECT_EQ(degrees, entries[i].second);
        EXPECT_EQ(rest, "");
    }

    // Typing into it changes nothing.
    EnterMode(ID_MODE_EDIT);
    combo->SetSelection(3);
    combo->SetFocus();
    Pump();
    sim.Text("45");
    Pump();
    EXPECT_EQ(combo->GetValue(), wxString::FromUTF8("90\xC2\xB0"));
}

// The drop-down button of a combo box: GTK's own child of it, which is where
// the arrow is drawn.
GtkWidget* DropDownButton(GtkWidget* widget) {
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(widget)) {
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) {
                auto* result = static_cast<GtkWidget**>(data);
                if (*result == nullptr) {
                    *result = GTK_IS_TOGGLE_BUTTON(child) ? child : DropDownButton(child);
                }
            },
            &found);
    }
    return found;
}

// At the frame's smallest client size, which is also the size it restores
// to, the rotation box shows its whole control, arrow included: the box at
// its own size within the strip, the strip within the bar, the drop-down
// button within what the strip shows, and its arrow on the screen.
TEST_F(TopBarTest, RotationBoxKeepsItsArrowAtTheFramesSmallestSize) {
    EnterMode(ID_MODE_EDIT);
    const wxSize before = frame->GetClientSize();
    const wxSize smallest = frame->GetMinClientSize();
    frame->SetClientSize(smallest);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return bar->GetClientSize().x == smallest.x; }))
        << bar->GetClientSize().x;
    frame->Raise();
    ASSERT_TRUE(testsupport::Repainted(*bar));

    BasicToolBar* editStrip = bar->GetStrip(ID_EDIT_STRIP);
    wxComboBox* combo = bar->GetRotationCombo();
    EXPECT_GE(combo->GetSize().x, combo->GetBestSize().x);
    EXPECT_GE(combo->GetSize().y, combo->GetBestSize().y);
    EXPECT_TRUE(wxRect(editStrip->GetClientSize()).Contains(combo->GetRect()))
        << combo->GetRect().GetRight() << " past " << editStrip->GetClientSize().x;
    EXPECT_TRUE(wxRect(bar->GetClientSize()).Contains(editStrip->GetRect()))
        << editStrip->GetRect().GetRight() << " past " << bar->GetClientSize().x;

    // The strip has a window of its own that the button's place is measured in.
    GtkWidget* button = DropDownButton(combo->GetHandle());
    ASSERT_NE(button, nullptr);
    GtkAllocation place;
    gtk_widget_get_allocation(button, &place);
    const wxRect arrowButton(place.x, place.y, place.width, place.height);
    EXPECT_TRUE(wxRect(editStrip->GetClientSize()).Contains(arrowButton))
        << arrowButton.GetRight() << " past " << editStrip->GetClientSize().x;

    // The arrow, dark on the light button, where the skin under it is not.
    wxBitmap bare(bar->GetClientSize());
    {
        wxMemoryDC dc(bare);
        bar->PaintBackground(dc);
    }
    const wxImage skin = bare.ConvertToImage();
    const wxImage screen = testsupport::Screenshot(*bar);
    ASSERT_TRUE(screen.IsOk());
    SaveShot(screen, "topbar-smallest");
    const wxRect inBar(bar->ScreenToClient(editStrip->ClientToScreen(arrowButton.GetPosition())),
                       arrowButton.GetSize());
    int arrowPixels = 0;
    const auto dark = [](const wxImage& image, int x, int y) {
        return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 100;
    };
    const wxRect shown = inBar.Intersect(wxRect(screen.GetSize()));
    for (int y = shown.GetTop(); y <= shown.GetBottom(); ++y) {
        for (int x = shown.GetLeft(); x <= shown.GetRight(); ++x) {
            arrowPixels += dark(screen, x, y) && !dark(skin, x, y) ? 1 : 0;
        }
    }
    EXPECT_GE(arrowPixels, 8);

    frame->SetClientSize(before);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return bar->GetClientSize().x == before.x; }));
}

TEST_F(TopBarTest, StartsWithTheBackgroundToolLatched) {
    // A fresh top bar in a frame of its own: no frame, so no click is acted on.
    auto* plain = new wxFrame(nullptr, wxID_ANY, "top bar", wxPoint(0, 0), wxSize(900, 160));
    auto* fresh =
        new TopBarPanel(nullptr, plain, wxID_ANY, wxPoint(0, 0), wxSize(900, 120), wxNO_BORDER);
    EXPECT_EQ(fresh->GetLatchedSubMode(), ID_TOOL_BACKGROUND);
    EXPECT_EQ(fresh->GetShownStrip(), ID_EDIT_STRIP);
    EXPECT_TRUE(fresh->IsTextInsertionEnabled());
    EXPECT_FALSE(fresh->GetStrip(ID_EDIT_STRIP)->IsShown());
    EXPECT_FALSE(fresh->GetStrip(ID_PRINT_STRIP)->IsShown());
    EXPECT_EQ(fresh->GetStrip(ID_EDIT_STRIP)->GetId(), ID_EDIT_STRIP);
    EXPECT_EQ(fresh->GetStrip(ID_PRINT_STRIP)->GetId(), ID_PRINT_STRIP);
    // Not stretched: the picture keeps its own size, the bar's colour beyond it.
    wxBitmap picture(8, 8);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
    }
    fresh->SetBackgroundBitmap(picture);
    wxBitmap painted(fresh->GetClientSize());
    {
        wxMemoryDC dc(painted);
        fresh->PaintBackground(dc);
    }
    const wxImage paintedImage = painted.ConvertToImage();
    EXPECT_EQ(PixelAt(paintedImage, wxPoint(4, 4)), *wxRED);
    EXPECT_EQ(PixelAt(paintedImage, wxPoint(20, 4)), fresh->GetBackgroundColour());
    EXPECT_EQ(PictureState(*fresh->GetSubModeButton(ID_TOOL_BACKGROUND), kLatchPictures[0]),
              "latched/down/up");
    EXPECT_EQ(PictureState(*fresh->GetSubModeButton(ID_TOOL_TEXT), kLatchPictures[1]),
              "up/down/latched");
    EXPECT_EQ(PictureState(*fresh->GetSubModeButton(ID_TOOL_IMAGE), kLatchPictures[2]),
              "up/down/latched");

    // Strip state: only the two strips' ids are taken.
    fresh->SetStripState(ID_PRINT_STRIP);
    EXPECT_EQ(fresh->GetShownStrip(), ID_PRINT_STRIP);
    fresh->SetStripState(1234);
    EXPECT_EQ(fresh->GetShownStrip(), ID_PRINT_STRIP);

    // Without the main frame around it every click and spin is dropped.
    const int modeBefore = currentEditMode;
    for (int id = ID_TOOL_BACKGROUND; id <= ID_PRINT; ++id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        fresh->GetEventHandler()->ProcessEvent(click);
    }
    wxSpinEvent spin(wxEVT_SPIN_UP, ID_RADIUS);
    fresh->GetEventHandler()->ProcessEvent(spin);
    EXPECT_EQ(currentEditMode, modeBefore);
    EXPECT_EQ(fresh->GetLatchedSubMode(), ID_TOOL_BACKGROUND);
    plain->Destroy();
    Pump(30);
}

TEST_F(TopBarTest, NineSubModeTransitionsMoveTheLatchAndTheTextStrip) {
    EnterMode(ID_MODE_EDIT);
    TextFormatToolBar* textStrip = frame->GetEditPage()->GetTextStrip();
    ASSERT_NE(textStrip, nullptr);
    BasicToolBar* editStrip = bar->GetStrip(ID_EDIT_STRIP);
    const size_t editTools = editStrip->GetToolsCount();
    const size_t stripChildren = textStrip->GetChildren().size();
    std::vector<wxControl*> textControls;
    for (int id = ID_FONT; id <= ID_TURN_TEXT_RIGHT; ++id) {
        textControls.push_back(textStrip->GetToolButton(id));
    }
    textControls.push_back(textStrip->GetRadiusPicture());
    textControls.push_back(textStrip->GetRadiusArrows());

    const int modes[] = {ID_TOOL_BACKGROUND, ID_TOOL_TEXT, ID_TOOL_IMAGE};
    for (int from : modes) {
        for (int to : modes) {
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            // A known start: background, then `from`, chosen as the menu does.
            bar->PressSubModeButton(ID_TOOL_BACKGROUND);
            bar->PressSubModeButton(from);
            ASSERT_EQ(currentEditMode, from);
            const int galleryBefore = galleryContent;

            ScopedRecorder atCanvas(*canvas, false);
            Click(*bar->GetSubModeButton(to));
            MoveAway();

            EXPECT_EQ(currentEditMode, to);
            EXPECT_EQ(galleryContent, to == ID_TOOL_TEXT ? galleryBefore : to);
            EXPECT_EQ(bar->GetLatchedSubMode(), to);
            for (const LatchPictures& names : kLatchPictures) {
                EXPECT_EQ(PictureState(*bar->GetSubModeButton(names.id), names),
                          names.id == to ? "latched/down/up" : "up/down/latched")
                    << "tool " << names.id;
            }
            // Every click deselects, once.
            EXPECT_EQ(atCanvas->Count(ID_POINTER), 1);
            EXPECT_EQ(atCanvas->events.size(), 1u);

            // The text strip carries the text tools in the text sub-mode only,
            // the same controls every time, never twice.
            const bool text = to == ID_TOOL_TEXT;
            EXPECT_EQ(textStrip->GetToolsCount(), text ? 20u : 1u);
            EXPECT_EQ(textStrip->GetChildren().size(), stripChildren);
            for (wxControl* control : textControls) {
                EXPECT_EQ(control->GetParent(), textStrip);
                EXPECT_EQ(control->IsShown(), text) << control->GetId();
            }
            EXPECT_EQ(editStrip->GetToolsCount(), editTools);
            EXPECT_TRUE(bar->GetRotationCombo()->IsThisEnabled());
        }
    }
    bar->PressSubModeButton(ID_TOOL_BACKGROUND);
}

TEST_F(TopBarTest, ClicksOnUsersBehalfEndLatchedInBothForms) {
    EnterMode(ID_MODE_EDIT);
    const int modes[] = {ID_TOOL_BACKGROUND, ID_TOOL_TEXT, ID_TOOL_IMAGE};
    for (bool rotateForm : {false, true}) {
        for (int from : modes) {
            for (int to : modes) {
                SCOPED_TRACE(testing::Message()
                             << (rotateForm ? "select " : "press ") << from << " -> " << to);
                bar->PressSubModeButton(from);
                if (rotateForm) {
                    bar->SelectSubModeButton(to);
                } else {
                    bar->PressSubModeButton(to);
                }
                EXPECT_EQ(currentEditMode, to);
                for (const LatchPictures& names : kLatchPictures) {
                    EXPECT_EQ(PictureState(*bar->GetSubModeButton(names.id), names),
                              names.id == to ? "latched/down/up" : "up/down/latched")
                        << "tool " << names.id;
                }
            }
        }
    }
    bar->PressSubModeButton(ID_TOOL_BACKGROUND);
}

TEST_F(TopBarTest, GalleryContentFollowsBackgroundAndImageButNotText) {
    EnterMode(ID_MODE_EDIT);
    bar->PressSubModeButton(ID_TOOL_BACKGROUND);
    const int steps[][2] = {
        // clicked tool, gallery content after it
        {ID_TOOL_IMAGE, ID_TOOL_IMAGE},           {ID_TOOL_TEXT, ID_TOOL_IMAGE},
        {ID_TOOL_BACKGROUND, ID_TOOL_BACKGROUND}, {ID_TOOL_TEXT, ID_TOOL_BACKGROUND},
        {ID_TOOL_TEXT, ID_TOOL_BACKGROUND},       {ID_TOOL_IMAGE, ID_TOOL_IMAGE},
        {ID_TOOL_IMAGE, ID_TOOL_IMAGE},           {ID_TOOL_BACKGROUND, ID_TOOL_BACKGROUND},
    };
    for (const auto& step : steps) {
        bar->PressSubModeButton(step[0]);
        EXPECT_EQ(currentEditMode, step[0]);
        EXPECT_EQ(galleryContent, step[1]) << "after " << step[0];
    }
}

// Coming back to a gallery shows the theme its list selects, whoever selected
// it (the canvas selects entries without the user's effects).
TEST_F(TopBarTest, ComingBackToAGalleryShowsTheThemeTheListSelects) {
    EnterMode(ID_MODE_EDIT);
    EditPanel* edit = frame->GetEditPage();
    const int typeBefore = edit->GetLabelType();
    const int templateBefore = edit->GetTemplateNumber();
    // A CD label, as the Labels page prepares the galleries for one.
    edit->RecordLabelType(ID_LABEL_TYPE_FIRST, templateBefore);
    edit->SelectBackgroundGallery(ID_LABEL_TYPE_FIRST);
    auto* themes = dynamic_cast<wxListBox*>(edit->FindWindow(ID_THEME_LIST));
    auto* thumbnails = dynamic_cast<wxListCtrl*>(edit->FindWindow(ID_THUMBNAIL_LIST));
    ASSERT_NE(themes, nullptr);
    ASSERT_NE(thumbnails, nullptr);
    bar->PressSubModeButton(ID_TOOL_IMAGE);
    bar->PressSubModeButton(ID_TOOL_BACKGROUND);  // refills the list and shows its selection
    ASSERT_EQ(themes->GetSelection(), 1);
    ASSERT_GT(thumbnails->GetItemCount(), 0);
    // "[NO BACKGROUND]", as the canvas selects it when the background goes:
    // an entry without pictures.
    edit->SelectThemeEntry(0);
    bar->PressSubModeButton(ID_TOOL_TEXT);
    bar->PressSubModeButton(ID_TOOL_BACKGROUND);
    EXPECT_EQ(thumbnails->GetItemCount(), 0) << thumbnails->GetItemText(0);
    edit->RecordLabelType(typeBefore, templateBefore);
}

TEST_F(TopBarTest, TextBeingTypedIsEndedBeforeTheSubModeChanges) {
    EnterMode(ID_MODE_EDIT);
    bar->PressSubModeButton(ID_TOOL_TEXT);
    auto text =
        std::make_unique<TextObject>("typing", canvas, 900, wxPoint(120, 80), wxSize(160, 40));
    text->BeginEdit();
    ASSERT_TRUE(text->GetTextCtrl()->IsShown());
    selectedObject = text.get();

    // By the time the canvas is told to deselect, the editor is closed.
    ScopedRecorder atCanvas(*canvas, false);
    bool editingAtDeselect = true;
    atCanvas->onEvent = [&](wxEvent&) { editingAtDeselect = text->GetTextCtrl()->IsShown(); };
    Click(*bar->GetSubModeButton(ID_TOOL_IMAGE));
    MoveAway();
    EXPECT_EQ(currentEditMode, ID_TOOL_IMAGE);
    EXPECT_EQ(atCanvas->Count(ID_POINTER), 1);
    EXPECT_FALSE(editingAtDeselect);
    EXPECT_FALSE(text->GetTextCtrl()->IsShown());
    selectedObject = nullptr;
    bar->PressSubModeButton(ID_TOOL_BACKGROUND);
}

TEST_F(TopBarTest, TextToolInsertsATextOnEveryClickUnlessTheCanvasClearsTheFlag) {
    EnterMode(ID_MODE_EDIT);
    auto* document = static_cast<LabelDoc*>(canvas->GetView()->GetDocument());
    const LabelObjectList& objects = document->GetLabel().GetObjects();
    bar->PressSubModeButton(ID_TOOL_BACKGROUND);
    const size_t before = objects.size();

    bar->EnableTextInsertion(true);
    Click(*bar->GetSubModeButton(ID_TOOL_TEXT));
    EXPECT_EQ(objects.size(), before + 1);
    // Also when the text tool is already the active one.
    Click(*bar->GetSubModeButton(ID_TOOL_TEXT));
    EXPECT_EQ(objects.size(), before + 2);
    // The canvas latching the tool for a text it selected: no new text.
    bar->EnableTextInsertion(false);
    bar->PressSubModeButton(ID_TOOL_TEXT);
    bar->EnableTextInsertion(!bar->IsTextInsertionEnabled());
    EXPECT_EQ(objects.size(), before + 2);
    EXPECT_TRUE(bar->IsTextInsertionEnabled());
    // Other tools insert nothing.
    Click(*bar->GetSubModeButton(ID_TOOL_IMAGE));
    Click(*bar->GetSubModeButton(ID_TOOL_BACKGROUND));
    MoveAway();
    EXPECT_EQ(objects.size(), before + 2);
    EXPECT_EQ(PictureState(*bar->GetSubModeButton(ID_TOOL_BACKGROUND), kLatchPictures[0]),
              "latched/down/up");
    bar->EnableTextInsertion(false);
    // The texts are test litter, not the user's work: no save prompt at exit.
    document->Modify(false);
}

TEST_F(TopBarTest, EachObjectToolReachesTheCanvasOncePerClick) {
    EnterMode(ID_MODE_EDIT);
    // Paste works only when something was copied before (perhaps by another test).
    const int pastes = canvas->GetEditor()->HasClipboard() ? 1 : 0;
    PictureStandIn picture;
    selectedObject = &picture;
    Pump();

    ScopedRecorder atCanvas(*canvas, false);
    for (int id = ID_POINTER; id <= ID_TURN_RIGHT; ++id) {
        Click(*bar->GetToolButton(id));
    }
    MoveAway();
    for (int id = ID_POINTER; id <= ID_TURN_RIGHT; ++id) {
        EXPECT_EQ(atCanvas->Count(id), id == ID_PASTE ? pastes : 1) << id;
    }
    EXPECT_EQ(atCanvas->events.size(), 12u + pastes);
    selectedObject = nullptr;
}

TEST_F(TopBarTest, RelayedToolsFollowTheEnablingRules) {
    EnterMode(ID_MODE_EDIT);
    PictureStandIn picture;
    TextObject straight("straight", canvas, 901, wxPoint(100, 60), wxSize(120, 30));
    TextObject circular("round", canvas, 902, wxPoint(100, 60), wxSize(120, 120));
    circular.mode = TextObject::kCircular;

    enum Selection { kNothing, kPicture, kStraightText, kCircularText };
    LabelObject* objects[] = {nullptr, &picture, &straight, &circular};
    // For each id, the selections under which it reaches the canvas.
    const std::map<int, std::set<Selection>> reaches = {
        {ID_POINTER, {kPicture, kStraightText, kCircularText}},
        {ID_DELETE, {kPicture, kStraightText, kCircularText}},
        {ID_COPY, {kPicture, kStraightText, kCircularText}},
        // Paste needs something copied, whatever is selected.
        {ID_PASTE, {kNothing, kPicture, kStraightText, kCircularText}},
        {ID_TURN_RIGHT, {kPicture, kStraightText, kCircularText}},
        {ID_FONT, {kStraightText, kCircularText}},
        {ID_ALIGN_CENTRE, {kStraightText, kCircularText}},
        {ID_TEXT_VERTICAL, {kStraightText, kCircularText}},
        {ID_TEXT_CONCAVE, {kStraightText, kCircularText}},
        {ID_TURN_TEXT_LEFT, {kCircularText}},
        {ID_TURN_TEXT_RIGHT, {kCircularText}},
    };
    for (Selection selection : {kNothing, kPicture, kStraightText, kCircularText}) {
        for (bool bound : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "selection " << selection << (bound ? "" : " unbound"));
            selectedObject = objects[selection];
            LabelView* view = canvas->GetView();
            if (!bound) {
                canvas->SetView(nullptr);
            }
            ScopedRecorder atCanvas(*canvas, false);
            for (const auto& [id, allowed] : reaches) {
                SendClick(id);
                const bool copied = id != ID_PASTE || canvas->GetEditor()->HasClipboard();
                EXPECT_EQ(atCanvas->Count(id), bound && copied && allowed.count(selection) ? 1 : 0)
                    << id;
            }
            for (wxEventType type : {wxEVT_SPIN_UP, wxEVT_SPIN_DOWN}) {
                wxSpinEvent spin(type, ID_RADIUS);
                bar->GetEventHandler()->ProcessEvent(spin);
                EXPECT_EQ(atCanvas->Count(ID_RADIUS, type),
                          bound && selection == kCircularText ? 1 : 0);
            }
            canvas->SetView(view);
        }
    }
    selectedObject = nullptr;
}

TEST_F(TopBarTest, ModeButtonsReachTheFrameAndTheCurrentModeDoesNothing) {
    EnterMode(ID_MODE_EDIT);
    ScopedRecorder atFrame(*frame, true);
    const int sequence[] = {ID_MODE_PRINT, ID_MODE_PRINT, ID_MODE_LABELS, ID_MODE_EDIT,
                            ID_MODE_EDIT};
    for (int mode : sequence) {
        const size_t before = atFrame->events.size();
        const int strip = bar->GetShownStrip();
        Click(*bar->GetToolButton(mode));
        MoveAway();
        ASSERT_EQ(atFrame->events.size(), before + 1);
        EXPECT_EQ(atFrame->events.back().second, mode);
        EXPECT_EQ(currentMode, mode);
        if (mode == ID_MODE_LABELS) {
            EXPECT_FALSE(bar->GetStrip(ID_EDIT_STRIP)->IsShown());
            EXPECT_FALSE(bar->GetStrip(ID_PRINT_STRIP)->IsShown());
            EXPECT_EQ(bar->GetShownStrip(), strip);
        } else {
            const bool print = mode == ID_MODE_PRINT;
            EXPECT_EQ(bar->GetShownStrip(), print ? ID_PRINT_STRIP : ID_EDIT_STRIP);
            EXPECT_EQ(bar->GetStrip(ID_EDIT_STRIP)->IsShown(), !print);
            EXPECT_EQ(bar->GetStrip(ID_PRINT_STRIP)->IsShown(), print);
        }
    }
}

TEST_F(TopBarTest, PrintToolsReachThePrintPageOnly) {
    EnterMode(ID_MODE_PRINT);
    ScopedRecorder atPrintPage(*frame->GetPrintPage(), false);
    ScopedRecorder atCanvas(*canvas, false);
    for (int id = ID_TEST_PRINT; id <= ID_PRINT; ++id) {
        Click(*bar->GetToolButton(id));
        EXPECT_EQ(atPrintPage->Count(id), 1) << id;
    }
    MoveAway();
    EXPECT_EQ(atPrintPage->events.size(), 3u);
    EXPECT_TRUE(atCanvas->events.empty());

    // In Print mode the object tools' commands (menus, keys) reach nobody.
    PictureStandIn picture;
    selectedObject = &picture;
    for (int id = ID_POINTER; id <= ID_TURN_RIGHT; ++id) {
        SendClick(id);
    }
    selectedObject = nullptr;
    EXPECT_TRUE(atCanvas->events.empty());

    // Outside Print mode the print commands reach nobody.
    EnterMode(ID_MODE_EDIT);
    for (int id = ID_TEST_PRINT; id <= ID_PRINT; ++id) {
        SendClick(id);
    }
    EXPECT_EQ(atPrintPage->events.size(), 3u);
    EXPECT_TRUE(atCanvas->events.empty());
}

TEST_F(TopBarTest, ScreenShowsThePictureOverTheFrameColour) {
    const wxColour frameColour = frame->GetBackgroundColour();
    struct Shot {
        int mode;
        int subMode;
        const char* name;
        const char* picture;
    };
    const Shot shots[] = {
        {ID_MODE_LABELS, 0, "topbar-labels", "IDR_LABELSUP"},
        {ID_MODE_EDIT, ID_TOOL_BACKGROUND, "topbar-edit-background", "IDR_EDITUP"},
        {ID_MODE_EDIT, ID_TOOL_IMAGE, "topbar-edit-image", "IDR_EDITUP"},
        {ID_MODE_EDIT, ID_TOOL_TEXT, "topbar-edit-text", "IDR_EDITUP"},
        {ID_MODE_PRINT, 0, "topbar-print", "IDR_PRINTUP"},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        EnterMode(shot.mode);
        if (shot.subMode != 0) {
            Click(*bar->GetSubModeButton(shot.subMode));
            MoveAway();
        }
        frame->Raise();  // above any window another test left behind
        ASSERT_TRUE(testsupport::Repainted(*bar));
        const wxImage screen = ScreenShot(*bar);
        ASSERT_TRUE(screen.IsOk());
        SaveShot(screen, shot.name);

        const wxSize picture = LoadResourceBitmap(shot.picture).GetSize();
        const wxSize client = bar->GetClientSize();
        ASSERT_GT(client.x, picture.x);
        // Beyond the picture's right edge: the frame's colour, never stretched.
        EXPECT_TRUE(Near(PixelAt(screen, wxPoint(picture.x + 2, 1)), frameColour));
        // Inside it, on a bare spot: the picture's own pixel.
        EXPECT_TRUE(
            Near(PixelAt(screen, wxPoint(3, 1)), PicturePixel(shot.picture, {3, 1}, frameColour)));

        if (shot.mode == ID_MODE_EDIT) {
            EXPECT_TRUE(bar->GetRotationCombo()->IsEnabled());
            // The active tool shows its latched picture, the others their up pictures.
            for (const LatchPictures& names : kLatchPictures) {
                BasicBitmapButton* button = bar->GetSubModeButton(names.id);
                const wxPoint spot(button->GetClientSize().x / 2, 10);
                const char* expected = names.id == shot.subMode ? names.latched : names.up;
                const wxPoint inBar = bar->ScreenToClient(button->ClientToScreen(spot));
                const wxColour seen = PixelAt(screen, inBar);
                EXPECT_TRUE(Near(seen, PicturePixel(expected, spot, seen)))
                    << "tool " << names.id << " shows " << seen.GetAsString().utf8_str();
            }
        }
    }
    EnterMode(ID_MODE_EDIT);
    bar->PressSubModeButton(ID_TOOL_BACKGROUND);
}

// What a user sees of the strips after each mode switch: the tools of the
// mode's own strip, laid out in the strip row, and nothing of the other
// strip (its tools' places show the bar's bare skin), none in Labels mode.
TEST_F(TopBarTest, ScreenShowsOnlyTheStripOfTheMode) {
    // Both strips laid out once, so every hidden tool has a place to look at.
    EnterMode(ID_MODE_EDIT);
    EnterMode(ID_MODE_PRINT);

    std::vector<std::pair<BasicBitmapButton*, int>> tools;  // tool, its strip
    for (int id : {ID_TOOL_BACKGROUND, ID_TOOL_IMAGE, ID_TOOL_TEXT}) {
        tools.emplace_back(bar->GetSubModeButton(id), ID_EDIT_STRIP);
    }
    for (int id = ID_POINTER; id <= ID_TURN_RIGHT; ++id) {
        tools.emplace_back(bar->GetToolButton(id), ID_EDIT_STRIP);
    }
    for (int id = ID_TEST_PRINT; id <= ID_PRINT; ++id) {
        tools.emplace_back(bar->GetToolButton(id), ID_PRINT_STRIP);
    }
    const auto inBar = [this](const wxWindow& window) {
        return wxRect(bar->ScreenToClient(window.GetScreenPosition()), window.GetSize());
    };

    const struct {
        int mode;
        int strip;  // 0: none
    } steps[] = {
        // Every switch between two modes but Edit to Print, which the start makes.
        {ID_MODE_EDIT, ID_EDIT_STRIP},   {ID_MODE_LABELS, 0},
        {ID_MODE_PRINT, ID_PRINT_STRIP}, {ID_MODE_LABELS, 0},
        {ID_MODE_EDIT, ID_EDIT_STRIP},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "mode " << step.mode);
        EnterMode(step.mode);
        frame->Raise();  // above any window another test left behind

        wxBitmap bare(bar->GetClientSize());
        {
            wxMemoryDC dc(bare);
            bar->PaintBackground(dc);
        }
        const wxImage skin = bare.ConvertToImage();
        // The controls of the shown strip, which may cover a hidden tool's place.
        std::vector<wxRect> shownControls;
        for (const auto& [tool, strip] : tools) {
            if (strip == step.strip) {
                shownControls.push_back(inBar(*tool));
            }
        }
        if (step.strip == ID_EDIT_STRIP) {
            shownControls.push_back(inBar(*bar->GetRotationCombo()));
        }

        std::string failures;
        const bool seen = testsupport::WaitUntil([&] {
            const wxImage screen = testsupport::Screenshot(*bar);
            if (!screen.IsOk()) {
                failures = "no screenshot";
                return false;
            }
            failures.clear();
            for (const auto& [tool, strip] : tools) {
                const wxImage picture = tool->GetBitmapLabel().ConvertToImage();
                const wxRect place = inBar(*tool);
                const wxPoint inPicture(picture.GetWidth() / 2, picture.GetHeight() / 2);
                const wxPoint spot =
                    place.GetPosition() + (place.GetSize() - picture.GetSize()) / 2 + inPicture;
                const wxColour bareColour = PixelAt(skin, spot);
                const wxColour toolColour =
                    picture.HasMask() && picture.IsTransparent(inPicture.x, inPicture.y)
                        ? bareColour
                        : PixelAt(picture, inPicture);
                if (Near(toolColour, bareColour)) {
                    continue;  // this spot cannot tell the tool from the skin
                }
                const wxColour shown = PixelAt(screen, spot);
                if (strip == step.strip) {
                    if (!Near(shown, toolColour)) {
                        failures += " tool " + std::to_string(tool->GetId()) + " missing;";
                    }
                } else if (std::none_of(shownControls.begin(), shownControls.end(),
                                        [&](const wxRect& r) { return r.Contains(spot); }) &&
                           !Near(shown, bareColour)) {
                    failures += " hidden tool " + std::to_string(tool->GetId()) + " shows;";
                }
            }
            return failures.empty();
        });
        EXPECT_TRUE(seen) << failures;
        testsupport::SaveShot(*bar, wxString::Format("topbar-strip-mode%d", step.mode));
    }
    bar->PressSubModeButton(ID_TOOL_BACKGROUND);
}
