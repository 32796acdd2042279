/*
 * Keeps three linked layers of label objects (a backdrop, the user's objects and a shape overlay)
 * plus a parked chain used while loading, paints them into a back buffer that is blitted to a
 * window, and turns mouse and keyboard input into selection changes, moves, resizes and rotations
 * of the selected object, recording them in the command history. Input handlers only set
 * redrawNeeded; Draw rebuilds the buffer when that flag is set, clipping the rebuild to the
 * selection's old and new footprint when nothing but a drag step happened since the previous
 * rebuild. The drawing surface's world transform is shared state: hit tests, footprints and drag
 * steps set it through an object's ApplyTransform or a frame of their own, and reset it before
 * returning. A load goes BeginLoad, then CommitLoad or RollbackLoad.
 */
#include "engine/LabelEditor.h"

#include <wx/dc.h>
#include <wx/event.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/CommandHistory.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelObject.h"
#include "engine/ObjectCommand.h"
#include "engine/SafeConversion.h"
#include "platform/CursorResources.h"
#include "platform/DrawingSurface.h"

namespace {

// Side of each square handle, in the object's own unrotated frame; the squares sit just outside
// the box, so hit tests and drag sizes subtract or add it.
constexpr int kHandleSize = 6;
// Objects cannot be dragged to this size or less.
constexpr int kMinDragSize = 20;
// A nudge keeps one corner more than this far inside the edge it moves to.
constexpr int kNudgeMargin = 30;
// Not pi/2: the rotation handle's angle is offset by exactly this.
constexpr double kRotationHandleOffset = 1.57075;

// Indexed by cursor id in CursorFor, which loads only ids above kCursorNone up to kCursorMove, so
// this order must follow those ids.
const char* const kCursorNames[] = {
    "",
    "IDC_CURSORCWROT",
    "IDC_CURSORWE",
    "IDC_CURSORNS",
    "IDC_CURSORNWSE",
    "IDC_CURSORSWNE",
    "IDC_CURSORMOVE",
};

// Layers are stored top first (AddObject pushes at the head), so the last object is the bottom
// one; an empty layer gives null.
LabelObject* BottomOf(LabelObject* head) {
    LabelObject* o = head;
    while (o && o->next) {
        o = o->next;
    }
    return o;
}

}  // namespace

LabelEditor::LabelEditor()
    : handleBrush(wxColour(255, 255, 255)),
      activeHandleBrush(wxColour(255, 0, 0), wxBRUSHSTYLE_SOLID),
      framePen(wxColour(0, 0, 0)),
      surface(std::make_unique<platform::DrawingSurface>()) {
    // Draw with direct set lends drawingDC another surface for one call and then restores it to
    // this one.
    drawingDC = surface.get();
    selectedObject = nullptr;
    redrawNeeded = true;
    drawMode = kDrawSelectionOnTop;
    baseTransform = platform::WorldTransform::Identity();
}

LabelEditor::~LabelEditor() {
    clipboard.reset();
    DeleteChain(&overlayLayer);
    DeleteChain(&objectLayer);
    DeleteChain(&parkedLayer);
    DeleteChain(&pictureLayer);
    // Clears the member before the surface it points at is destroyed, so it never holds a dangling
    // pointer; all chains and the clipboard go first.
    if (drawingDC == surface.get()) {
        drawingDC = nullptr;
    }
    surface.reset();
}

// --- layers -------------------------------------------------------------------

LabelObject** LabelEditor::LayerField(int layer) {
    // Gives the address of a head pointer so callers can relink or empty the layer; the parked
    // chain has no layer number and cannot be reached here, and an unknown layer gives null.
    switch (layer) {
        case kOverlayLayer:
            return &overlayLayer;
        case kObjectLayer:
            return &objectLayer;
        case kPictureLayer:
            return &pictureLayer;
        default:
            return nullptr;
    }
}

// Read-only counterpart of LayerField, with the same null for unknown layers.
LabelObject* LabelEditor::GetLayerHead(int layer) const {
    switch (layer) {
        case kOverlayLayer:
            return overlayLayer;
        case kObjectLayer:
            return objectLayer;
        case kPictureLayer:
            return pictureLayer;
        default:
            return nullptr;
    }
}

LabelObject* LabelEditor::UserSelection() const {
    // selectedObject may point at an object that has been taken out of its chain; a linked object
    // either has a prev or is the head, so these two tests tell the cases apart.
    LabelObject* const o = selectedObject;
    // In the object layer, and still linked into it (not a deleted object
    // that only remembers its layer).
    if (o && o->layerHead == &objectLayer && (o->prev || objectLayer == o)) {
        return o;
    }
    return nullptr;
}

void LabelEditor::AdoptChain(LabelObject** head) {
    // Must run whenever a chain moves to another head field, since UserSelection compares
    // layerHead with the field's address.
    for (LabelObject* o = *head; o; o = o->next) {
        o->layerHead = head;
    }
}

void LabelEditor::DeleteChain(LabelObject** head) {
    // The head is emptied before any deletion, so it never points at freed objects; each next
    // pointer is read before its object is deleted.
    LabelObject* o = *head;
    *head = nullptr;
    while (o) {
        LabelObject* const below = o->next;
        delete o;
        o = below;
    }
}

// Pushes the object on top of the layer. In the object layer the new object also becomes the
// selection: the previous selection is passed to the history command (when a list is given) and
// has its edit ended. A null object or unknown layer changes nothing.
void LabelEditor::AddObject(int layer, LabelObject* object, LabelObjectList* list) {
    LabelObject** head = LayerField(layer);
    if (!head || !object) {
        return;
    }
    object->prev = nullptr;
    object->next = *head;
    if (*head) {
        (*head)->prev = object;
    }
    *head = object;
    object->layerHead = head;
    redrawNeeded = true;
    if (layer != kObjectLayer) {
        // The backdrop and the shape overlay are never the user's selection.
        return;
    }
    LabelObject* const previous = selectedObject;
    if (list) {
        commandHistory.Add(ObjectCommand::Addition(object, previous, list));
    }
    if (previous) {
        previous->EndEdit();
    }
    selectedObject = object;
}

void LabelEditor::ClearLayer(int layer) {
    if (LabelObject** head = LayerField(layer)) {
        DeleteChain(head);
    }
}

void LabelEditor::RescaleObjects(int oldWidth, int oldHeight, int newWidth, int newHeight) {
    // Only the object layer is scaled. Example: a file saved at 800×600 loaded onto 400×300 gives
    // fx = fy = 0.5.
    if (oldWidth <= 0 || oldHeight <= 0) {
        // A file that recorded no canvas size gives nothing to scale from.
        return;
    }
    const float fx = static_cast<float>(newWidth) / static_cast<float>(oldWidth);
    const float fy = static_cast<float>(newHeight) / static_cast<float>(oldHeight);
    for (LabelObject* o = objectLayer; o; o = o->next) {
        o->Scale(fx, fy);
    }
}

// --- base transform -----------------------------------------------------------

void LabelEditor::SetBaseTransformFromRects(const wxRect& from, const wxRect& to) {
    // Scales by the size ratio and translates by the difference of the top-left corners. Example:
    // from (0,0,200,100) to (10,20,400,100) gives sx 2, sy 1, dx 10, dy 20. A source side of zero
    // width or height keeps scale 1.
    const float sx = from.width > 0 ? static_cast<float>(to.width) / from.width : 1.0f;
    const float sy = from.height > 0 ? static_cast<float>(to.height) / from.height : 1.0f;
    baseTransform = platform::WorldTransform::FromFloats(
        sx, 0.0f, 0.0f, sy, static_cast<float>(to.x - from.x), static_cast<float>(to.y - from.y));
}

void LabelEditor::SetBaseTransform(const platform::WorldTransform& t) {
    // Each of the six components passes through ToSingle before FromFloats rebuilds the transform.
    baseTransform =
        platform::WorldTransform::FromFloats(ToSingle(t.m11), ToSingle(t.m12), ToSingle(t.m21),
                                             ToSingle(t.m22), ToSingle(t.dx), ToSingle(t.dy));
}

platform::WorldTransform LabelEditor::GetBaseTransform() const {
    return baseTransform;
}

// --- drawing --------------------------------------------------------------------

void LabelEditor::ResizeBackBuffer(const wxSize& size) {
    // The new buffer holds none of the old picture, so a partial rebuild is forbidden until a full
    // one has run.
    surface->CreateBackBuffer(size);
    lastRebuildValid = false;
    redrawNeeded = true;
}

wxSize LabelEditor::GetBackBufferSize() const {
    return surface->GetBackBufferSize();
}

void LabelEditor::DrawLayer(LabelObject* head, bool highQuality, const LabelObject* skip) {
    // Bottom to top through prev, so upper objects paint over lower ones; skip leaves out the
    // selection that Draw paints last.
    for (LabelObject* o = BottomOf(head); o; o = o->prev) {
        if (o != skip) {
            o->Draw(highQuality);
        }
    }
}

// With direct set, paints only the object layer, in high quality and without frame or handles,
// straight into the target. Otherwise rebuilds the back buffer if redrawNeeded is set and blits it
// to the target.
void LabelEditor::Draw(wxDC* target, bool direct) {
    if (direct) {
        if (!target) {
            return;
        }
        // The objects draw into whatever `drawingDC` is; lend it the target.
        platform::DrawingSurface targetSurface(*target);
        platform::DrawingSurface* const kept = drawingDC;
        drawingDC = &targetSurface;
        DrawLayer(objectLayer, true, nullptr);
        targetSurface.ResetWorldTransform();
        drawingDC = kept;
        return;
    }

    drawingDC = surface.get();
    if (redrawNeeded) {
        redrawNeeded = false;
        LabelObject* const selection = UserSelection();
        LabelObject* const onTop = drawMode == kDrawSelectionOnTop ? selection : nullptr;
        const SceneKey key = CurrentSceneKey();
        // Only the selection moved since the last rebuild, which drew it on top
        // as well: everything outside its old and new place is still right.
        const bool partial = onTop && dragStepPending && key == dragStepKey && lastRebuildValid &&
                             lastRebuildKey.selection == onTop && lastRebuildKey.SameScene(key);
        // Computed before any clipping; SelectionFootprint sets and resets the world transform
        // itself.
        const wxRect footprint = onTop ? SelectionFootprint(onTop) : wxRect();
        if (partial) {
            // The area the selection covered at the last rebuild and covers now; wxRect's GetRight
            // and GetBottom are the last pixels inside, hence the +1 on the far edges.
            const wxRect dirty = footprint.Union(lastSelectionFootprint);
            surface->ResetWorldTransform();
            surface->SaveState();
            surface->ClipToRectangle(dirty.GetLeft(), dirty.GetTop(), dirty.GetRight() + 1,
                                     dirty.GetBottom() + 1);
        }
        // The backdrop covers the whole buffer, so it is not cleared first.
        DrawLayer(pictureLayer, false, nullptr);
        DrawLayer(objectLayer, false, onTop);
        if (onTop) {
            onTop->Draw(false);
        }
        // Drawing the selection at its own depth lasts for a single rebuild with objects present,
        // then drawing on top resumes.
        if (objectLayer && drawMode == kDrawSelectionAtDepth) {
            drawMode = kDrawSelectionOnTop;
        }
        if (objectLayer && selection) {
            DrawSelectionFrame(selection);
        }
        DrawLayer(overlayLayer, false, nullptr);
        surface->ResetWorldTransform();
        if (partial) {
            surface->RestoreState();
        }
        // Records what this rebuild drew, so the next Draw can judge whether a partial rebuild is
        // enough.
        dragStepPending = false;
        lastRebuildValid = true;
        lastRebuildKey = key;
        lastRebuildKey.selection = onTop;
        lastSelectionFootprint = footprint;
    }
    // Skipped with no target or a buffer of zero size.
    if (target && surface->GetBackBufferSize() != wxSize(0, 0)) {
        surface->BlitBackBuffer(*target, 0, 0);
    }
}

// Ignores the selection and the history revision; operator== adds them for the stricter test.
bool LabelEditor::SceneKey::SameScene(const SceneKey& o) const {
    return heads[0] == o.heads[0] && heads[1] == o.heads[1] && heads[2] == o.heads[2] &&
           base == o.base && size == o.size;
}

bool LabelEditor::SceneKey::operator==(const SceneKey& o) const {
    return selection == o.selection && revision == o.revision && SameScene(o);
}

LabelEditor::SceneKey LabelEditor::CurrentSceneKey() const {
    // A snapshot compared across drag steps and rebuilds: layer heads, history revision, base
    // transform and buffer size.
    SceneKey key;
    key.selection = selectedObject;
    key.heads[0] = overlayLayer;
    key.heads[1] = objectLayer;
    key.heads[2] = pictureLayer;
    key.revision = commandHistory.GetRevision();
    key.base = baseTransform;
    key.size = surface->GetBackBufferSize();
    return key;
}

bool LabelEditor::OnlyDragStepsSinceRebuild() const {
    // True when no redraw is pending, or the only pending change is the drag step NoteDragStep
    // recorded and the scene key is unchanged since. Drag handlers call it before changing the
    // object and pass the answer to NoteDragStep afterwards.
    return !redrawNeeded || (dragStepPending && CurrentSceneKey() == dragStepKey);
}

void LabelEditor::NoteDragStep(bool onlyDragSteps) {
    // The key is taken after the step's change and command, so Draw finds key == dragStepKey only
    // if nothing else happened in between.
    dragStepPending = onlyDragSteps;
    dragStepKey = CurrentSceneKey();
}

// Works in the object's frame, then maps the four corners to device space and takes their bounding
// box, grown by 2 and clipped to the buffer. Example: width 100, height 40 gives w 60, h 30, top
// −60, so the corners are (±60, −60) and (±60, 30) before the transform. A box wholly off the
// buffer gives an empty rect.
wxRect LabelEditor::SelectionFootprint(LabelObject* object) const {
    // The box, the handle squares just outside it, the rotation handle above
    // it, and a little more for the edges' antialiasing.
    const int w = ClampToInt(static_cast<long long>(std::abs(object->width / 2)) + 10);
    const int h = ClampToInt(static_cast<long long>(std::abs(object->height / 2)) + 10);
    const int top = ClampToInt(-static_cast<long long>(h) - 30);
    wxPoint corners[4] = {wxPoint(-w, top), wxPoint(w, top), wxPoint(w, h), wxPoint(-w, h)};
    object->ApplyTransform(true);
    surface->LogicalToDevice(corners, 4);
    surface->ResetWorldTransform();
    long long left = corners[0].x;
    long long right = corners[0].x;
    long long upper = corners[0].y;
    long long lower = corners[0].y;
    for (const wxPoint& p : corners) {
        left = std::min<long long>(left, p.x);
        right = std::max<long long>(right, p.x);
        upper = std::min<long long>(upper, p.y);
        lower = std::max<long long>(lower, p.y);
    }
    const wxSize size = surface->GetBackBufferSize();
    left = std::max<long long>(left - 2, 0);
    upper = std::max<long long>(upper - 2, 0);
    right = std::min<long long>(right + 2, size.x - 1);
    lower = std::min<long long>(lower + 2, size.y - 1);
    if (right < left || lower < upper) {
        return wxRect();
    }
    return wxRect(wxPoint(static_cast<int>(left), static_cast<int>(upper)),
                  wxPoint(static_cast<int>(right), static_cast<int>(lower)));
}

void LabelEditor::DrawSelectionFrame(LabelObject* object) {
    const int w = object->width / 2;
    const int h = object->height / 2;
    // Draws in the object's frame: an outline with the handle brush made transparent, then the
    // solid brush restored for the squares.
    object->ApplyTransform(true);
    surface->SetPen(framePen);
    handleBrush.SetStyle(wxBRUSHSTYLE_TRANSPARENT);
    surface->SetBrush(handleBrush);
    surface->DrawRectangle(-w, -h, object->width, object->height);
    surface->SetBrush(wxNullBrush);
    handleBrush.SetStyle(wxBRUSHSTYLE_SOLID);

    static const int kFrameHandles[] = {
        kHandleLeft | kHandleTop,    kHandleCentre | kHandleTop,    kHandleRight | kHandleTop,
        kHandleLeft | kHandleBottom, kHandleCentre | kHandleBottom, kHandleRight | kHandleBottom,
        kHandleLeft | kHandleMiddle, kHandleRight | kHandleMiddle};
    for (int code : kFrameHandles) {
        // Only the square whose code equals activeHandle is filled with the highlight brush.
        surface->SetBrush(code == activeHandle ? activeHandleBrush : handleBrush);
        int x = 0;
        int y = 0;
        HandleSquareOrigin(code, object->width, object->height, &x, &y);
        surface->DrawRectangle(x, y, kHandleSize, kHandleSize);
    }
    surface->SetBrush(activeHandle == kHandleRotate ? activeHandleBrush : handleBrush);
    // A 10-wide circle spanning −h−30 to −h−20 above the centre, joined by a line to the top row
    // of squares at −h−6.
    surface->DrawEllipse(-5, -h - 30, 10, 10);
    surface->DrawLine(0, -h - 6, 0, -h - 20);
}

// --- hit testing --------------------------------------------------------------

bool LabelEditor::HandleSquareOrigin(int code, int width, int height, int* x, int* y) {
    // Top-left corner of each handle square in the object's frame: the left column ends at the
    // box's left edge, the right column starts at its right edge, and −3 centres a 6-wide square.
    // Example: width 100, height 40 puts the top-right square at (50, −26). An unknown code
    // returns false and leaves x and y as they were.
    const int w = width / 2;
    const int h = height / 2;
    const int left = -w - kHandleSize;
    const int top = -h - kHandleSize;
    switch (code) {
        case kHandleLeft | kHandleTop:
            *x = left;
            *y = top;
            return true;
        case kHandleCentre | kHandleTop:
            *x = -3;
            *y = top;
            return true;
        case kHandleRight | kHandleTop:
            *x = w;
            *y = top;
            return true;
        case kHandleLeft | kHandleMiddle:
            *x = left;
            *y = -3;
            return true;
        case kHandleRight | kHandleMiddle:
            *x = w;
            *y = -3;
            return true;
        case kHandleLeft | kHandleBottom:
            *x = left;
            *y = h;
            return true;
        case kHandleCentre | kHandleBottom:
            *x = -3;
            *y = h;
            return true;
        case kHandleRight | kHandleBottom:
            *x = w;
            *y = h;
            return true;
        case kHandleRotate:
            *x = -3;
            *y = -h - 35;
            return true;
        default:
            return false;
    }
}

void LabelEditor::GetActiveHandleOrigin(int* x, int* y) const {
    // Leaves x and y untouched when there is no selection or activeHandle is no handle.
    if (const LabelObject* const o = UserSelection()) {
        HandleSquareOrigin(activeHandle, o->width, o->height, x, y);
    }
}

int LabelEditor::HitTestHandle(int x, int y) {
    LabelObject* const o = UserSelection();
    if (!o) {
        return 0;
    }
    // Maps the device point into the selection's frame so the tests below are axis-aligned
    // whatever the rotation; returns 0 when no handle is hit.
    o->ApplyTransform(true);
    const wxPoint p = surface->DeviceToLogical(wxPoint(x, y));
    surface->ResetWorldTransform();
    // 64-bit so that a huge box or a far point cannot overflow the bounds.
    const long long px = p.x;
    const long long py = p.y;
    const long long w = o->width / 2;
    const long long h = o->height / 2;

    // Example: height 40 gives h 20, so the rotation handle is hit for px from −5 to 4 and py from
    // −48 to −39.
    if (-5 <= px && px < 5 && h + 19 <= -py && -py < h + 29) {
        return kHandleRotate;
    }
    int column = 0;
    // The same column and row spans HandleSquareOrigin gives the drawn squares.
    if (-w - kHandleSize <= px && px < -w) {
        column = kHandleLeft;
    } else if (-3 <= px && px < 3) {
        column = kHandleCentre;
    } else if (w <= px && px < w + kHandleSize) {
        column = kHandleRight;
    } else {
        return 0;
    }
    if (-h - kHandleSize <= py && py < -h) {
        return column + kHandleTop;
    }
    if (-3 <= py && py < 3) {
        // The box centre is no handle.
        return column == kHandleCentre ? 0 : column + kHandleMiddle;
    }
    if (h <= py && py < h + kHandleSize) {
        return column + kHandleBottom;
    }
    return 0;
}

// The selection is tested before the layer, so it wins even when another object lies over it;
// otherwise the topmost hit is returned, or null.
LabelObject* LabelEditor::FindObjectAt(int layer, int x, int y) {
    LabelObject** head = LayerField(layer);
    if (!head) {
        return nullptr;
    }
    if (layer == kObjectLayer) {
        LabelObject* const selection = UserSelection();
        if (selection && selection->HitTest(x, y)) {
            return selection;
        }
    }
    for (LabelObject* o = *head; o; o = o->next) {
        if (o->HitTest(x, y)) {
            return o;
        }
    }
    return nullptr;
}

// --- cursors ------------------------------------------------------------------

const wxCursor& LabelEditor::CursorFor(int id) {
    // Cursors are loaded on first use and kept in the cache.
    if (id > kCursorNone && id <= kCursorMove && !cursors[id].IsOk()) {
        cursors[id] = platform::LoadCursorResource(kCursorNames[id]);
    }
    return cursors[id];
}

void LabelEditor::ShowCachedCursor(wxWindow* window) {
    // Reapplies the remembered cursor; drag steps call it after refreshing the window.
    if (window) {
        window->SetCursor(cursorId == kCursorNone ? wxNullCursor : CursorFor(cursorId));
    }
}

void LabelEditor::UseCursor(wxWindow* window, int id) {
    cursorId = id;
    ShowCachedCursor(window);
}

void LabelEditor::UpdateHandleCursor(wxWindow* window, int code) {
    // A code of 0 clears the cursor only when one is set, so hovering away from handles does not
    // call SetCursor on every motion.
    if (!window) {
        return;
    }
    if (code == 0) {
        if (cursorId != kCursorNone) {
            cursorId = kCursorNone;
            window->SetCursor(wxNullCursor);
        }
        return;
    }
    if (code == kHandleRotate) {
        UseCursor(window, kCursorRotate);
        return;
    }
    const LabelObject* const o = UserSelection();
    // The object's angle plus a per-code offset, wrapped once, falls into buckets 0.79 wide
    // starting at 0.395 that cycle through four cursors. Example: angle 0 and code 0x21 give 3.16,
    // between 2.765 and 3.555, so west-east; any value from 5.135 up keeps the
    // south-west/north-east default.
    double a = o ? o->angle : 0.0;
    switch (code) {
        case 0x11:
        case 0x44:
            a += 0.79;
            break;
        case 0x12:
            a += 4.74;
            break;
        case 0x14:
            a += 5.53;
            break;
        case 0x21:
            a += 3.16;
            break;
        case 0x41:
            a += 2.37;
            break;
        case 0x42:
            a += 1.58;
            break;
        default:
            break;
    }
    if (a > 6.28) {
        a -= 6.28;
    }
    int id = kCursorSouthwestNortheast;
    if (a < 0.395) {
        id = kCursorWestEast;
    } else if (a < 0.395 + 0.79) {
        id = kCursorNorthwestSoutheast;
    } else if (a < 0.395 + 2 * 0.79) {
        id = kCursorNorthSouth;
    } else if (a < 0.395 + 3 * 0.79) {
        id = kCursorSouthwestNortheast;
    } else if (a < 0.395 + 4 * 0.79) {
        id = kCursorWestEast;
    } else if (a < 0.395 + 5 * 0.79) {
        id = kCursorNorthwestSoutheast;
    } else if (a < 0.395 + 6 * 0.79) {
        id = kCursorNorthSouth;
    }
    UseCursor(window, id);
}

// --- clipboard and deletion -----------------------------------------------------

void LabelEditor::Copy() {
    // The clipboard owns a clone, so later changes to the selected object do not reach it.
    if (LabelObject* const o = UserSelection()) {
        clipboard.reset(o->Clone());
    }
}

LabelObject* LabelEditor::Paste(const wxPoint* position, LabelObjectList* list) {
    if (!clipboard) {
        return nullptr;
    }
    // The clipboard object itself is placed in the layer; a new clone of it, taken after the
    // position is set, refills the clipboard so pasting again works. The return value is that new
    // clipboard copy, not the object added to the layer.
    LabelObject* const pasted = clipboard.release();
    AddObject(kObjectLayer, pasted, list);
    if (position) {
        pasted->centreX = position->x;
        pasted->centreY = position->y;
    }
    clipboard.reset(pasted->Clone());
    redrawNeeded = true;
    return clipboard.get();
}

void LabelEditor::Cut(LabelObjectList* list) {
    // Copy must come first, while the selection is still linked and UserSelection still returns
    // it.
    Copy();
    DeleteSelected(list);
}

void LabelEditor::DeleteSelected(LabelObjectList* list) {
    // Only adds a Deletion command to the history; nothing here unlinks the object or clears
    // selectedObject.
    if (LabelObject* const o = UserSelection()) {
        commandHistory.Add(ObjectCommand::Deletion(o, list));
    }
}

// --- keyboard -------------------------------------------------------------------

void LabelEditor::NudgeLeft(bool bigStep) {
    Nudge(Direction::Left, bigStep);
}
void LabelEditor::NudgeRight(bool bigStep) {
    Nudge(Direction::Right, bigStep);
}
void LabelEditor::NudgeUp(bool bigStep) {
    Nudge(Direction::Up, bigStep);
}
void LabelEditor::NudgeDown(bool bigStep) {
    Nudge(Direction::Down, bigStep);
}

// A nudge is allowed when at least one rotated corner would stay more than kNudgeMargin inside the
// edge it moves towards. Example: unrotated, width 100, centre x 80, a small step left: the first
// corner is at 130, and 129 > 30, so the loop stops and the move goes ahead.
void LabelEditor::Nudge(Direction direction, bool bigStep) {
    LabelObject* const o = UserSelection();
    if (!o) {
        return;
    }
    const int step = bigStep ? 10 : 1;
    const wxSize area = surface->GetBackBufferSize();
    const double sinA = static_cast<float>(std::sin(static_cast<double>(o->angle)));
    const double cosA = static_cast<float>(std::cos(static_cast<double>(o->angle)));
    static const int kCorners[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    bool allowed = false;
    for (const auto& corner : kCorners) {
        const int w2 = (corner[0] * o->width) / 2;
        const int h2 = (corner[1] * o->height) / 2;
        const double x = o->centreX + w2 * cosA - h2 * sinA;
        const double y = o->centreY + w2 * sinA + h2 * cosA;
        switch (direction) {
            case Direction::Left:
                allowed = x - step > kNudgeMargin;
                break;
            case Direction::Right:
                allowed = x + step < area.x - kNudgeMargin;
                break;
            case Direction::Up:
                allowed = y - step > kNudgeMargin;
                break;
            case Direction::Down:
                allowed = y + step < area.y - kNudgeMargin;
                break;
        }
        if (allowed) {
            break;
        }
    }
    // When no corner passed, the last corner's result stands and nothing moves or is recorded.
    if (!allowed) {
        return;
    }
    const double oldX = o->centreX;
    const double oldY = o->centreY;
    switch (direction) {
        case Direction::Left:
            o->centreX -= step;
            break;
        case Direction::Right:
            o->centreX += step;
            break;
        case Direction::Up:
            o->centreY -= step;
            break;
        case Direction::Down:
            o->centreY += step;
            break;
    }
    // The command gets the position from before the step; the object already holds the new one.
    commandHistory.Add(ObjectCommand::Movement(o, oldX, oldY));
    redrawNeeded = true;
}

// --- mouse ----------------------------------------------------------------------

void LabelEditor::RememberHandleDrag(std::unique_ptr<ObjectCommand> command) {
    // The raw pointer is kept only when Add reports success; otherwise later steps start a new
    // command.
    ObjectCommand* const kept = command.get();
    handleDragCommand = commandHistory.Add(std::move(command)) ? kept : nullptr;
}

// Handles presses on handles, releases and motion while a handle is held; returns true when it
// used the event. With no selection any active handle is dropped and the cursor cleared.
bool LabelEditor::OnHandleMouse(wxWindow* window, wxMouseEvent& event) {
    LabelObject* const o = UserSelection();
    if (!o) {
        activeHandle = 0;
        if (window) {
            window->SetCursor(wxNullCursor);
        }
        return false;
    }
    const int x = event.GetX();
    const int y = event.GetY();
    const wxEventType type = event.GetEventType();

    if (type == wxEVT_LEFT_DOWN) {
        activeHandle = HitTestHandle(x, y);
        if (activeHandle == 0) {
            return false;
        }
        o->HideEditor();
        redrawNeeded = true;
        // Fixes the drag's frame (start centre and angle) for every later step; the diagonal is
        // twice the box, pointed towards the grabbed side, and the anchor is the opposite edge.
        // Example: width 100 with a left handle gives diagonalX −200 and anchorX 50.
        dragStartX = TruncateToInt(o->centreX);
        dragStartY = TruncateToInt(o->centreY);
        dragStartAngle = o->angle;
        diagonalX = 2.0 * o->width;
        diagonalY = 2.0 * o->height;
        o->ApplyTransform(true);
        const wxPoint p = surface->DeviceToLogical(wxPoint(x, y));
        surface->ResetWorldTransform();
        int hx = 0;
        int hy = 0;
        GetActiveHandleOrigin(&hx, &hy);
        // Handle origin minus pointer, so during the drag the square's origin follows the pointer
        // instead of jumping onto it.
        grabOffsetX = ClampToInt(static_cast<long long>(hx) - p.x);
        grabOffsetY = ClampToInt(static_cast<long long>(hy) - p.y);
        if (activeHandle & kHandleLeft) {
            diagonalX = -diagonalX;
            anchorX = o->width / 2;
        } else if (activeHandle & kHandleRight) {
            anchorX = -(o->width / 2);
        }
        if (activeHandle & kHandleTop) {
            diagonalY = -diagonalY;
            anchorY = o->height / 2;
        } else if (activeHandle & kHandleBottom) {
            anchorY = -(o->height / 2);
        }
        UpdateHandleCursor(window, activeHandle);
        if (window) {
            window->Refresh(true);
        }
        return true;
    }

    // A release, or motion with the button no longer down, ends the drag; clearing
    // handleDragCommand makes the next drag record a command of its own.
    if (type == wxEVT_LEFT_UP || !event.LeftIsDown()) {
        UpdateHandleCursor(window, HitTestHandle(x, y));
        handleDragCommand = nullptr;
        if (activeHandle == 0) {
            return false;
        }
        activeHandle = 0;
        redrawNeeded = true;
        if (window) {
            window->Refresh();
            window->Update();
        }
        return true;
    }

    if (type != wxEVT_MOTION) {
        return false;
    }
    // Motion with no handle held only updates the hover cursor.
    if (activeHandle == 0) {
        UpdateHandleCursor(window, HitTestHandle(x, y));
        return false;
    }
    return HandleDragStep(window, o, x, y);
}

// The pointer is taken into the frame the object had at the press, so the anchor and diagonal stay
// fixed for the whole drag. Returns true while a handle is held, even when the step changes
// nothing.
bool LabelEditor::HandleDragStep(wxWindow* window, LabelObject* o, int x, int y) {
    const bool onlyDragSteps = OnlyDragStepsSinceRebuild();
    const double oldCentreX = o->centreX;
    const double oldCentreY = o->centreY;
    const int oldWidth = o->width;
    const int oldHeight = o->height;
    const float oldAngle = o->angle;

    // The frame the object had when the drag started, without the base
    // transform; the pointer is moved back by the base translation instead.
    const float s = static_cast<float>(std::sin(dragStartAngle));
    const float c = static_cast<float>(std::cos(dragStartAngle));
    surface->SetWorldTransform(platform::WorldTransform::FromFloats(
        c, s, -s, c, static_cast<float>(dragStartX), static_cast<float>(dragStartY)));
    const wxPoint pointer(ClampToInt(static_cast<long long>(x) - TruncateToInt(baseTransform.dx)),
                          ClampToInt(static_cast<long long>(y) - TruncateToInt(baseTransform.dy)));
    wxPoint points[2] = {pointer, wxPoint(TruncateToInt(o->centreX), TruncateToInt(o->centreY))};
    surface->DeviceToLogical(points, 2);
    wxPoint centre = points[1];
    long long px = static_cast<long long>(points[0].x) + grabOffsetX;
    long long py = static_cast<long long>(points[0].y) + grabOffsetY;

    // The angle from the start centre to the pointer plus the offset. Example: a pointer straight
    // above the centre gives atan2 of −π/2, so the angle comes out almost 0.
    if (activeHandle == kHandleRotate) {
        o->angle = static_cast<float>(std::atan2(static_cast<double>(pointer.y) - dragStartY,
                                                 static_cast<double>(pointer.x) - dragStartX) +
                                      kRotationHandleOffset);
        // Successive steps update one command while it is still the newest and is this object's
        // rotation; otherwise a new one is recorded with the angle from before this step.
        if (handleDragCommand && handleDragCommand->IsNewest() &&
            handleDragCommand->GetKind() == ObjectCommand::kRotate &&
            handleDragCommand->GetObject() == o) {
            handleDragCommand->TakeNewValues();
        } else {
            RememberHandleDrag(ObjectCommand::Rotation(o, oldAngle));
        }
        redrawNeeded = true;
        NoteDragStep(onlyDragSteps);
        surface->ResetWorldTransform();
        if (window) {
            window->Refresh();
        }
        ShowCachedCursor(window);
        return true;
    }

    const bool middleColumn = (activeHandle & kHandleCentre) != 0;
    const bool middleRow = (activeHandle & kHandleMiddle) != 0;
    if (!middleColumn && !middleRow) {
        // Keep the proportions: move the square onto the line through the
        // anchor along the box's diagonal.
        const double dx = static_cast<double>(px - anchorX);
        const double dy = static_cast<double>(py - anchorY);
        // A pointer on the anchor's far side of the diagonal changes nothing.
        if (dx * diagonalX + dy * diagonalY < 0) {
            surface->ResetWorldTransform();
            return true;
        }
        // Example: diagonal (200, 80) and pointer offset (100, 40) give n 46400, r 11600, e 0, so
        // t is 0.5 and the square lands at anchor + (100, 40).
        const double n = diagonalX * diagonalX + diagonalY * diagonalY;
        const double e = dx * diagonalY - dy * diagonalX;
        const double r = dx * dx + dy * dy;
        double t = 0.0;
        if (n > 0.0) {
            const double radicand = (r - std::sqrt(e * e / n)) / n;
            // A box of no size has no diagonal; rounding can dip below zero.
            t = radicand > 0.0 && std::isfinite(radicand) ? std::sqrt(radicand) : 0.0;
        }
        px = static_cast<long long>(TruncateToInt(t * diagonalX)) + anchorX;
        py = static_cast<long long>(TruncateToInt(t * diagonalY)) + anchorY;
    }

    bool changed = false;
    // A left square's origin is its left side, hence the subtraction of kHandleSize. Example:
    // anchorX 50 and px −56 give width 100. Sizes of kMinDragSize or less are ignored, and the
    // centre moves to half the new size from the anchor.
    if (!middleColumn) {
        const long long w =
            (activeHandle & kHandleLeft) ? anchorX - px - kHandleSize : px - anchorX;
        if (w > kMinDragSize) {
            o->width = ClampToInt(w);
            const long long half = o->width / 2;
            centre.x = ClampToInt((activeHandle & kHandleLeft) ? anchorX - half : anchorX + half);
            changed = true;
        }
    }
    if (!middleRow) {
        const long long h = (activeHandle & kHandleTop) ? anchorY - py - kHandleSize : py - anchorY;
        if (h > kMinDragSize) {
            o->height = ClampToInt(h);
            const long long half = o->height / 2;
            centre.y = ClampToInt((activeHandle & kHandleTop) ? anchorY - half : anchorY + half);
            changed = true;
        }
    }
    // Nothing changed: no command, no redraw.
    if (!changed) {
        surface->ResetWorldTransform();
        return true;
    }
    // Maps the new centre from the drag-start frame back to device coordinates.
    centre = surface->LogicalToDevice(centre);
    o->centreX = centre.x;
    o->centreY = centre.y;
    o->OnResized();
    // Merged like rotations, but only into a resize command for this object.
    if (handleDragCommand && handleDragCommand->IsNewest() &&
        handleDragCommand->GetKind() == ObjectCommand::kResize &&
        handleDragCommand->GetObject() == o) {
        handleDragCommand->TakeNewValues();
    } else {
        RememberHandleDrag(ObjectCommand::Resizing(o, oldCentreX, oldCentreY, oldWidth, oldHeight));
    }
    redrawNeeded = true;
    NoteDragStep(onlyDragSteps);
    if (window) {
        window->Refresh();
    }
    ShowCachedCursor(window);
    surface->ResetWorldTransform();
    return true;
}

// Remembers every press. Example of the wrap: an earlier time of 4294967280 and a new one of 16
// give an elapsed time of 32. A later press that reports an earlier time becomes a huge elapsed
// value and pairs with nothing.
bool LabelEditor::CompletesDoubleClick(const wxMouseEvent& event) {
    if (event.GetEventType() != wxEVT_LEFT_DOWN) {
        return false;
    }
    // GTK takes a press within twice the double-click time of a double-click
    // for the third click of it, and the press after that for a first click:
    // a double-click on a text right after the one that opened its last edit
    // would open nothing. Two presses as close as a double-click's make one
    // here, whatever the toolkit counted. A press the program made itself
    // carries no time, and pairs with nothing.
    const long before = lastPressTime;
    const wxPoint beforeAt = lastPressAt;
    lastPressTime = event.GetTimestamp();
    lastPressAt = event.GetPosition();
    if (before == 0 || lastPressTime == 0) {
        return false;
    }
    // Event times are the X server's milliseconds, which wrap at 32 bits.
    const auto elapsed = static_cast<std::uint32_t>(lastPressTime - before);
    return elapsed <= static_cast<std::uint32_t>(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)) &&
           std::abs(lastPressAt.x - beforeAt.x) <= wxSystemSettings::GetMetric(wxSYS_DCLICK_X) &&
           std::abs(lastPressAt.y - beforeAt.y) <= wxSystemSettings::GetMetric(wxSYS_DCLICK_Y);
}

// Order: the toolkit's double-click, this class's own double-click detection, then handle input,
// and only then selection and move drags.
bool LabelEditor::OnMouse(wxWindow* window, wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    const int x = event.GetX();
    const int y = event.GetY();

    if (type == wxEVT_LEFT_DCLICK) {
        // So the next press cannot pair with the double-click's presses.
        lastPressTime = 0;
        // The toolkit saw the double-click too: the edit begins here, once.
        editAfterPress = false;
        if (LabelObject* const o = UserSelection()) {
            o->BeginEdit();
        }
        return false;
    }
    // The deferred call checks its flag and the selection again, since a toolkit double-click or a
    // selection change may come first.
    if (CompletesDoubleClick(event)) {
        lastPressTime = 0;
        LabelObject* const o = UserSelection();
        if (o && window) {
            // Once the press is over: the toolkit gives the focus to the
            // window pressed after the handlers of a press, as it does not
            // after those of a double-click.
            editAfterPress = true;
            window->CallAfter([this, o] {
                if (editAfterPress && UserSelection() == o) {
                    o->BeginEdit();
                }
                editAfterPress = false;
            });
        } else if (o) {
            o->BeginEdit();
        }
        return false;
    }

    if (!dragging) {
        if (OnHandleMouse(window, event)) {
            return true;
        }
        // A press selects the topmost object under the pointer (the selection first) or nothing,
        // ends the old selection's edit, and starts a move drag that keeps the pointer's offset
        // from the centre. Example: centre x 200 pressed at 190 gives offset 10.
        if (type == wxEVT_LEFT_DOWN) {
            LabelObject* const previous = selectedObject;
            LabelObject* const hit = FindObjectAt(2, x, y);
            selectedObject = hit;
            if (hit != previous) {
                if (previous) {
                    previous->EndEdit();
                }
                redrawNeeded = true;
                if (window) {
                    window->Refresh();
                }
            }
            if (hit) {
                dragging = true;
                UseCursor(window, kCursorMove);
                moveOffsetX = TruncateToInt(hit->centreX - x);
                moveOffsetY = TruncateToInt(hit->centreY - y);
            }
            return false;
        }
        LabelObject* const selection = UserSelection();
        // Hover cursor while not dragging: the move cursor over the selection itself.
        if (selection && FindObjectAt(2, x, y) == selection) {
            UseCursor(window, kCursorMove);
        } else if (window && (!selection || HitTestHandle(x, y) == 0)) {
            // Clearing the window's cursor shows the default at once here, so
            // the handle cursor just chosen is left in place over a handle.
            window->SetCursor(wxNullCursor);
        }
        return false;
    }

    LabelObject* const o = UserSelection();
    // The drag ends when the selection is gone or the button is up; clearing moveDragCommand makes
    // the next drag record its own command.
    if (!o || !event.LeftIsDown()) {
        dragging = false;
        moveDragCommand = nullptr;
        redrawNeeded = true;
        if (window) {
            window->Refresh();
        }
        return false;
    }
    if (type != wxEVT_MOTION) {
        return false;
    }
    const int targetX = ClampToInt(static_cast<long long>(x) + moveOffsetX);
    const int targetY = ClampToInt(static_cast<long long>(y) + moveOffsetY);
    // A step that would not move the truncated centre records nothing.
    if (TruncateToInt(o->centreX) == targetX && TruncateToInt(o->centreY) == targetY) {
        return false;
    }
    // Asked before anything changes, then passed to NoteDragStep afterwards.
    const bool onlyDragSteps = OnlyDragStepsSinceRebuild();
    const double oldX = o->centreX;
    const double oldY = o->centreY;
    o->EndEdit();
    o->centreX = targetX;
    o->centreY = targetY;
    // Successive steps update one movement command while it is still the newest for this object.
    if (moveDragCommand && moveDragCommand->IsNewest() && moveDragCommand->GetObject() == o) {
        moveDragCommand->TakeNewValues();
    } else {
        std::unique_ptr<ObjectCommand> command = ObjectCommand::Movement(o, oldX, oldY);
        ObjectCommand* const kept = command.get();
        moveDragCommand = commandHistory.Add(std::move(command)) ? kept : nullptr;
    }
    redrawNeeded = true;
    NoteDragStep(onlyDragSteps);
    ShowCachedCursor(window);
    if (window) {
        window->Refresh();
        window->Update();
    }
    return true;
}

// --- loading --------------------------------------------------------------------

void LabelEditor::BeginLoad() {
    // Parks the current objects so a failed load can bring them back; any chain parked before is
    // deleted first. Once adopted, their layerHead no longer points at objectLayer, so
    // UserSelection returns none of them.
    DeleteChain(&parkedLayer);
    parkedLayer = objectLayer;
    objectLayer = nullptr;
    AdoptChain(&parkedLayer);
}

void LabelEditor::RollbackLoad() {
    // Drops whatever the failed load put in the object layer and moves the parked chain back,
    // repointing each object's layerHead.
    DeleteChain(&objectLayer);
    objectLayer = parkedLayer;
    parkedLayer = nullptr;
    AdoptChain(&objectLayer);
}

void LabelEditor::CommitLoad() {
    // The load succeeded; the parked objects are no longer needed.
    DeleteChain(&parkedLayer);
}
