/*
 * Gtest cases that drive the label editor through the shared EditorFixture: they add boxes to
 * layers, press, drag and release the mouse, nudge, cut, copy, paste and load, and then check
 * handle codes, cursors, back-buffer pixels, object geometry and the command history. The fixture
 * globals (`selectedObject`, `redrawNeeded`, `drawMode`, `drawingDC`, `commandHistory`, `list` and
 * the drag command pointers) are shared between the editor and these tests, so many cases reset
 * them before acting. Layer 2 holds the user's objects, layer 3 the backdrop and layer 1 the
 * overlay. Each user-object case clears layer 2 or the history before its next round, so earlier
 * rounds cannot leak selections or commands into later checks.
 */
#include "engine/LabelEditor.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "engine/ObjectCommand.h"

namespace {

// A quarter turn as a float, used so turned boxes put their sides exactly on the pixel rows and
// columns the cases name.
constexpr float kHalfPi = 1.5707964f;

// Adds helpers for a full-buffer backdrop, reading back-buffer pixels and making a selected 100 x
// 50 box whose edges lie at x 150..250 and y 125..175.
class LabelEditorTest : public EditorFixture {
protected:
    // A white backdrop over the whole back buffer, as the canvas inserts it.
    BoxObject* AddBackdrop() {
        auto* backdrop = new BoxObject(200, 150, 400, 300, *wxWHITE);
        // Layer 3 is the backdrop layer; later tests expect objects added here never to be
        // selected, hit or recorded.
        editor->AddObject(3, backdrop, nullptr);
        return backdrop;
    }
    wxColour BufferPixel(int x, int y) {
        // Reads the editor's back buffer, not what a paint shows, so the result depends on the
        // last Draw having rebuilt it.
        const wxImage image = editor->GetSurface()->GetBackBufferImage();
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    // The selection of a fresh 100 x 50 box at (200, 150) with an empty history.
    BoxObject* SelectedBox(float angle = 0.0f) {
        // The box is expected to become the selection; the test relies on AddBox selecting the box
        // it adds.
        BoxObject* box = AddBox(200, 150, 100, 50);
        box->angle = angle;
        // Clears the AddBox command so each case counts only the commands its own drag or nudge
        // records.
        commandHistory.Clear();
        return box;
    }
};

// --- handles and cursors ---------------------------------------------------------

struct HandleCase {
    const char* name;
    float angle;
    bool mirrored;
    int x, y;
    int code;
};

// The box spans x 150..250 and y 125..175, so the right handle at 252 is 2 past the edge while 249
// is still inside; the rotation handle is hit from y 100 down to 106 only.
TEST_F(LabelEditorTest, HandleCodesFollowTheSelectedBox) {
    const HandleCase cases[] = {
        {"rotation handle 50 above", 0, false, 200, 100, 128},
        {"rotation handle lowest row", 0, false, 200, 106, 128},
        {"below the rotation handle", 0, false, 200, 107, 0},
        {"top-left", 0, false, 146, 121, 17},
        {"top", 0, false, 200, 121, 18},
        {"top-right", 0, false, 252, 121, 20},
        {"left", 0, false, 146, 150, 33},
        {"right, 52 right of centre", 0, false, 252, 150, 36},
        {"inside, 49 right of centre", 0, false, 249, 150, 0},
        {"bottom-left", 0, false, 146, 177, 65},
        {"bottom", 0, false, 200, 177, 66},
        {"bottom-right", 0, false, 252, 177, 68},
        {"box centre", 0, false, 200, 150, 0},
        {"far away", 0, false, 350, 150, 0},
        // A quarter turn carries the object's right side below the centre.
        {"turned: right below", kHalfPi, false, 200, 202, 36},
        {"turned: rotation handle right", kHalfPi, false, 250, 150, 128},
        {"turned: top-left", kHalfPi, false, 228, 97, 17},
        {"turned: beside the rotation handle", kHalfPi, false, 252, 160, 0},
        // The mirror does not swap handles.
        {"mirrored top-left", 0, true, 146, 121, 17},
        {"mirrored right", 0, true, 252, 150, 36},
    };
    // Each case builds a fresh box, so the angle and mirrors of one case never carry into the
    // next.
    for (const HandleCase& c : cases) {
        BoxObject* box = SelectedBox(c.angle);
        box->mirrorX = c.mirrored;
        box->mirrorY = c.mirrored;
        EXPECT_EQ(editor->HitTestHandle(c.x, c.y), c.code) << c.name;
        // Emptying layer 2 also drops the selection, which the final check needs to see code 0
        // with nothing selected.
        editor->ClearLayer(2);
    }
    EXPECT_EQ(editor->HitTestHandle(200, 100), 0) << "no selection";
}

struct CursorCase {
    float angle;
    int code;
    int cursor;
};

// Cursor choice depends on the handle and the object's angle: 0.8 rad turns the top-left handle
// into a north-south cursor, 1.0 rad turns the top-right into west-east, and a NaN angle falls
// back to southwest-northeast for the right handle.
TEST_F(LabelEditorTest, CursorFollowsTheHandleAndTheObjectsAngle) {
    const CursorCase cases[] = {
        {0.0f, 36, LabelEditor::kCursorWestEast},
        {0.0f, 33, LabelEditor::kCursorWestEast},
        {0.0f, 17, LabelEditor::kCursorNorthwestSoutheast},
        {0.0f, 68, LabelEditor::kCursorNorthwestSoutheast},
        {0.0f, 18, LabelEditor::kCursorNorthSouth},
        {0.0f, 66, LabelEditor::kCursorNorthSouth},
        {0.0f, 20, LabelEditor::kCursorSouthwestNortheast},
        {0.0f, 65, LabelEditor::kCursorSouthwestNortheast},
        {0.0f, 128, LabelEditor::kCursorRotate},
        {0.8f, 17, LabelEditor::kCursorNorthSouth},
        {1.0f, 20, LabelEditor::kCursorWestEast},  // wraps past a turn once
        {kHalfPi, 36, LabelEditor::kCursorNorthSouth},
        {-1.0f, 36, LabelEditor::kCursorWestEast},
        {std::numeric_limits<float>::quiet_NaN(), 36, LabelEditor::kCursorSouthwestNortheast},
    };
    // UpdateHandleCursor is called directly with a code, so no hit test takes part; only the
    // selected box's angle matters.
    for (const CursorCase& c : cases) {
        SelectedBox(c.angle);
        editor->UpdateHandleCursor(frame, c.code);
        EXPECT_EQ(editor->GetCursorId(), c.cursor) << c.angle << " " << c.code;
        EXPECT_TRUE(frame->GetCursor().IsOk());
        editor->ClearLayer(2);
    }
    // Code 0 is expected to clear the frame's cursor, so GetCursor returns an invalid cursor.
    editor->UpdateHandleCursor(frame, 0);
    EXPECT_EQ(editor->GetCursorId(), LabelEditor::kCursorNone);
    EXPECT_FALSE(frame->GetCursor().IsOk());
}

// Each cursor kind is built once and reused: returning to the box after leaving it, or moving
// between two points over the same handle, must give back the identical cursor object.
TEST_F(LabelEditorTest, HoveringReusesTheCursorsItMadeOnce) {
    SelectedBox();
    Hover(220, 150);
    EXPECT_EQ(editor->GetCursorId(), LabelEditor::kCursorMove);
    const wxCursor move = frame->GetCursor();
    ASSERT_TRUE(move.IsOk());

    // Hovering away from the box clears the cursor; the move cursor kept in `move` must survive
    // that.
    Hover(20, 20);
    EXPECT_FALSE(frame->GetCursor().IsOk());
    Hover(221, 150);
    Hover(222, 151);
    EXPECT_TRUE(frame->GetCursor().IsSameAs(move));

    // 252 is 52 right of the box centre, the right handle, so the west-east cursor replaces the
    // move cursor.
    Hover(252, 150);
    EXPECT_EQ(editor->GetCursorId(), LabelEditor::kCursorWestEast);
    const wxCursor side = frame->GetCursor();
    Hover(223, 150);
    Hover(253, 150);
    EXPECT_TRUE(frame->GetCursor().IsSameAs(side));
}

// --- drawing --------------------------------------------------------------------

TEST_F(LabelEditorTest, BackBufferIsRebuiltOnlyWhenTheRedrawFlagIsSet) {
    // The backdrop and the red box are each drawn once into the back buffer per rebuild, counted
    // by `draws`.
    BoxObject* backdrop = AddBackdrop();
    BoxObject* box = AddBox(100, 100, 40, 40, *wxRED);
    wxBitmap shown(400, 300);
    wxMemoryDC dc(shown);

    // The first Draw rebuilds the buffer, clears `redrawNeeded` and draws at low quality.
    editor->Draw(&dc, false);
    EXPECT_FALSE(redrawNeeded);
    EXPECT_EQ(backdrop->draws, 1);
    EXPECT_EQ(box->draws, 1);
    EXPECT_FALSE(box->lastHighQuality);

    // Without the flag set again, Draw only copies the existing buffer, so the draw count stays at
    // 1.
    editor->Draw(&dc, false);
    EXPECT_EQ(box->draws, 1);

    // The bitmap must be deselected before ConvertToImage reads it, then selected again for the
    // next Draw.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = shown.ConvertToImage();
    EXPECT_EQ(wxColour(image.GetRed(100, 100), image.GetGreen(100, 100), image.GetBlue(100, 100)),
              *wxRED);
    dc.SelectObject(shown);

    // Setting the flag forces the next Draw to redraw every object, so both counts reach 2.
    redrawNeeded = true;
    editor->Draw(&dc, false);
    EXPECT_EQ(backdrop->draws, 2);
    EXPECT_EQ(box->draws, 2);
}

// Red (x 70..130) and green (x 90..150) overlap at x 110; the red one, added last, is the
// selection.
TEST_F(LabelEditorTest, SentToBackSelectionIsDrawnAtItsDepthOnce) {
    AddBackdrop();
    BoxObject* green = AddBox(120, 100, 60, 60, *wxGREEN);
    BoxObject* red = AddBox(100, 100, 60, 60, *wxRED);
    ASSERT_EQ(selectedObject, red);
    editor->Draw(nullptr, false);
    EXPECT_EQ(BufferPixel(110, 100), *wxRED);

    // SendToBack sets drawMode 1, and the next Draw is expected to leave the selection under the
    // green box there and switch drawMode to 2.
    red->SendToBack(&list);
    EXPECT_EQ(drawMode, 1);
    editor->Draw(nullptr, false);
    EXPECT_EQ(BufferPixel(110, 100), *wxGREEN);
    EXPECT_EQ(drawMode, 2);

    // A full rebuild goes back to drawing the selection above the other objects, so red wins at x
    // 110 again.
    redrawNeeded = true;
    editor->Draw(nullptr, false);
    EXPECT_EQ(BufferPixel(110, 100), *wxRED) << "the selection is drawn on top again";
    (void)green;
}

// The selection frame is drawn over user objects but under the overlay: handles and the rotation
// stem show first, then an overlay box covers the right handle.
TEST_F(LabelEditorTest, SelectionFrameLiesBetweenObjectsAndOverlay) {
    AddBackdrop();
    SelectedBox();
    // Press the right handle so it is drawn as the active one.
    Press(252, 150);
    ASSERT_EQ(editor->GetActiveHandle(), 36);
    // The active handle at (253, 150) is filled red; other handles and the rotation handle are
    // white inside; the stem at (200, 110), between the top edge and the rotation handle, is
    // black.
    editor->Draw(nullptr, false);
    EXPECT_EQ(BufferPixel(253, 150), *wxRED) << "active handle";
    EXPECT_EQ(BufferPixel(147, 178), *wxWHITE) << "inside another handle";
    EXPECT_EQ(BufferPixel(200, 100), *wxWHITE) << "inside the rotation handle";
    EXPECT_EQ(BufferPixel(200, 110), *wxBLACK) << "rotation stem";

    // A 20 x 20 overlay at (250, 150) covers the active handle; layer 1 is expected to be drawn
    // above the frame.
    auto* overlay = new BoxObject(250, 150, 20, 20, *wxGREEN);
    editor->AddObject(1, overlay, nullptr);
    editor->Draw(nullptr, false);
    EXPECT_EQ(BufferPixel(253, 150), *wxGREEN);
}

// Draw with its second argument true paints only layer 2 in high quality onto the given DC and
// leaves the back buffer, the other layers, the flags and `drawingDC` as they were.
TEST_F(LabelEditorTest, DirectDrawPaintsOnlyUserObjectsAndLeavesTheEditorAlone) {
    BoxObject* backdrop = AddBackdrop();
    auto* overlay = new BoxObject(10, 10, 4, 4, *wxGREEN);
    editor->AddObject(1, overlay, nullptr);
    BoxObject* box = SelectedBox();
    box->colour = *wxRED;
    editor->Draw(nullptr, false);
    const wxImage before = editor->GetSurface()->GetBackBufferImage();
    const int backdropDraws = backdrop->draws;
    const int overlayDraws = overlay->draws;
    // drawMode is set to 1 so the test can show a direct draw does not advance it the way a
    // buffered draw does.
    drawMode = 1;

    wxBitmap target(400, 300);
    wxMemoryDC dc(target);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The target starts white, so any pixel the direct draw does not touch stays white.
    editor->Draw(&dc, true);
    dc.SelectObject(wxNullBitmap);

    EXPECT_TRUE(box->lastHighQuality);
    EXPECT_EQ(backdrop->draws, backdropDraws);
    EXPECT_EQ(overlay->draws, overlayDraws);
    // The editor must restore `drawingDC` to its surface after drawing to the given DC.
    EXPECT_EQ(drawingDC, editor->GetSurface());
    EXPECT_FALSE(redrawNeeded);
    EXPECT_EQ(drawMode, 1);
    // Compares the whole RGB buffer byte by byte (width x height x 3) against the copy taken
    // before the direct draw.
    const wxImage after = editor->GetSurface()->GetBackBufferImage();
    EXPECT_EQ(
        0, memcmp(before.GetData(), after.GetData(), before.GetWidth() * before.GetHeight() * 3));

    const wxImage drawn = target.ConvertToImage();
    EXPECT_EQ(drawn.GetRed(200, 150), 255);
    EXPECT_EQ(drawn.GetGreen(200, 150), 0);
    // No selection frame: the rotation stem's spot stays white.
    EXPECT_EQ(drawn.GetRed(200, 110), 255);
    EXPECT_EQ(drawn.GetGreen(200, 110), 255);
}

// A scene for the drag repaints: a backdrop, overlapping and turned boxes, and
// an overlay over part of the canvas.
class DragRepaintTest : public LabelEditorTest {
protected:
    // The scene holds a far cyan box at (350, 250), two turned boxes overlapping the selection, a
    // grey overlay band across the top and a red 0.3 rad selection; the final Draw leaves a clean
    // buffer for each test.
    void SetUp() override {
        LabelEditorTest::SetUp();
        AddBackdrop();
        far = AddBox(350, 250, 40, 40, *wxCYAN);
        AddBox(180, 140, 90, 60, *wxGREEN)->angle = 0.4f;
        AddBox(230, 170, 50, 70, wxColour(128, 0, 128))->angle = 2.0f;
        editor->AddObject(1, new BoxObject(200, 40, 400, 30, wxColour(90, 90, 90)), nullptr);
        box = AddBox(200, 150, 100, 50, *wxRED);
        box->angle = 0.3f;
        // Drops the AddBox commands so each test's history starts empty.
        commandHistory.Clear();
        editor->Draw(nullptr, false);
    }
    wxImage Buffer() { return editor->GetSurface()->GetBackBufferImage(); }
    // Forces a complete rebuild and returns it, the reference the repaint after a drag step is
    // compared with.
    wxImage FullRebuild() {
        redrawNeeded = true;
        editor->Draw(nullptr, false);
        return Buffer();
    }
    // Clipped drawing may round the coverage of a few antialiased edge pixels
    // differently; anything missing or misplaced differs far more.
    static bool AlmostSameImage(const wxImage& a, const wxImage& b) {
        if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) {
            return false;
        }
        int differing = 0;
        const unsigned char* p = a.GetData();
        const unsigned char* q = b.GetData();
        // A pixel fails the match as soon as one channel differs by more than 24; up to 20 pixels
        // may differ by less.
        for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i, p += 3, q += 3) {
            const int d =
                std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
            if (d > 24) {
                return false;
            }
            differing += d > 0;
        }
        return differing <= 20;
    }

    BoxObject* far = nullptr;
    BoxObject* box = nullptr;
};

// For a move, a resize and a rotation, the buffer after each drag step's repaint must nearly match
// a full rebuild of the same state.
TEST_F(DragRepaintTest, DragStepsRepaintWhatAFullRebuildWould) {
    struct Drag {
        const char* name;
        wxPoint press;
        std::vector<wxPoint> steps;
    };
    const Drag drags[] = {
        {"move", {200, 150}, {{205, 152}, {240, 190}, {120, 60}, {190, 150}}},
        {"resize", {0, 0}, {{10, 3}, {40, 12}, {-20, -6}}},
        {"rotate", {0, 0}, {{300, 150}, {200, 260}, {90, 120}}},
    };
    for (const Drag& d : drags) {
        wxPoint press = d.press;
        std::vector<wxPoint> steps = d.steps;
        // The press points depend on the turned box, so they are computed from its own transform
        // rather than written as fixed points.
        if (d.name == std::string("resize")) {
            // The right handle, wherever the turned box has it now.
            box->ApplyTransform(true);
            // The right handle sits 3 past the right edge on the box's own x axis; LogicalToDevice
            // maps that through the box's rotation to canvas pixels.
            press = drawingDC->LogicalToDevice(wxPoint(box->width / 2 + 3, 0));
            // The world transform is reset so later drawing through `drawingDC` is not left
            // rotated by the box.
            drawingDC->ResetWorldTransform();
            for (wxPoint& p : steps) {
                // The resize steps are offsets from the handle, turned into absolute points here.
                p += press;
            }
        } else if (d.name == std::string("rotate")) {
            box->ApplyTransform(true);
            // The rotation handle is 25 above the top edge along the box's own y axis.
            press = drawingDC->LogicalToDevice(wxPoint(0, -(box->height / 2) - 25));
            drawingDC->ResetWorldTransform();
        }
        Press(press.x, press.y);
        editor->Draw(nullptr, false);
        for (const wxPoint& p : steps) {
            DragTo(p.x, p.y);
            editor->Draw(nullptr, false);
            const wxImage repainted = Buffer();
            // FullRebuild sets `redrawNeeded` and redraws, so the next step starts from a freshly
            // rebuilt buffer.
            EXPECT_TRUE(AlmostSameImage(repainted, FullRebuild()))
                << d.name << " " << p.x << "," << p.y;
        }
        // Releasing ends the drag before the next kind starts from where the box now is.
        Release(steps.back().x, steps.back().y);
        editor->Draw(nullptr, false);
    }
}

// A drag step is expected to repaint only near the selection: a change to the far box that records
// no command stays hidden until a full rebuild.
TEST_F(DragRepaintTest, DragStepRepaintsOnlyAroundTheSelection) {
    Press(200, 150);
    editor->Draw(nullptr, false);
    // Changed behind the editor's back: only a full rebuild shows it.
    far->colour = *wxBLACK;
    DragTo(210, 150);
    editor->Draw(nullptr, false);
    // The far box's pixel still shows cyan, proving the step did not repaint it.
    EXPECT_EQ(BufferPixel(350, 250), *wxCYAN);
    DragTo(220, 150);
    DragTo(230, 150);
    editor->Draw(nullptr, false);
    // Two drag steps without a paint between them must still repaint only near the selection.
    EXPECT_EQ(BufferPixel(350, 250), *wxCYAN) << "steps without a paint between";
    // The full rebuild finally draws the far box in its new black colour, red channel 0.
    EXPECT_EQ(FullRebuild().GetRed(350, 250), 0);
}

// Anything during a drag other than the drag step itself (a recorded command, undo and redo, a
// redraw request, a new back buffer or base transform) must make the next Draw rebuild everything,
// so the far box's new colour shows.
TEST_F(DragRepaintTest, OtherChangesDuringADragRebuildEverything) {
    struct Interruption {
        const char* name;
        std::function<void()> change;
        bool beforeStep;
    };
    const Interruption cases[] = {
        {"a recorded change before the step", [this] { far->Flip(true); }, true},
        {"a recorded change after the step", [this] { far->Flip(true); }, false},
        {"an undo after the step",
         [] {
             commandHistory.Undo(nullptr);
             commandHistory.Redo(nullptr);
         },
         false},
        {"a redraw request before the step", [] { redrawNeeded = true; }, true},
        {"a new back buffer after the step", [this] { editor->ResizeBackBuffer(wxSize(400, 300)); },
         false},
        {"a new base transform after the step",
         [this] {
             editor->SetBaseTransformFromRects(wxRect(0, 0, 400, 300), wxRect(1, 0, 400, 300));
         },
         false},
    };
    // Each round's press lands on the box's centre, which the previous round's release moved 10 to
    // the right.
    int x = 200;
    for (const Interruption& c : cases) {
        // One case changes the base transform, so every round starts from the identity to keep the
        // press points valid.
        editor->SetBaseTransform(platform::WorldTransform{});
        Press(x, 150);
        editor->Draw(nullptr, false);
        DragTo(x + 5, 150);
        editor->Draw(nullptr, false);
        // The far box is recoloured without a command; only a full rebuild can show it.
        far->colour = c.beforeStep ? *wxBLACK : *wxBLUE;
        if (c.beforeStep) {
            c.change();
        }
        DragTo(x + 10, 150);
        if (!c.beforeStep) {
            c.change();
        }
        editor->Draw(nullptr, false);
        const wxColour seen = BufferPixel(350, 250);
        // Still cyan would mean the Draw repainted only around the selection and missed the
        // interruption.
        EXPECT_NE(seen, *wxCYAN) << c.name;
        Release(x + 10, 150);
        // Restoring cyan and rebuilding resets the scene for the next round.
        far->colour = *wxCYAN;
        FullRebuild();
        x += 10;
    }
}

// A 0 x 0 back buffer and zero-sized boxes must draw nothing, fail nothing and still clear
// `redrawNeeded`.
TEST_F(LabelEditorTest, EmptyBackBufferAndZeroSizedObjectsDrawNothingAndFailNothing) {
    AddBox(100, 100, 0, 0);
    AddBox(150, 100, 0, 30);
    editor->ResizeBackBuffer(wxSize(0, 0));
    EXPECT_EQ(editor->GetBackBufferSize(), wxSize(0, 0));
    wxBitmap shown(10, 10);
    wxMemoryDC dc(shown);
    editor->Draw(&dc, false);
    editor->Draw(&dc, true);
    EXPECT_FALSE(redrawNeeded);
    // A negative width is expected to leave the buffer at 0 x 0 rather than accept the size.
    editor->ResizeBackBuffer(wxSize(-5, 20));
    editor->Draw(&dc, false);
    EXPECT_EQ(editor->GetBackBufferSize(), wxSize(0, 0));
}

// --- layers and selection ---------------------------------------------------------

TEST_F(LabelEditorTest, BackdropAndOverlayAreNeverTheUsersToMoveOrDelete) {
    // The backdrop and overlay cover the whole canvas, and neither hit tests, handles, deletion,
    // copying, nudging nor dragging may act on them, even when forced into `selectedObject`.
    BoxObject* backdrop = AddBackdrop();
    auto* overlay = new BoxObject(200, 150, 400, 300, *wxGREEN);
    editor->AddObject(1, overlay, nullptr);
    EXPECT_EQ(selectedObject, nullptr) << "inserting them selects nothing";

    for (LabelObject* fixed :
         {static_cast<LabelObject*>(backdrop), static_cast<LabelObject*>(overlay)}) {
        selectedObject = fixed;
        // FindObjectAt on layer 2 must not return the forced selection, though it lies right under
        // the point.
        EXPECT_EQ(editor->FindObjectAt(2, 200, 150), nullptr);
        // 402 is 2 past the right edge of the 400-wide object, where a right handle would be hit
        // for a user object.
        EXPECT_EQ(editor->HitTestHandle(402, 150), 0);
        editor->DeleteSelected(&list);
        editor->Copy();
        EXPECT_FALSE(editor->HasClipboard());
        editor->NudgeRight(true);
        EXPECT_EQ(fixed->centreX, 200.0);

        selectedObject = fixed;
        Press(200, 150);
        DragTo(230, 170);
        Release(230, 170);
        EXPECT_EQ(fixed->centreX, 200.0);
        EXPECT_EQ(fixed->centreY, 150.0);
        EXPECT_FALSE(editor->IsDragging());
    }
    // Both fixed objects are still at the heads of their layers, and no command was recorded.
    EXPECT_EQ(editor->GetLayerHead(3), backdrop);
    EXPECT_EQ(editor->GetLayerHead(1), overlay);
    EXPECT_FALSE(commandHistory.CanUndo());
}

// After deletion the box is owned by the deletion command; a stale `selectedObject` pointing at it
// must make delete, cut, nudge and hit tests do nothing.
TEST_F(LabelEditorTest, AStaleSelectionOfADeletedObjectIsIgnored) {
    BoxObject* box = AddBox(200, 150, 100, 50);
    commandHistory.Clear();
    editor->DeleteSelected(&list);
    ASSERT_EQ(commandHistory.GetCount(), 1);
    // The deletion command owns it now; a second deletion would free it twice.
    selectedObject = box;
    editor->DeleteSelected(&list);
    editor->Cut(&list);
    editor->NudgeLeft(false);
    // 252 would be the right handle of this 100-wide box if it were still selected.
    EXPECT_EQ(editor->HitTestHandle(252, 150), 0);
    EXPECT_EQ(commandHistory.GetCount(), 1);
    EXPECT_FALSE(editor->HasClipboard());
    EXPECT_EQ(box->centreX, 200.0);
    // Clears the stale pointer so nothing after the test uses it.
    selectedObject = nullptr;
}

// Where two boxes overlap, the selection is tried before the layer order; outside the selection
// the upper box is found, and layer 4 yields nothing.
TEST_F(LabelEditorTest, FindObjectAtTriesTheSelectionFirst) {
    BoxObject* lower = AddBox(100, 100, 60, 60);
    BoxObject* upper = AddBox(110, 100, 60, 60);
    EXPECT_EQ(editor->FindObjectAt(2, 105, 100), upper);
    selectedObject = lower;
    // At x 105 both boxes cover the point; with `lower` selected it wins over `upper`.
    EXPECT_EQ(editor->FindObjectAt(2, 105, 100), lower);
    EXPECT_EQ(editor->FindObjectAt(2, 135, 100), upper);
    EXPECT_EQ(editor->FindObjectAt(2, 300, 100), nullptr);
    EXPECT_EQ(editor->FindObjectAt(4, 105, 100), nullptr);
}

// ClearLayer must destroy every object in the layer, as the `destroyed` flags show, and drop a
// selection that pointed into it.
TEST_F(LabelEditorTest, ClearingALayerDeletesItsObjectsAndTheirSelection) {
    bool freedTop = false;
    bool freedBottom = false;
    AddBox(10, 10, 5, 5)->destroyed = &freedBottom;
    AddBox(20, 20, 5, 5)->destroyed = &freedTop;
    commandHistory.Clear();
    editor->ClearLayer(2);
    EXPECT_TRUE(freedTop);
    EXPECT_TRUE(freedBottom);
    EXPECT_EQ(editor->GetLayerHead(2), nullptr);
    EXPECT_EQ(selectedObject, nullptr);
}

// Centre x and width scale by newW / oldW, centre y and height by newH / oldH; with an old size
// that is zero or negative nothing changes. For 200 x 100 to 400 x 50: centre (50, 100) becomes
// (100, 50) and 40 x 40 becomes 80 x 20.
TEST_F(LabelEditorTest, RescaleObjectsScalesByTheSizeRatioUnlessTheOldSizeIsEmpty) {
    struct Case {
        int oldW, oldH, newW, newH;
        double cx, cy;
        int w, h;
    };
    const Case cases[] = {
        {200, 100, 400, 50, 100.0, 50.0, 80, 20}, {400, 200, 400, 200, 50.0, 100.0, 40, 40},
        {0, 100, 400, 200, 50.0, 100.0, 40, 40},  {200, 0, 400, 200, 50.0, 100.0, 40, 40},
        {-5, 100, 400, 200, 50.0, 100.0, 40, 40},
    };
    for (const Case& c : cases) {
        editor->ClearLayer(2);
        commandHistory.Clear();
        BoxObject* box = AddBox(50, 100, 40, 40);
        editor->RescaleObjects(c.oldW, c.oldH, c.newW, c.newH);
        EXPECT_EQ(box->centreX, c.cx) << c.oldW << "x" << c.oldH;
        EXPECT_EQ(box->centreY, c.cy) << c.oldW << "x" << c.oldH;
        EXPECT_EQ(box->width, c.w) << c.oldW << "x" << c.oldH;
        EXPECT_EQ(box->height, c.h) << c.oldW << "x" << c.oldH;
    }
}

// The base transform scales by destination size over source size and offsets by destination origin
// minus source origin: (5, 5, 300, 200) to (0, 10, 100, 100) gives scales 1/3 and 0.5 and offsets
// -5 and 5.
TEST_F(LabelEditorTest, BaseTransformFromRectsScalesAndOffsets) {
    editor->SetBaseTransformFromRects(wxRect(0, 0, 400, 300), wxRect(30, 20, 400, 300));
    const platform::WorldTransform translation{1, 0, 0, 1, 30, 20};
    EXPECT_EQ(editor->GetBaseTransform(), translation);

    editor->SetBaseTransformFromRects(wxRect(5, 5, 300, 200), wxRect(0, 10, 100, 100));
    EXPECT_EQ(editor->GetBaseTransform(),
              platform::WorldTransform::FromFloats(100.0f / 300.0f, 0, 0, 0.5f, -5, 5));

    // An empty source rect must not produce infinite or NaN scales.
    editor->SetBaseTransformFromRects(wxRect(0, 0, 0, 0), wxRect(0, 0, 100, 100));
    const platform::WorldTransform t = editor->GetBaseTransform();
    EXPECT_TRUE(std::isfinite(t.m11) && std::isfinite(t.m22));

    // An object is hit where the base transform puts it.
    editor->SetBaseTransformFromRects(wxRect(0, 0, 400, 300), wxRect(30, 20, 400, 300));
    // With an offset of (30, 20), the box at (50, 50) is hit at (80, 70) on screen and no longer
    // at (50, 50).
    AddBox(50, 50, 10, 10);
    EXPECT_NE(editor->FindObjectAt(2, 80, 70), nullptr);
    EXPECT_EQ(editor->FindObjectAt(2, 50, 50), nullptr);
}

// --- clipboard and deletion --------------------------------------------------------

TEST_F(LabelEditorTest, PastingTwiceInsertsTwoSeparateObjects) {
    // Paste inserts the clipboard object itself, refills the clipboard with a fresh copy and
    // returns that copy, so two pastes insert two distinct objects.
    BoxObject* original = AddBox(100, 100, 30, 30);
    // Pasting with nothing copied returns nullptr.
    EXPECT_EQ(editor->Paste(nullptr, &list), nullptr) << "empty clipboard";
    editor->Copy();
    ASSERT_TRUE(editor->HasClipboard());
    const LabelObject* firstClip = editor->GetClipboard();

    LabelObject* nextClip = editor->Paste(nullptr, &list);
    LabelObject* firstPaste = selectedObject;
    EXPECT_EQ(firstPaste, firstClip);
    EXPECT_EQ(nextClip, editor->GetClipboard());
    EXPECT_NE(nextClip, firstPaste);
    EXPECT_EQ(editor->GetLayerHead(2), firstPaste);

    editor->Paste(nullptr, &list);
    LabelObject* secondPaste = selectedObject;
    EXPECT_EQ(secondPaste, nextClip);
    EXPECT_NE(secondPaste, firstPaste);
    EXPECT_EQ(editor->GetLayerHead(2), secondPaste);
    // Each paste goes to the head of layer 2, so the layer runs second paste, first paste,
    // original.
    EXPECT_EQ(secondPaste->next, firstPaste);
    EXPECT_EQ(firstPaste->next, original);
    // The clipboard copy belongs to no layer.
    EXPECT_EQ(editor->GetClipboard()->layerHead, nullptr);
}

// A paste position sets the pasted object's centre; each paste takes its own position.
TEST_F(LabelEditorTest, PasteAtAPositionPlacesThePastedObjectThere) {
    AddBox(100, 100, 30, 30);
    editor->Copy();
    const wxPoint at(40, 60);
    editor->Paste(&at, &list);
    EXPECT_EQ(selectedObject->centreX, 40.0);
    EXPECT_EQ(selectedObject->centreY, 60.0);
    const wxPoint further(50, 70);
    editor->Paste(&further, &list);
    EXPECT_EQ(selectedObject->centreX, 50.0);
}

// Cut removes the box and records a command; pasting puts it back at its old centre as a second
// command. Undoing the paste empties the layer, and undoing the cut brings the original box back.
TEST_F(LabelEditorTest, CutThenPasteMovesTheObjectAndUndoingThePasteRemovesIt) {
    BoxObject* box = AddBox(100, 100, 30, 30);
    commandHistory.Clear();
    // `list` is kept in step with layer 2 by hand around each call that changes it.
    list.remove(box);
    editor->Cut(&list);
    EXPECT_EQ(editor->GetLayerHead(2), nullptr);
    EXPECT_EQ(selectedObject, nullptr);
    ASSERT_TRUE(editor->HasClipboard());

    editor->Paste(nullptr, &list);
    LabelObject* pasted = selectedObject;
    ASSERT_NE(pasted, nullptr);
    list.push_front(pasted);
    EXPECT_EQ(editor->GetLayerHead(2), pasted);
    EXPECT_EQ(pasted->centreX, 100.0);

    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(editor->GetLayerHead(2), nullptr);
    // Undoing the paste is expected to take the pasted object out of `list` as well.
    EXPECT_TRUE(list.empty());
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(editor->GetLayerHead(2), box) << "undoing the cut";
}

// With no selection, copy, delete and cut must do nothing and record nothing.
TEST_F(LabelEditorTest, CopyAndDeleteNeedASelection) {
    AddBox(100, 100, 30, 30);
    commandHistory.Clear();
    selectedObject = nullptr;
    editor->Copy();
    editor->DeleteSelected(&list);
    editor->Cut(&list);
    EXPECT_FALSE(editor->HasClipboard());
    EXPECT_NE(editor->GetLayerHead(2), nullptr);
    EXPECT_FALSE(commandHistory.CanUndo());
}

// --- keyboard -------------------------------------------------------------------

TEST_F(LabelEditorTest, NudgesStopWhenNoCornerStaysClearOfTheEdge) {
    // 40 x 40 at (30, 50): the right corners are at x = 50.
    BoxObject* box = AddBox(30, 50, 40, 40);
    commandHistory.Clear();
    editor->NudgeLeft(true);
    EXPECT_EQ(box->centreX, 20.0);
    editor->NudgeLeft(true);
    EXPECT_EQ(box->centreX, 20.0) << "40 - 10 = 30 is not more than 30";
    for (int i = 0; i < 20; ++i) {
        editor->NudgeLeft(false);
    }
    EXPECT_EQ(box->centreX, 11.0);
    EXPECT_EQ(commandHistory.GetCount(), 10);
}

// Each nudge moves by 1, or by 10 when big, sets `redrawNeeded` and is one command, whose undo
// restores the centre exactly, fraction included.
TEST_F(LabelEditorTest, NudgesMoveByOneOrTenAndAreUndoneOneByOne) {
    struct Case {
        void (LabelEditor::*nudge)(bool);
        bool big;
        double dx, dy;
    };
    const Case cases[] = {
        {&LabelEditor::NudgeLeft, false, -1, 0}, {&LabelEditor::NudgeLeft, true, -10, 0},
        {&LabelEditor::NudgeRight, false, 1, 0}, {&LabelEditor::NudgeRight, true, 10, 0},
        {&LabelEditor::NudgeUp, false, 0, -1},   {&LabelEditor::NudgeUp, true, 0, -10},
        {&LabelEditor::NudgeDown, false, 0, 1},  {&LabelEditor::NudgeDown, true, 0, 10},
    };
    // A fractional centre shows undo restores the stored value rather than re-rounding it.
    BoxObject* box = AddBox(200.5, 150, 40, 40);
    commandHistory.Clear();
    for (const Case& c : cases) {
        // Reset so each case proves its own nudge requested the redraw.
        redrawNeeded = false;
        (editor.get()->*c.nudge)(c.big);
        EXPECT_EQ(box->centreX, 200.5 + c.dx);
        EXPECT_EQ(box->centreY, 150 + c.dy);
        EXPECT_TRUE(redrawNeeded);
        ASSERT_TRUE(commandHistory.Undo(nullptr));
        EXPECT_EQ(box->centreX, 200.5);
        EXPECT_EQ(box->centreY, 150.0);
    }
}

// Rightward and downward nudges are limited by the back-buffer size: a big step from a left corner
// at 360 would reach 370, not less than 400 - 30, so it is refused, while a small step to 361 is
// allowed.
TEST_F(LabelEditorTest, NudgesTowardsTheFarEdgesUseTheBackBufferSize) {
    // The left corners are at x = 360, the top ones at y = 260; the buffer is
    // 400 x 300.
    BoxObject* box = AddBox(380, 280, 40, 40);
    commandHistory.Clear();
    editor->NudgeRight(true);
    EXPECT_EQ(box->centreX, 380.0) << "360 + 10 = 370 is not less than 400 - 30";
    editor->NudgeRight(false);
    EXPECT_EQ(box->centreX, 381.0);
    editor->NudgeDown(true);
    EXPECT_EQ(box->centreY, 280.0) << "260 + 10 = 270 is not less than 300 - 30";
    editor->NudgeDown(false);
    EXPECT_EQ(box->centreY, 281.0);
}

// --- loading ------------------------------------------------------------------------

TEST_F(LabelEditorTest, FailedLoadBringsTheParkedObjectsBack) {
    // Loading parks the current objects; reading into layer 2 records nothing; rollback frees what
    // was read; the later CommitLoad then brings the parked objects back instead of freeing them.
    bool freedOld = false;
    bool freedRead = false;
    BoxObject* old = AddBox(50, 50, 10, 10);
    old->destroyed = &freedOld;
    commandHistory.Clear();

    editor->BeginLoad();
    EXPECT_EQ(editor->GetLayerHead(2), nullptr);
    auto* read = new BoxObject(60, 60, 10, 10);
    read->destroyed = &freedRead;
    editor->AddObject(2, read, nullptr);
    EXPECT_FALSE(commandHistory.CanUndo()) << "reading records nothing";
    editor->RollbackLoad();
    editor->CommitLoad();

    EXPECT_TRUE(freedRead);
    EXPECT_FALSE(freedOld);
    EXPECT_EQ(editor->GetLayerHead(2), old);
    // Nudging works on the restored box, so it is a user object again rather than a parked one.
    selectedObject = old;
    editor->NudgeRight(false);
    EXPECT_EQ(old->centreX, 51.0) << "the restored object is a user object again";
}

// A committed load frees the parked objects and keeps the read ones, newest at the head, with the
// last one read selected.
TEST_F(LabelEditorTest, SuccessfulLoadReplacesTheObjects) {
    bool freedOld = false;
    AddBox(50, 50, 10, 10)->destroyed = &freedOld;
    commandHistory.Clear();
    editor->BeginLoad();
    auto* first = new BoxObject(60, 60, 10, 10);
    auto* second = new BoxObject(70, 70, 10, 10);
    editor->AddObject(2, first, nullptr);
    editor->AddObject(2, second, nullptr);
    EXPECT_FALSE(freedOld);
    editor->CommitLoad();
    EXPECT_TRUE(freedOld);
    EXPECT_EQ(editor->GetLayerHead(2), second);
    EXPECT_EQ(second->next, first);
    EXPECT_EQ(selectedObject, second);
}

// A second BeginLoad frees the objects parked by the first, so a rollback leaves the layer empty
// instead of restoring them.
TEST_F(LabelEditorTest, BeginningASecondLoadDropsTheEarlierParkedObjects) {
    bool freed = false;
    AddBox(50, 50, 10, 10)->destroyed = &freed;
    commandHistory.Clear();
    editor->BeginLoad();
    editor->BeginLoad();
    EXPECT_TRUE(freed);
    editor->RollbackLoad();
    EXPECT_EQ(editor->GetLayerHead(2), nullptr);
}

// --- mouse ---------------------------------------------------------------------------

TEST_F(LabelEditorTest, PressSelectsTheObjectUnderThePointerAndStartsAMove) {
    // `endEdits` counts how often an object's editing was ended; both counts start at 0 here.
    BoxObject* lower = AddBox(100, 100, 40, 40);
    BoxObject* upper = AddBox(300, 150, 40, 40);
    lower->endEdits = upper->endEdits = 0;

    // Pressing the already selected box keeps it, ends no editing and starts a move drag with the
    // move cursor.
    EXPECT_FALSE(Press(300, 150));
    EXPECT_EQ(selectedObject, upper);
    EXPECT_EQ(upper->endEdits, 0) << "pressing the selection keeps it";
    EXPECT_TRUE(editor->IsDragging());
    EXPECT_EQ(editor->GetCursorId(), LabelEditor::kCursorMove);
    EXPECT_FALSE(Release(300, 150));
    EXPECT_FALSE(editor->IsDragging());

    // Pressing another object selects it and ends editing on the one that was selected.
    EXPECT_FALSE(Press(100, 100));
    EXPECT_EQ(selectedObject, lower);
    EXPECT_EQ(upper->endEdits, 1);
    Release(100, 100);

    redrawNeeded = false;
    // Pressing empty canvas drops the selection, ends editing on the old one and asks for a redraw
    // without starting a drag.
    EXPECT_FALSE(Press(10, 10));
    EXPECT_EQ(selectedObject, nullptr);
    EXPECT_EQ(lower->endEdits, 1);
    EXPECT_TRUE(redrawNeeded);
    EXPECT_FALSE(editor->IsDragging());
    // The two commands are the AddBox insertions; presses add none.
    EXPECT_EQ(commandHistory.GetCount(), 2) << "presses record nothing";
}

// All steps of one move drag form one command whose undo restores the fractional start centre
// (100.5, 100.5) exactly, not the pointer's whole-pixel position.
TEST_F(LabelEditorTest, MoveDragIsOneUndoStepRestoringTheCentreExactly) {
    BoxObject* box = AddBox(100.5, 100.5, 40, 40);
    commandHistory.Clear();
    EXPECT_FALSE(Press(100, 100));
    // A drag step to the press point moves nothing and reports no change.
    EXPECT_FALSE(DragTo(100, 100)) << "no movement, no change";
    EXPECT_TRUE(DragTo(110, 105));
    EXPECT_TRUE(DragTo(130, 120));
    EXPECT_EQ(box->centreX, 130.0);
    EXPECT_EQ(box->centreY, 120.0);
    EXPECT_FALSE(Release(130, 120));
    // Release lets go of the drag's command pointer while the command stays in the history.
    EXPECT_EQ(moveDragCommand, nullptr);
    EXPECT_EQ(commandHistory.GetCount(), 1);

    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(box->centreX, 100.5);
    EXPECT_EQ(box->centreY, 100.5);
    ASSERT_TRUE(commandHistory.Redo(nullptr));
    EXPECT_EQ(box->centreX, 130.0);
    EXPECT_EQ(box->centreY, 120.0);
}

struct ResizeCase {
    const char* name;
    float angle;
    wxPoint press;
    wxPoint drag;
    int handle;
    int width, height;
    wxPoint centre;
};

// Dragging a handle resizes about the opposite edge: the right handle dragged 100 to the right
// turns width 100 into 200, and the centre moves from 200 to 250 because the left edge stays at
// 150.
TEST_F(LabelEditorTest, HandleDragResizesAboutTheOppositeEdge) {
    // For the turned box the right side lies below the centre, so a downward drag widens it and
    // its centre moves down; a corner drag keeps the 2:1 ratio.
    const ResizeCase cases[] = {
        {"right", 0, {252, 150}, {352, 150}, 36, 200, 50, {250, 150}},
        {"left", 0, {146, 150}, {96, 150}, 33, 150, 50, {175, 150}},
        {"bottom", 0, {200, 177}, {200, 227}, 66, 100, 100, {200, 175}},
        {"right of a turned box", kHalfPi, {200, 202}, {200, 302}, 36, 200, 50, {200, 200}},
        {"bottom-right keeps the ratio", 0, {252, 177}, {302, 202}, 68, 150, 75, {225, 162}},
    };
    for (const ResizeCase& c : cases) {
        BoxObject* box = SelectedBox(c.angle);
        box->resized = 0;
        EXPECT_TRUE(Press(c.press.x, c.press.y)) << c.name;
        EXPECT_EQ(editor->GetActiveHandle(), c.handle) << c.name;
        // `hideEditors` shows a handle press hid the box's editors once.
        EXPECT_EQ(box->hideEditors, 1) << c.name;
        EXPECT_TRUE(DragTo(c.drag.x, c.drag.y)) << c.name;
        EXPECT_EQ(box->width, c.width) << c.name;
        EXPECT_EQ(box->height, c.height) << c.name;
        EXPECT_EQ(box->centreX, c.centre.x) << c.name;
        EXPECT_EQ(box->centreY, c.centre.y) << c.name;
        EXPECT_EQ(box->resized, 1) << c.name;
        // Release returns true after a handle drag and clears the active handle.
        EXPECT_TRUE(Release(c.drag.x, c.drag.y)) << c.name;
        EXPECT_EQ(editor->GetActiveHandle(), 0) << c.name;

        EXPECT_EQ(commandHistory.GetCount(), 1) << c.name;
        ASSERT_TRUE(commandHistory.Undo(nullptr)) << c.name;
        EXPECT_EQ(box->width, 100) << c.name;
        EXPECT_EQ(box->height, 50) << c.name;
        EXPECT_EQ(box->centreX, 200.0) << c.name;
        EXPECT_EQ(box->centreY, 150.0) << c.name;
        commandHistory.Clear();
        editor->ClearLayer(2);
    }
}

// Dragging the right handle far back past the left edge must keep the width above 20 at each step,
// and the whole drag stays one command.
TEST_F(LabelEditorTest, DraggingAHandleBackNeverShrinksTheBoxToTwentyOrLess) {
    BoxObject* box = SelectedBox();
    Press(252, 150);
    for (int x = 352; x >= 0; x -= 7) {
        DragTo(x, 150);
        EXPECT_GT(box->width, 20) << x;
    }
    Release(0, 150);
    EXPECT_EQ(commandHistory.GetCount(), 1);
}

// A corner drag keeps width about twice height; once the pointer crosses to the far side of the
// anchor corner, the size and centre stay as they were.
TEST_F(LabelEditorTest, CornerDragKeepsProportionsAndIgnoresThePointerBeyondTheAnchor) {
    BoxObject* box = SelectedBox();
    Press(252, 177);
    const wxPoint steps[] = {{302, 202}, {280, 190}, {400, 260}, {260, 215}, {330, 170}};
    for (const wxPoint& p : steps) {
        DragTo(p.x, p.y);
        EXPECT_NEAR(box->width, 2 * box->height, 2) << p.x << "," << p.y;
    }
    const int width = box->width;
    const double centreX = box->centreX;
    // DragTo still reports a change here though nothing moved.
    EXPECT_TRUE(DragTo(100, 100));
    EXPECT_EQ(box->width, width);
    EXPECT_EQ(box->centreX, centreX);
    Release(100, 100);
    EXPECT_EQ(commandHistory.GetCount(), 1);
}

// The rotation handle points at the pointer: straight right of the centre gives a quarter turn,
// straight below a half turn, and one undo restores angle 0.
TEST_F(LabelEditorTest, RotationHandlePointsAtThePointer) {
    BoxObject* box = SelectedBox();
    EXPECT_TRUE(Press(200, 100));
    EXPECT_EQ(editor->GetActiveHandle(), 128);
    EXPECT_EQ(editor->GetCursorId(), LabelEditor::kCursorRotate);
    DragTo(300, 150);
    // Exact float comparisons: the expected angles are the values the editor is known to compute,
    // not pi over 2 rounded.
    EXPECT_EQ(box->angle, 1.57075f);
    DragTo(200, 250);
    EXPECT_EQ(box->angle, static_cast<float>(M_PI / 2 + 1.57075));
    Release(200, 250);
    EXPECT_EQ(commandHistory.GetCount(), 1);
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(box->angle, 0.0f);
}

// Boxes with zero width or height must resize from the bottom-right handle without NaN centres and
// without shrinking.
TEST_F(LabelEditorTest, ZeroSizedBoxesResizeWithoutNaN) {
    struct Case {
        int w, h;
        wxPoint press;
    };
    // For a 0 x 0 box at (200, 150) the bottom-right handle is hit at (204, 154).
    const Case cases[] = {{0, 0, {204, 154}}, {100, 0, {252, 154}}, {0, 50, {204, 177}}};
    for (const Case& c : cases) {
        BoxObject* box = AddBox(200, 150, c.w, c.h);
        commandHistory.Clear();
        ASSERT_TRUE(Press(c.press.x, c.press.y)) << c.w << "x" << c.h;
        EXPECT_EQ(editor->GetActiveHandle(), 68);
        DragTo(260, 210);
        DragTo(330, 250);
        EXPECT_TRUE(std::isfinite(box->centreX) && std::isfinite(box->centreY));
        EXPECT_GE(box->width, c.w);
        EXPECT_GE(box->height, c.h);
        Release(330, 250);
        commandHistory.Clear();
        editor->ClearLayer(2);
    }
}

// Undoing mid-drag removes the drag's command, so the next steps start a new one; after the
// release one undo puts the box back at its pre-drag centre and nothing is left to undo.
TEST_F(LabelEditorTest, UndoDuringAMoveMakesTheNextStepANewCommand) {
    BoxObject* box = SelectedBox();
    Press(200, 150);
    DragTo(210, 150);
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(box->centreX, 200.0);
    DragTo(220, 150);
    DragTo(230, 150);
    Release(230, 150);
    EXPECT_EQ(commandHistory.GetCount(), 1);
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(box->centreX, 200.0);
    EXPECT_FALSE(commandHistory.CanUndo());
}

// When flips push the drag's command out of the capped history, the next step starts a new newest
// command. Its undo returns to where that command began, (210, 150), not to the drag's start.
TEST_F(LabelEditorTest, TrimmingTheHistoryDuringAMoveIsSafe) {
    BoxObject* other = AddBox(300, 250, 20, 20);
    BoxObject* box = SelectedBox();
    Press(200, 150);
    DragTo(210, 150);
    for (int i = 0; i < CommandHistory::kMaxCommands + 5; ++i) {
        other->Flip(true);
    }
    EXPECT_EQ(moveDragCommand, nullptr) << "the drag's command was trimmed";
    DragTo(220, 155);
    ASSERT_NE(moveDragCommand, nullptr);
    // The new command must be the newest one, so later steps add to it rather than to a trimmed
    // command.
    EXPECT_TRUE(moveDragCommand->IsNewest());
    DragTo(230, 160);
    Release(230, 160);
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(box->centreX, 210.0);
    EXPECT_EQ(box->centreY, 150.0);
}

// After trimming, the handle drag records afresh from width 110, so undo returns there rather than
// to 100.
TEST_F(LabelEditorTest, TrimmingTheHistoryDuringAHandleDragIsSafe) {
    BoxObject* other = AddBox(300, 250, 20, 20);
    BoxObject* box = SelectedBox();
    Press(252, 150);
    DragTo(262, 150);
    for (int i = 0; i < CommandHistory::kMaxCommands + 5; ++i) {
        other->Flip(false);
    }
    EXPECT_EQ(handleDragCommand, nullptr);
    DragTo(272, 150);
    DragTo(282, 150);
    Release(282, 150);
    // The press was at 252 and the last step at 282, so width 100 + 30.
    EXPECT_EQ(box->width, 130);
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(box->width, 110);
}

// Undo drops the drag's command; deleting the selection then must end the drag, so a further step
// changes nothing. Undoing the deletion brings the box back at its undone centre.
TEST_F(LabelEditorTest, UndoDuringAMoveFollowedByDeleteEndsTheDragSafely) {
    BoxObject* box = SelectedBox();
    Press(200, 150);
    DragTo(210, 150);
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    // `list` is kept in step with layer 2 by hand before the deletion.
    list.remove(box);
    editor->DeleteSelected(&list);
    EXPECT_EQ(moveDragCommand, nullptr);
    EXPECT_FALSE(DragTo(220, 150));
    EXPECT_FALSE(editor->IsDragging());
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(editor->GetLayerHead(2), box);
    EXPECT_EQ(box->centreX, 200.0);
}

// Undo followed by a recorded flip ends the handle drag's command; the next step records a new
// one, starting from width 100.
TEST_F(LabelEditorTest, UndoDuringAHandleDragFollowedByAnotherChangeRecordsAfresh) {
    BoxObject* box = SelectedBox();
    Press(252, 150);
    DragTo(262, 150);
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    box->Flip(true);
    EXPECT_EQ(handleDragCommand, nullptr);
    DragTo(272, 150);
    Release(272, 150);
    // Width follows the pointer's offset from the press, 272 - 252 = 20, giving 120.
    EXPECT_EQ(box->width, 120);
    // The history now holds the flip and the new handle drag; undoing the drag leaves the flip in
    // place.
    EXPECT_EQ(commandHistory.GetCount(), 2);
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(box->width, 100);
    EXPECT_TRUE(box->mirrorX);
}

// With recording off, drags still change the box but leave no drag command and no history.
TEST_F(LabelEditorTest, DragsWithRecordingOffKeepNoCommand) {
    BoxObject* box = SelectedBox();
    commandHistory.SetEnabled(false);
    Press(200, 150);
    DragTo(210, 150);
    EXPECT_EQ(moveDragCommand, nullptr);
    DragTo(220, 150);
    Release(220, 150);
    EXPECT_EQ(box->centreX, 220.0);
    // After the move the right edge is at 270, so its handle is hit at 272; dragging it by 20
    // gives width 120 with the left edge at 170, hence centre 230.
    Press(272, 150);
    DragTo(282, 150);
    EXPECT_EQ(handleDragCommand, nullptr);
    DragTo(292, 150);
    Release(292, 150);
    EXPECT_EQ(box->width, 120);
    EXPECT_EQ(box->centreX, 230.0);
    EXPECT_EQ(commandHistory.GetCount(), 0);
}

// A double-click begins editing the selection and returns false; with no selection it does
// nothing.
TEST_F(LabelEditorTest, DoubleClickBeginsEditingTheSelection) {
    BoxObject* box = SelectedBox();
    wxMouseEvent click = Mouse(wxEVT_LEFT_DCLICK, 200, 150, true);
    EXPECT_FALSE(editor->OnMouse(frame, click));
    EXPECT_EQ(box->beginEdits, 1);
    selectedObject = nullptr;
    EXPECT_FALSE(editor->OnMouse(frame, click));
    EXPECT_EQ(box->beginEdits, 1);
}

// A double-click made right after another on the same spot reaches the
// canvas from GTK as two single presses (it took the first for the third
// click of the double-click before): two presses as close in time and place
// as a double-click's begin editing all the same, others do not.
TEST_F(LabelEditorTest, TwoPressesAsCloseAsADoubleClickBeginEditing) {
    // The system double-click time and distance set the bounds for the cases below.
    const long dclick = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    const int distance = wxSystemSettings::GetMetric(wxSYS_DCLICK_X);
    ASSERT_GT(dclick, 0);
    const struct {
        const char* what;
        long first;  // the presses' times, 0 for none
        long second;
        int dx;  // how far the second press is from the first
        // The cases probe both bounds: exactly the double-click time and distance still count, one
        // millisecond more or one pixel further does not.
        int beginEdits;
    } cases[] = {
        {"quick, on the spot", 5000, 5050, 0, 1},
        {"as slow as a double-click may be", 5000, 5000 + dclick, distance, 1},
        {"across the wrap of the server's clock", 0xFFFFFFF0L, 0x20, 1, 1},
        {"slower", 5000, 5001 + dclick, 0, 0},
        {"further apart", 5000, 5050, distance + 1, 0},
        {"without times", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoxObject* box = SelectedBox();
        // The same event is reused for both presses, with only its x and timestamp changed.
        wxMouseEvent press = Mouse(wxEVT_LEFT_DOWN, 200, 150, true);
        press.SetTimestamp(c.first);
        editor->OnMouse(frame, press);
        Release(200, 150);
        press.m_x += c.dx;
        press.SetTimestamp(c.second);
        editor->OnMouse(frame, press);
        wxTheApp->ProcessPendingEvents();  // editing begins once the press is over
        EXPECT_EQ(box->beginEdits, c.beginEdits);
        Release(press.m_x, 150);
        // A pair that began editing is spent, so a third quick press must not begin editing again.
        if (c.beginEdits > 0) {
            // The pair is spent: a third press starts afresh.
            press.SetTimestamp(c.second + 10);
            editor->OnMouse(frame, press);
            wxTheApp->ProcessPendingEvents();
            EXPECT_EQ(box->beginEdits, 1);
            Release(press.m_x, 150);
        }
        // Clears the layer and `list` so the next case starts with no objects.
        editor->ClearLayer(2);
        list.clear();
    }
}

}  // namespace
