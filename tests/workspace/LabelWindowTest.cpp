// The label canvas in the running program: the label on the canvas skin
// (screenshots), pointer and key editing through wxUIActionSimulator, the
// context menu's and the tools' commands, and the size handling.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "engine/BackgroundObject.h"
#include "engine/CommandHistory.h"
#include "engine/CommandIds.h"
#include "engine/EditorGlobals.h"
#include "engine/ImageObject.h"
#include "engine/Label.h"
#include "engine/LabelDoc.h"
#include "engine/LabelTemplateCatalogue.h"
#include "engine/LblForm.h"
#include "engine/TextLayout.h"
#include "engine/TextObject.h"
#include "tests/support/EventPump.h"
#include "tests/support/HandledInput.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ScreenCapture.h"
#include "tests/workspace/CanvasTestSupport.h"
#include "widgets/BasicPanel.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelWindow.h"
#include "workspace/LabelsPanel.h"
#include "workspace/PrintPanel.h"
#include "workspace/TopBarPanel.h"

namespace {

using testsupport::Handled;
using testsupport::MovePointer;
using testsupport::Pump;
using testsupport::Repainted;
using testsupport::WaitUntil;

// The Edit page on screen, the frame covering the display (no window manager
// sizes it under Xvfb).
LabelWindow& ShowCanvas() {
    BasicDocFrame& frame = StartProgram();
    if (!frame.IsShown()) {
        frame.Show();
    }
    const wxRect display = wxGetClientDisplayRect();
    if (frame.GetSize() != display.GetSize()) {
        frame.SetSize(display);
    }
    frame.ShowEditPage();
    if (frame.GetCurrentPage() != frame.GetEditPage()) {
        // The frame's own mode switch, as the Edit mode button sends it.
        wxCommandEvent mode(wxEVT_MENU, ID_MODE_EDIT);
        frame.ProcessWindowEvent(mode);
    }
    frame.GetLabelsPage()->Hide();
    frame.GetPrintPage()->Hide();
    EditPanel& page = *frame.GetEditPage();
    page.Show();
    // The page fills the frame below the top bar, whatever the frame's
    // layout has done so far.
    const wxSize panel = frame.GetMainPanel()->GetClientSize();
    const int top = frame.GetTopBar()->GetRect().GetBottom() + 1;
    if (page.GetSize().y < panel.y - top - 40) {
        page.SetSize(0, top, panel.x, panel.y - top);
        page.Layout();
    }
    page.Raise();
    frame.Raise();
    LabelWindow& canvas = *frame.GetLabelWindow();
    EXPECT_TRUE(Repainted(canvas)) << "the canvas was not painted";
    return canvas;
}

// A new document with a label of the template, set up on the canvas as the
// Labels page does it.
LabelDoc& NewLabel(int type, int templateNumber) {
    LabelDoc& doc = canvastest::CreateLabelDocument(type, templateNumber);
    // Edit mode, as for a new label; the mode buttons work once a document is bound.
    LabelWindow& canvas = ShowCanvas();
    canvas.SetupCanvas(true);
    canvas.ResetInsertPosition();
    EXPECT_TRUE(Repainted(canvas)) << "the new label was not painted";
    return doc;
}

using canvastest::Gradient;

void SetBackground(LabelDoc& doc, const wxBitmap& picture) {
    LabelWindow& canvas = *StartProgram().GetLabelWindow();
    doc.GetLabel().GetBackground()->SetPicture(&picture);
    canvas.RedrawLabel();
    redrawNeeded = true;
    EXPECT_TRUE(Repainted(canvas)) << "the background was not painted";
}

// A picture object of the label, selected, its top-left corner at window (x, y).
ImageObject* AddPicture(LabelDoc& doc, int x, int y, int w, int h) {
    LabelWindow& canvas = *StartProgram().GetLabelWindow();
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), 20, 160, 40);
    auto* object = new ImageObject(wxBitmap(image));
    int ox = 0;
    int oy = 0;
    canvas.GetCanvasOrigin(&ox, &oy);
    object->centreX = x - ox + w / 2;
    object->centreY = y - oy + h / 2;
    canvas.GetEditor()->AddObject(2, object, &doc.GetLabel().GetObjects());
    object->id = doc.GetLabel().AddObject(object);
    EXPECT_TRUE(Repainted(canvas)) << "the picture was not painted";
    return object;
}

using testsupport::Screenshot;

bool Near(const wxImage& img, int x, int y, unsigned char r, unsigned char g, unsigned char b,
          int tolerance) {
    return std::abs(img.GetRed(x, y) - r) <= tolerance &&
           std::abs(img.GetGreen(x, y) - g) <= tolerance &&
           std::abs(img.GetBlue(x, y) - b) <= tolerance;
}

// Whether every pixel of the 5 x 5 square around (x, y) of a black-and-white
// picture is white (or all black).
bool AllAround(const wxImage& img, int x, int y, bool white) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (px < 0 || py < 0 || px >= img.GetWidth() || py >= img.GetHeight()) {
                if (white) {
                    return false;
                }
                continue;
            }
            const int low =
                std::min({img.GetRed(px, py), img.GetGreen(px, py), img.GetBlue(px, py)});
            const int high =
                std::max({img.GetRed(px, py), img.GetGreen(px, py), img.GetBlue(px, py)});
            if (white ? low < 200 : high > 50) {
                return false;
            }
        }
    }
    return true;
}

wxPoint ScreenOf(LabelWindow& canvas, const LabelObject& object, double dx = 0, double dy = 0) {
    int ox = 0;
    int oy = 0;
    canvas.GetCanvasOrigin(&ox, &oy);
    return canvas.ClientToScreen(wxPoint(static_cast<int>(object.centreX + dx) + ox,
                                         static_cast<int>(object.centreY + dy) + oy));
}

// A window point whose handle code is `code`, found by asking the editor.
wxPoint HandlePoint(LabelWindow& canvas, const LabelObject& object, int code) {
    const wxPoint centre = canvas.ScreenToClient(ScreenOf(canvas, object));
    const int reach = std::max(object.width, object.height) / 2 + 60;
    for (int y = centre.y - reach; y <= centre.y + reach; ++y) {
        for (int x = centre.x - reach; x <= centre.x + reach; ++x) {
            if (canvas.GetEditor()->HitTestHandle(x, y) == code) {
                // Aim at the middle of the handle's square.
                return canvas.ClientToScreen(wxPoint(x + 2, y + 2));
            }
        }
    }
    ADD_FAILURE() << "no handle " << code;
    return wxPoint();
}

void Drag(const wxPoint& from, const wxPoint& to) {
    wxUIActionSimulator sim;
    EXPECT_TRUE(MovePointer(sim, from)) << "the pointer did not reach the canvas";
    EXPECT_TRUE(Handled(wxEVT_LEFT_DOWN, [&] { sim.MouseDown(); })) << "the press did not arrive";
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(MovePointer(sim, from + (to - from) * i / 5)) << "step " << i;
    }
    EXPECT_TRUE(Handled(wxEVT_LEFT_UP, [&] { sim.MouseUp(); })) << "the release did not arrive";
}

struct Template {
    const char* name;
    int type;
    int number;
};

const Template kTemplates[] = {
    {"round CD", 1, 1},
    {"business card", 3, 1},
    {"DVD insert", 5, 1},
    {"slim spine", 6, 4},
};

}  // namespace

// Leaves the program's documents unmodified after each test.
class LabelWindowTest : public canvastest::KeepDocumentsUnmodified {};

TEST_F(LabelWindowTest, LabelSitsCentredOnSkinWithBackgroundCoverScaledAndCroppedEvenly) {
    for (const Template& t : kTemplates) {
        SCOPED_TRACE(t.name);
        LabelDoc& doc = NewLabel(t.type, t.number);
        LabelWindow& canvas = *StartProgram().GetLabelWindow();
        // Much wider and much taller than any label, so both crops are exercised.
        const bool wide = t.type != 6;
        SetBackground(doc, wide ? Gradient(900, 150) : Gradient(20, 2400));

        const wxSize client = canvas.GetClientSize();
        const wxSize label = canvas.GetCanvasPictureSize();
        ASSERT_GT(label.x, 0);
        int ox = 0;
        int oy = 0;
        canvas.GetCanvasOrigin(&ox, &oy);
        const wxPoint at = canvas.GetScreenPosition();
        // The skin the canvas window would show without a label.
        wxBitmap skinBitmap(client);
        {
            wxMemoryDC dc(skinBitmap);
            canvas.PaintBackground(dc);
        }
        const wxImage skin = skinBitmap.ConvertToImage();
        const wxImage mask = canvas.GetScaledMask()->ConvertToImage();
        const wxImage region = canvas.GetScaledRegion()->ConvertToImage();

        // A point of the label the background shows through, to tell when
        // the screen has caught up with the paint.
        wxPoint probe(-1, -1);
        for (int y = 3; y < label.y - 3 && probe.x < 0; y += 7) {
            for (int x = 3; x < label.x - 3 && probe.x < 0; x += 7) {
                if (AllAround(mask, x, y, true) && AllAround(region, x, y, true)) {
                    probe = wxPoint(at.x + ox + x, at.y + oy + y);
                }
            }
        }
        ASSERT_GE(probe.x, 0) << "no point of the label shows the background";
        // The label's pixels on the screen: whatever differs from the skin.
        int left = client.x;
        int right = -1;
        int top = client.y;
        int bottom = -1;
        auto findLabel = [&](const wxImage& shot) {
            left = client.x;
            right = -1;
            top = client.y;
            bottom = -1;
            for (int y = 0; y < client.y; y += 1) {
                for (int x = 0; x < client.x; x += 1) {
                    if (!Near(shot, at.x + x, at.y + y, skin.GetRed(x, y), skin.GetGreen(x, y),
                              skin.GetBlue(x, y), 24)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
        };
        // The screen catches up with the paint a moment later, and the
        // label before this one had the same background: the probe alone
        // can pass on it. So the screen is read until it shows this label
        // centred, or for long enough to tell it never does.
        wxImage shot;
        ASSERT_TRUE(WaitUntil([&] {
            shot = Screenshot();
            return shot.IsOk() && std::abs(shot.GetGreen(probe.x, probe.y) - 60) <= 6;
        })) << "the screen does not show the background";
        WaitUntil([&] {
            findLabel(shot);
            if (right >= left && std::abs(left - (client.x - 1 - right)) <= 2 &&
                std::abs(top - (client.y - 1 - bottom)) <= 2) {
                return true;
            }
            shot = Screenshot();
            return false;
        });
        ASSERT_GE(right, left);
        // Centred: equal margins, an odd pixel either way.
        const ImageObject* backdrop = canvas.GetBackdrop();
        const wxString sizes = wxString::Format(
            "window %dx%d (now %dx%d), backdrop %dx%d, canvas %dx%d at %d,%d laid out for %dx%d",
            client.x, client.y, canvas.GetClientSize().x, canvas.GetClientSize().y, backdrop->width,
            backdrop->height, label.x, label.y, ox, oy, canvas.GetKeptClientSize().x,
            canvas.GetKeptClientSize().y);
        EXPECT_NEAR(left, client.x - 1 - right, 2) << sizes;
        EXPECT_NEAR(top, client.y - 1 - bottom, 2) << sizes;

        // Inside: the gradient, cropped evenly (mirror points sum to full
        // red, or full blue, across the cropped axis). Outside: the skin.
        int inside = 0;
        int outside = 0;
        for (int y = 3; y < label.y - 3; y += 7) {
            for (int x = 3; x < label.x - 3; x += 7) {
                const int sx = at.x + ox + x;
                const int sy = at.y + oy + y;
                if (AllAround(mask, x, y, true) && AllAround(region, x, y, true)) {
                    const int mx = label.x - 1 - x;
                    const int my = label.y - 1 - y;
                    if (!AllAround(mask, mx, my, true) || !AllAround(region, mx, my, true)) {
                        continue;
                    }
                    const wxImage::RGBValue here(shot.GetRed(sx, sy), shot.GetGreen(sx, sy),
                                                 shot.GetBlue(sx, sy));
                    const int msx = at.x + ox + mx;
                    const int msy = at.y + oy + my;
                    EXPECT_NEAR(here.green, 60, 6) << x << "," << y;
                    if (wide) {
                        EXPECT_NEAR(here.red + shot.GetRed(msx, msy), 255, 8) << x << "," << y;
                    } else {
                        EXPECT_NEAR(here.blue + shot.GetBlue(msx, msy), 255, 8) << x << "," << y;
                    }
                    ++inside;
                } else if (AllAround(mask, x, y, false)) {
                    const int wx = ox + x;
                    const int wy = oy + y;
                    if (wx < 0 || wy < 0 || wx >= client.x || wy >= client.y) {
                        continue;
                    }
                    EXPECT_TRUE(Near(shot, sx, sy, skin.GetRed(wx, wy), skin.GetGreen(wx, wy),
                                     skin.GetBlue(wx, wy), 24))
                        << "outside at " << x << "," << y;
                    ++outside;
                }
            }
        }
        EXPECT_GT(inside, 50);
        if (t.type == 1) {
            EXPECT_GT(outside, 20);  // the corners around the disc and the hole
        }
        const BackgroundPlacement& placed = canvas.GetBackgroundPlacement();
        if (wide) {
            EXPECT_EQ(placed.scaledHeight, label.y);
            EXPECT_EQ(placed.cropX, (placed.scaledWidth - label.x + 1) / 2);
        } else {
            EXPECT_EQ(placed.scaledWidth, label.x);
            EXPECT_EQ(placed.cropY, (placed.scaledHeight - label.y + 1) / 2);
        }
    }
}

TEST_F(LabelWindowTest, DragResizeRotateAndNudgeAreEachOneUndoStep) {
    LabelDoc& doc = NewLabel(5, 1);
    LabelWindow& canvas = *StartProgram().GetLabelWindow();
    ImageObject* object = AddPicture(doc, 300, 200, 120, 80);
    canvas.SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == &canvas; }))
        << "the canvas did not take the focus";

    struct Step {
        const char* name;
        std::function<void()> act;
        std::function<bool()> changed;
    };
    const double x0 = object->centreX;
    const double y0 = object->centreY;
    const int w0 = object->width;
    const float a0 = object->angle;
    const std::vector<Step> steps = {
        {"drag", [&] { Drag(ScreenOf(canvas, *object), ScreenOf(canvas, *object, 40, 25)); },
         [&] { return object->centreX != x0 || object->centreY != y0; }},
        {"resize",
         [&] {
             const wxPoint handle = HandlePoint(
                 canvas, *object, LabelEditor::kHandleRight | LabelEditor::kHandleMiddle);
             Drag(handle, handle + wxPoint(50, 0));
         },
         [&] { return object->width != w0; }},
        {"rotate",
         [&] {
             const wxPoint handle = HandlePoint(canvas, *object, LabelEditor::kHandleRotate);
             Drag(handle, handle + wxPoint(80, 40));
         },
         [&] { return object->angle != a0; }},
        {"nudge",
         [&] {
             canvas.SetFocus();
             EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == &canvas; }));
             wxUIActionSimulator sim;
             EXPECT_TRUE(Handled(wxEVT_KEY_UP, [&] { sim.Char(WXK_RIGHT); }))
                 << "the key did not arrive";
         },
         [&] { return object->centreX != x0; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Each step starts from the original geometry.
        object->centreX = x0;
        object->centreY = y0;
        object->width = w0;
        object->angle = a0;
        selectedObject = object;
        redrawNeeded = true;
        ASSERT_TRUE(Repainted(canvas));
        step.act();
        ASSERT_TRUE(step.changed());
        // One undo takes the whole gesture back, one redo brings it again.
        wxCommandEvent undo(wxEVT_MENU, ID_UNDO);
        canvas.ProcessWindowEvent(undo);
        EXPECT_TRUE(WaitUntil([&] { return !step.changed(); })) << "undo";
        EXPECT_EQ(object->centreX, x0);
        EXPECT_EQ(object->centreY, y0);
        wxCommandEvent redo(wxEVT_MENU, ID_REDO);
        canvas.ProcessWindowEvent(redo);
        EXPECT_TRUE(WaitUntil([&] { return step.changed(); })) << "redo";
        canvas.ProcessWindowEvent(undo);
        EXPECT_TRUE(WaitUntil([&] { return !step.changed(); })) << "undo after redo";
    }
}

TEST_F(LabelWindowTest, NudgeKeysByNameWithNumLockOnAndOffAndShiftForTen) {
    LabelDoc& doc = NewLabel(5, 1);
    LabelWindow& canvas = *StartProgram().GetLabelWindow();
    ImageObject* object = AddPicture(doc, 300, 200, 100, 60);
    ASSERT_TRUE(StartProgram().IsEditPageShown()) << "the Edit page must be the current page";

    struct Key {
        int code;
        bool shift;
        int dx;
        int dy;
    };
    const Key keys[] = {
        {WXK_LEFT, false, -1, 0},        {WXK_RIGHT, false, 1, 0},
        {WXK_UP, false, 0, -1},          {WXK_DOWN, false, 0, 1},
        {WXK_RIGHT, true, 10, 0},        {WXK_DOWN, true, 0, 10},
        {WXK_NUMPAD_LEFT, false, -1, 0}, {WXK_NUMPAD_RIGHT, false, 1, 0},
        {WXK_NUMPAD_UP, false, 0, -1},   {WXK_NUMPAD_DOWN, false, 0, 1},
        {WXK_NUMPAD4, false, -1, 0},     {WXK_NUMPAD6, false, 1, 0},
        {WXK_NUMPAD8, false, 0, -1},     {WXK_NUMPAD2, true, 0, 10},
    };
    for (const Key& key : keys) {
        SCOPED_TRACE(key.code);
        selectedObject = object;
        const double x = object->centreX;
        const double y = object->centreY;
        const bool modified = doc.IsModified();
        // Delivered as the keyboard delivers it to the focused canvas; the
        // numeric pad's digits arrive as WXK_NUMPADn only with NumLock on,
        // which the test cannot rely on in the display server.
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = key.code;
        down.m_shiftDown = key.shift;
        down.SetEventObject(&canvas);
        canvas.ProcessWindowEvent(down);
        EXPECT_EQ(object->centreX - x, key.dx);
        EXPECT_EQ(object->centreY - y, key.dy);
        EXPECT_EQ(doc.IsModified(), modified);
    }

    // Escape deselects; Delete (key up) deletes, as the real keys do.
    canvas.SetFocus();
    selectedObject = object;
    wxUIActionSimulator sim;
    sim.Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return selectedObject == nullptr; })) << "Escape did not deselect";
    selectedObject = object;
    sim.Char(WXK_DELETE);
    EXPECT_TRUE(WaitUntil([&] { return doc.GetLabel().GetObjects().empty(); }))
        << "Delete did not delete";
    EXPECT_EQ(selectedObject, nullptr);
    EXPECT_EQ(canvas.GetInsertPosition(), wxPoint(30, 30));
}

TEST_F(LabelWindowTest, ContextMenuAndToolCommands) {
    LabelDoc& doc = NewLabel(3, 1);
    LabelWindow& canvas = *StartProgram().GetLabelWindow();
    SetBackground(doc, Gradient(300, 200));
    ImageObject* lower = AddPicture(doc, 200, 150, 60, 60);
    ImageObject* upper = AddPicture(doc, 230, 170, 60, 60);
    ASSERT_EQ(selectedObject, upper);

    const auto click = [&](int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        canvas.ProcessWindowEvent(event);
    };
    const auto menu = [&](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        canvas.ProcessWindowEvent(event);
    };

    // The menu holds the items in their order.
    const std::vector<int> ids = {ID_UNDO,        ID_REDO,        wxID_SEPARATOR,
                                  ID_CUT,         ID_COPY,        ID_PASTE,
                                  wxID_SEPARATOR, ID_DELETE,      wxID_SEPARATOR,
                                  ID_TOOL_TEXT,   wxID_SEPARATOR, ID_REMOVE_BACKGROUND};
    ASSERT_EQ(canvas.GetContextMenu().GetMenuItemCount(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(canvas.GetContextMenu().FindItemByPosition(i)->GetId(), ids[i]) << i;
    }

    // Right-clicking the lower object selects it and pops the menu up.
    wxUIActionSimulator sim;
    // The menu runs its own loop until it is closed: Escape closes it.
    wxTimer closer;
    int closeAttempts = 0;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++closeAttempts;
        // Only the press: its release would reach the canvas and deselect.
        wxUIActionSimulator esc;
        esc.KeyDown(WXK_ESCAPE);
    });
    closer.Start(400);
    ASSERT_TRUE(MovePointer(sim, ScreenOf(canvas, *lower, -20, -20)));
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(WaitUntil([&] { return closeAttempts >= 1; })) << "no menu came up to close";
    closer.Stop();
    EXPECT_EQ(selectedObject, lower);
    sim.KeyUp(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return selectedObject == nullptr; }))
        << "the Escape release did not deselect";
    selectedObject = lower;

    // Z order: send the lower one to the top and back.
    LabelObjectList& list = doc.GetLabel().GetObjects();
    doc.Modify(false);
    click(ID_TO_TOP);
    EXPECT_EQ(list.front(), lower);
    EXPECT_TRUE(doc.IsModified());
    doc.Modify(false);
    click(ID_TO_TOP);  // already topmost: nothing at all
    EXPECT_FALSE(doc.IsModified());
    click(ID_BACKWARD);
    EXPECT_EQ(list.front(), upper);
    EXPECT_EQ(canvas.GetEditor()->GetLayerHead(2), upper);

    // Flip and rotate.
    click(ID_FLIP_HORIZONTAL);
    EXPECT_TRUE(lower->mirrorX);

    // Remove background, undone and redone through the menu.
    ASSERT_TRUE(doc.GetLabel().GetBackground()->HasPicture());
    menu(ID_REMOVE_BACKGROUND);
    EXPECT_FALSE(doc.GetLabel().GetBackground()->HasPicture());
    menu(ID_UNDO);
    EXPECT_TRUE(doc.GetLabel().GetBackground()->HasPicture());
    menu(ID_REDO);
    EXPECT_FALSE(doc.GetLabel().GetBackground()->HasPicture());

    // Cut and delete the rest: the insert position starts again.
    selectedObject = lower;
    canvas.AdvanceInsertPosition();
    click(ID_CUT);
    EXPECT_EQ(list.size(), 1u);
    selectedObject = upper;
    click(ID_DELETE);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(canvas.GetInsertPosition(), wxPoint(30, 30));
    // Pointer tool with nothing selected, paste of the cut object.
    click(ID_POINTER);
    click(ID_PASTE);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(LabelWindowTest, PasteLandsAtTheNextInsertPosition) {
    LabelDoc& doc = NewLabel(1, 1);
    LabelWindow& canvas = *StartProgram().GetLabelWindow();
    ImageObject* object = AddPicture(doc, 100, 100, 40, 30);
    selectedObject = object;
    wxCommandEvent copy(wxEVT_BUTTON, ID_COPY);
    canvas.ProcessWindowEvent(copy);
    int ox = 0;
    int oy = 0;
    canvas.GetCanvasOrigin(&ox, &oy);
    for (const wxPoint expected : {wxPoint(30, 30), wxPoint(60, 60), wxPoint(90, 90)}) {
        ASSERT_EQ(canvas.GetInsertPosition(), expected);
        wxCommandEvent paste(wxEVT_BUTTON, ID_PASTE);
        canvas.ProcessWindowEvent(paste);
        LabelObject* pasted = selectedObject;
        ASSERT_NE(pasted, nullptr);
        ASSERT_NE(pasted, object);
        // Its top-left corner on the insert position, in window pixels.
        EXPECT_EQ(static_cast<int>(pasted->centreX) - pasted->width / 2 + ox, expected.x);
        EXPECT_EQ(static_cast<int>(pasted->centreY) - pasted->height / 2 + oy, expected.y);
        EXPECT_EQ(doc.GetLabel().GetObjects().front(), pasted);
    }
    // The axes wrap to 0 on their own.
    const wxSize client = canvas.GetClientSize();
    canvas.ResetInsertPosition();
    int steps = 0;
    while (canvas.GetInsertPosition().y != 0 && steps < 1000) {
        canvas.AdvanceInsertPosition();
        ++steps;
    }
    EXPECT_EQ(steps, (client.y - 30 + 29) / 30);
}

TEST_F(LabelWindowTest, ResizeBurstAppliesTheFirstSizeAtOnceAndTheLatestTenMsLater) {
    NewLabel(1, 1);
    LabelWindow& canvas = *StartProgram().GetLabelWindow();
    ASSERT_TRUE(WaitUntil([&] { return !canvas.IsResizePending(); }));
    const wxSize real = canvas.GetClientSize();
    const auto send = [&](const wxSize& size) {
        wxSizeEvent event(size, canvas.GetId());
        event.SetEventObject(&canvas);
        canvas.ProcessWindowEvent(event);
    };
    send(wxSize(700, 500));
    EXPECT_EQ(canvas.GetBackdrop()->GetFrontBitmap()->GetSize(), wxSize(700, 500));
    EXPECT_EQ(canvas.GetEditor()->GetBackBufferSize(), wxSize(700, 500));
    send(wxSize(710, 510));
    send(wxSize(720, 520));
    EXPECT_EQ(canvas.GetBackdrop()->GetFrontBitmap()->GetSize(), wxSize(700, 500));
    EXPECT_TRUE(canvas.IsResizePending());
    EXPECT_TRUE(WaitUntil([&] { return !canvas.IsResizePending(); }));
    EXPECT_EQ(canvas.GetBackdrop()->GetFrontBitmap()->GetSize(), wxSize(720, 520));
    EXPECT_EQ(canvas.GetBackdrop()->width, 720);

    // A hidden page's 0 x 0 makes no bitmap; the next real size lays out.
    send(wxSize(0, 0));
    EXPECT_TRUE(WaitUntil([&] { return !canvas.IsResizePending(); }));
    ASSERT_TRUE(canvas.GetBackdrop()->GetFrontBitmap()->IsOk());
    EXPECT_EQ(canvas.GetBackdrop()->GetFrontBitmap()->GetSize(), wxSize(720, 520));
    send(real);
    EXPECT_TRUE(WaitUntil([&] { return !canvas.IsResizePending(); }));
    EXPECT_EQ(canvas.GetBackdrop()->GetFrontBitmap()->GetSize(), real);
    int ox = 0;
    int oy = 0;
    canvas.GetCanvasOrigin(&ox, &oy);
    EXPECT_EQ(ox, static_cast<int>(
                      std::floor(real.x * 0.5 - canvas.GetCanvasPictureSize().x * 0.5 + 0.5)));
}

TEST_F(LabelWindowTest, KeptClientSizeIsTakenOnceTheWindowHasItsRealSize) {
    LabelDoc& doc = NewLabel(1, 1);
    LabelWindow& programCanvas = *StartProgram().GetLabelWindow();
    // A second canvas on a frame of its own, laid out while the frame is
    // still hidden at its creation size, as at start-up on GTK.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(0, 0), wxSize(400, 300));
    auto* canvas = new LabelWindow(nullptr, nullptr, frame);
    frame->SendSizeEvent();
    canvas->SetView(programCanvas.GetView());
    canvas->SetupCanvas(false);
    const wxSize early = canvas->GetCanvasPictureSize();
    EXPECT_GT(early.x, 0);

    frame->Show();
    frame->SetSize(wxSize(900, 800));
    ASSERT_TRUE(WaitUntil([&] {
        return canvas->GetClientSize().x > 400 && !canvas->IsResizePending() &&
               canvas->GetKeptClientSize() == canvas->GetClientSize();
    })) << "the canvas did not take the frame's new size";
    const wxSize kept = canvas->GetKeptClientSize();
    EXPECT_EQ(kept, canvas->GetClientSize());
    EXPECT_GT(canvas->GetCanvasPictureSize().x, early.x);
    EXPECT_LE(canvas->GetCanvasPictureSize().y, kept.y - 10);

    // Kept from now on, edited or not: a later size (the user resizing the
    // frame) shows the label centred at the size it has, and a new label
    // takes that size too.
    const wxSize laidOut = canvas->GetCanvasPictureSize();
    frame->SetSize(wxSize(700, 600));
    ASSERT_TRUE(WaitUntil([&] {
        return canvas->GetClientSize().x <= 700 && !canvas->IsResizePending() &&
               canvas->GetBackdrop()->GetFrontBitmap()->GetSize() == canvas->GetClientSize();
    })) << "the canvas did not take the frame's smaller size";
    ASSERT_FALSE(commandHistory.CanUndo());
    EXPECT_EQ(canvas->GetKeptClientSize(), kept);
    EXPECT_EQ(canvas->GetCanvasPictureSize(), laidOut);
    int x = 0;
    int y = 0;
    canvas->GetCanvasOrigin(&x, &y);
    EXPECT_NEAR(x, (canvas->GetClientSize().x - laidOut.x) / 2, 1);
    EXPECT_NEAR(y, (canvas->GetClientSize().y - laidOut.y) / 2, 1);
    canvas->SetupCanvas(true);
    EXPECT_EQ(canvas->GetCanvasPictureSize(), laidOut);

    // And after an edit is recorded (the undo steps are in canvas pixels).
    ImageObject turned(wxBitmap(wxImage(20, 20)));
    turned.Rotate(5.0f);
    ASSERT_TRUE(commandHistory.CanUndo());
    frame->SetSize(wxSize(640, 560));
    ASSERT_TRUE(WaitUntil([&] {
        return canvas->GetClientSize().x <= 640 && !canvas->IsResizePending();
    })) << "the canvas did not take the frame's smaller size";
    EXPECT_EQ(canvas->GetKeptClientSize(), kept);
    EXPECT_EQ(canvas->GetCanvasPictureSize(), laidOut);
    canvas->SetupCanvas(false);
    EXPECT_EQ(canvas->GetCanvasPictureSize(), laidOut);
    commandHistory.Clear();

    // Destroyed with its resize timer running: nothing fires afterwards.
    frame->SetSize(wxSize(650, 550));
    wxTheApp->Yield(true);
    canvas->SetView(nullptr);
    frame->Destroy();
    Pump(60);
    (void)doc;
}

// The canvas's skin is scaled for the size the canvas is seen at: not for
// the sizes it passes through while its page is hidden (the small one the
// frame is built at), and not again for a size it already has.
TEST_F(LabelWindowTest, TheSkinIsScaledOnlyForTheSizeTheCanvasIsSeenAt) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(0, 0), wxSize(300, 200));
    auto* canvas = new LabelWindow(nullptr, nullptr, frame);
    canvas->SetBackgroundBitmap(wxBitmap(wxImage(64, 48)));
    canvas->stretch = true;
    frame->SendSizeEvent();
    Pump(40);
    EXPECT_EQ(canvas->GetScaleCount(), 0);

    frame->Show();
    frame->SetSize(wxSize(700, 500));
    const auto settled = [&] {
        const wxBitmap* backdrop = canvas->GetBackdrop()->GetFrontBitmap();
        return canvas->GetClientSize().x > 300 && !canvas->IsResizePending() &&
               backdrop != nullptr && backdrop->IsOk() &&
               backdrop->GetSize() == canvas->GetClientSize();
    };
    ASSERT_TRUE(WaitUntil(settled)) << "the canvas did not take the frame's size";
    Pump(40);
    EXPECT_EQ(canvas->GetScaleCount(), 1);

    // GTK's confirmation of the size, or a burst that ends where it began:
    // the backdrop drawn for that size stays.
    const wxBitmap drawn = *canvas->GetBackdrop()->GetFrontBitmap();
    wxSizeEvent same(canvas->GetClientSize(), canvas->GetId());
    same.SetEventObject(canvas);
    canvas->ProcessWindowEvent(same);
    ASSERT_TRUE(WaitUntil([&] { return !canvas->IsResizePending(); }));
    EXPECT_TRUE(canvas->GetBackdrop()->GetFrontBitmap()->IsSameAs(drawn));
    EXPECT_EQ(canvas->GetScaleCount(), 1);
    frame->Destroy();
    Pump(60);
}

// What the user types into a text's editor stays in the editor: the keys
// reach the text control first and come back through the application's
// forwarding, which must not make the canvas take them for its own.
TEST_F(LabelWindowTest, TheTextEditorTakesTheKeysTypedAfterTheDoubleClick) {
    LabelDoc& doc = NewLabel(1, 1);
    LabelWindow& canvas = *StartProgram().GetLabelWindow();
    auto* text = new TextObject("Disc title", &canvas, -1, wxPoint(0, 0), wxSize(200, 60));
    text->centreX = 300;
    text->centreY = 200;
    canvas.GetEditor()->AddObject(2, text, &doc.GetLabel().GetObjects());
    text->id = doc.GetLabel().AddObject(text);
    commandHistory.Clear();
    ASSERT_TRUE(Repainted(canvas));

    wxUIActionSimulator sim;
    ASSERT_TRUE(MovePointer(sim, ScreenOf(canvas, *text)));
    sim.MouseDblClick();
    // Shown over the object while editing; parked far off the window otherwise.
    const auto editorOpen = [text] {
        const wxTextCtrl* editor = text->GetTextCtrl();
        return editor != nullptr && editor->IsShownOnScreen() && editor->GetPosition().x >= 0;
    };
    ASSERT_TRUE(WaitUntil(editorOpen)) << "the double-click opened no editor";
    wxTextCtrl* editor = text->GetTextCtrl();
    EXPECT_TRUE(WaitUntil([editor] { return wxWindow::FindFocus() == editor; }))
        << "the editor did not take the focus";

    // Typed at once, without a second click.
    sim.Text("ab");
    EXPECT_TRUE(WaitUntil([text] {
        return text->GetText().length() == wxString("Disc title").length() + 2;
    })) << text->GetText();
    EXPECT_TRUE(text->GetText().Contains("ab")) << text->GetText();

    const double x = text->centreX;
    const double y = text->centreY;
    sim.Char(WXK_END);
    for (int i = 0; i < 8; ++i) {
        sim.Char(WXK_LEFT);
    }
    sim.Char(WXK_DELETE);
    // The Delete is the last key: once it took a character, all were handled.
    EXPECT_TRUE(WaitUntil(
        [text] { return text->GetText().length() == wxString("Disc title").length() + 1; }, 5000))
        << text->GetText();
    EXPECT_EQ(text->centreX, x) << "Left moved the object";
    EXPECT_EQ(text->centreY, y);
    ASSERT_EQ(doc.GetLabel().GetObjects().size(), 1u) << "Delete removed the object";
    EXPECT_EQ(selectedObject, text);
    EXPECT_TRUE(editorOpen()) << "a key closed the editor";
    EXPECT_EQ(text->GetText().length(), wxString("Disc title").length() + 1);
    const wxString typed = text->GetText();

    // Escape ends the editing: the whole of it is one undo step.
    sim.Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !editorOpen(); })) << "Escape left the editor open";
    EXPECT_EQ(text->GetText(), typed);
    ASSERT_EQ(commandHistory.GetCount(), 1);
    commandHistory.Undo(&canvas);
    EXPECT_EQ(text->GetText(), "Disc title");
}

TEST_F(LabelWindowTest, TextToolsActOnlyOnTextsTheyFit) {
    LabelDoc& doc = NewLabel(1, 1);
    LabelWindow& canvas = *StartProgram().GetLabelWindow();
    auto* text = new TextObject("Disc title", &canvas, -1, wxPoint(0, 0), wxSize(200, 60));
    text->centreX = 300;
    text->centreY = 200;
    canvas.GetEditor()->AddObject(2, text, &doc.GetLabel().GetObjects());
    text->id = doc.GetLabel().AddObject(text);
    const auto click = [&](int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        canvas.ProcessWindowEvent(event);
    };
    const auto spin = [&](wxEventType type) {
        wxSpinEvent event(type, ID_RADIUS);
        canvas.ProcessWindowEvent(event);
    };

    // A horizontal text does not turn and has no radius.
    doc.Modify(false);
    const float angle = text->angle;
    click(ID_TURN_TEXT_RIGHT);
    spin(wxEVT_SPIN_UP);
    EXPECT_EQ(text->angle, angle);
    EXPECT_FALSE(doc.IsModified());

    // Each alignment and layout button gives the text its own.
    const std::pair<int, int> alignments[] = {{ID_ALIGN_CENTRE, TextLayout::kAlignCentre},
                                              {ID_ALIGN_RIGHT, TextLayout::kAlignRight},
                                              {ID_ALIGN_LEFT, TextLayout::kAlignLeft}};
    for (const auto& [button, alignment] : alignments) {
        click(button);
        EXPECT_EQ(text->alignment, alignment) << button;
    }
    EXPECT_TRUE(doc.IsModified());
    const struct {
        int button;
        int mode;
        int style;
        bool arcSide;
    } layouts[] = {
        {ID_TEXT_VERTICAL, TextObject::kVertical, TextObject::kStyleVertical, true},
        {ID_TEXT_CONVEX, TextObject::kCircular, TextObject::kStyleConvex, true},
        {ID_TEXT_HORIZONTAL, TextObject::kHorizontal, TextObject::kStyleHorizontal, true},
        {ID_TEXT_CONCAVE, TextObject::kCircular, TextObject::kStyleConcave, false},
    };
    for (const auto& layout : layouts) {
        click(layout.button);
        EXPECT_EQ(text->mode, layout.mode) << layout.button;
        EXPECT_EQ(text->style, layout.style) << layout.button;
        EXPECT_EQ(text->arcSide, layout.arcSide) << layout.button;
    }

    // Circular now: turned by 5 degrees each way, the radius by 5.
    click(ID_TURN_TEXT_RIGHT);
    EXPECT_NEAR(text->angle - angle, 5.0 * M_PI / 180.0, 1e-4);
    click(ID_TURN_TEXT_LEFT);
    EXPECT_NEAR(std::remainder(text->angle - angle, 2 * M_PI), 0.0, 1e-4);  // angles wrap
    const int radius = text->radius;
    spin(wxEVT_SPIN_UP);
    EXPECT_EQ(text->radius, radius + 5);
    spin(wxEVT_SPIN_DOWN);
    EXPECT_EQ(text->radius, radius);

    // A picture is no text: the text tools leave it alone.
    ImageObject* picture = AddPicture(doc, 100, 100, 40, 40);
    doc.Modify(false);
    click(ID_ALIGN_LEFT);
    click(ID_TEXT_CONVEX);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(selectedObject, picture);
}
