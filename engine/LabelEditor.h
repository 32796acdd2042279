#pragma once

#include <wx/brush.h>
#include <wx/cursor.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include <array>
#include <memory>

#include "engine/LabelObjectList.h"
#include "platform/WorldTransform.h"

class LabelObject;
class ObjectCommand;
class wxDC;
class wxMouseEvent;
class wxWindow;
namespace platform {
class DrawingSurface;
}

// The editing engine behind the label canvas: three layers of objects, the
// selection frame and handles, hit testing, cursors, the back buffer, the
// internal clipboard, keyboard nudges, mouse drags and the loading steps.
//
// Layers, top to bottom: 1 the label-shape overlay, 2 the user's objects, 3 the
// backdrop picture. Only objects of layer 2 can be selected, moved, resized,
// rotated, copied or deleted through the editor.
class LabelEditor {
public:
    // Handle codes: a column bit combined with a row bit, or the rotation handle.
    enum Handle {
        kHandleLeft = 0x01,
        kHandleCentre = 0x02,
        kHandleRight = 0x04,
        kHandleTop = 0x10,
        kHandleMiddle = 0x20,
        kHandleBottom = 0x40,
        kHandleRotate = 0x80,
    };
    // Cursor ids, 0 for the window's default.
    enum CursorId {
        kCursorNone = 0,
        kCursorRotate = 1,
        kCursorWestEast = 2,
        kCursorNorthSouth = 3,
        kCursorNorthwestSoutheast = 4,
        kCursorSouthwestNortheast = 5,
        kCursorMove = 6,
    };

    // Creates the drawing surface and points the global `drawingDC` at it.
    LabelEditor();
    LabelEditor(const LabelEditor&) = delete;
    LabelEditor& operator=(const LabelEditor&) = delete;
    // Deletes every object of every layer, the parked layer and the clipboard.
    ~LabelEditor();

    // --- layers -------------------------------------------------------------
    // The layers by number, top to bottom: the label-shape overlay, the
    // user's pictures and texts, the bottom picture.
    static constexpr int kOverlayLayer = 1;
    static constexpr int kObjectLayer = 2;
    static constexpr int kPictureLayer = 3;
    // Puts `object` on top of a layer; the layer then owns it. In the object
    // layer the object becomes the selection, and with a list an undoable add
    // is recorded. Other layer numbers are refused and the caller keeps the
    // object.
    void AddObject(int layer, LabelObject* object, LabelObjectList* list);
    // Deletes the objects of one layer, top down.
    void ClearLayer(int layer);
    // The topmost object of a layer, null when empty or for a wrong number.
    LabelObject* GetLayerHead(int layer) const;
    // Scales every user object by new/old size; an old side of 0 or less
    // leaves them as they are.
    void RescaleObjects(int oldWidth, int oldHeight, int newWidth, int newHeight);

    // --- base transform (canvas pixels to drawing-surface pixels) ---------------
    // Scale to.size/from.size (single precision), offset to.origin - from.origin
    // (not scaled). A side of 0 or less in `from` keeps that scale at 1.
    void SetBaseTransformFromRects(const wxRect& from, const wxRect& to);
    // Entries are kept in single precision.
    void SetBaseTransform(const platform::WorldTransform& transform);
    platform::WorldTransform GetBaseTransform() const;

    // --- drawing --------------------------------------------------------------
    // Screen drawing (direct false) rebuilds the back buffer when the redraw flag
    // is set (only around the selection after a drag step that was the sole
    // change) and copies it onto `target` (null: rebuild only). Direct drawing paints only the user
    // objects straight into `target` at high quality and leaves the editor's
    // state alone.
    void Draw(wxDC* target, bool direct);
    // The back buffer takes the canvas window's client size.
    void ResizeBackBuffer(const wxSize& size);
    wxSize GetBackBufferSize() const;

    // --- hit testing ----------------------------------------------------------
    // Handle code of the selection under (x, y) in window pixels, 0 for none.
    int HitTestHandle(int x, int y);
    // The first object from the top whose box holds the point; in layer 2 the
    // selection is tried first, since it is drawn on top.
    LabelObject* FindObjectAt(int layer, int x, int y);
    // Object-space origin of the square of `activeHandle`; left unchanged for
    // any other code.
    void GetActiveHandleOrigin(int* x, int* y) const;
    // Shows on `window` the cursor for a handle code (0: the window's default).
    void UpdateHandleCursor(wxWindow* window, int code);

    // --- clipboard and deletion -------------------------------------------------
    bool HasClipboard() const { return clipboard != nullptr; }
    void Copy();
    // Inserts the clipboard object itself (at `position` when given), keeps a
    // fresh clone for the next paste and returns that clone; null when the
    // clipboard is empty.
    LabelObject* Paste(const wxPoint* position, LabelObjectList* list);
    void Cut(LabelObjectList* list);
    void DeleteSelected(LabelObjectList* list);

    // --- keyboard -------------------------------------------------------------
    // 1 pixel, or 10 with `bigStep`, while a corner stays more than 30 pixels
    // inside the edge moved towards.
    void NudgeLeft(bool bigStep);
    void NudgeRight(bool bigStep);
    void NudgeUp(bool bigStep);
    void NudgeDown(bool bigStep);

    // --- mouse ----------------------------------------------------------------
    // Handle presses and drags; true when the event was used.
    bool OnHandleMouse(wxWindow* window, wxMouseEvent& event);
    // All of the editor's mouse handling; true when the label changed.
    bool OnMouse(wxWindow* window, wxMouseEvent& event);

    // --- loading a label file ---------------------------------------------------
    // Parks the object layer; objects read are added to an empty one.
    void BeginLoad();
    // Deletes what was read and brings the parked objects back.
    void RollbackLoad();
    // Deletes the parked objects, keeping what was read.
    void CommitLoad();

    // --- state for the canvas and tests -----------------------------------------
    int GetActiveHandle() const { return activeHandle; }
    bool IsDragging() const { return dragging; }
    int GetCursorId() const { return cursorId; }
    const LabelObject* GetClipboard() const { return clipboard.get(); }
    platform::DrawingSurface* GetSurface() const { return surface.get(); }

private:
    enum class Direction { Left, Right, Up, Down };

    // What the picture in the back buffer depends on besides the selection's
    // own geometry. While it stays the same, a drag step changes the picture
    // only around the selection.
    struct SceneKey {
        const LabelObject* selection = nullptr;
        const LabelObject* heads[3] = {};
        unsigned long revision = 0;
        platform::WorldTransform base;
        wxSize size;
        bool SameScene(const SceneKey& o) const;
        bool operator==(const SceneKey& o) const;
    };
    SceneKey CurrentSceneKey() const;
    // Before a drag step changes the selection: whether the label is unchanged
    // since the last rebuild apart from earlier steps of this drag.
    bool OnlyDragStepsSinceRebuild() const;
    // After a drag step changed the selection.
    void NoteDragStep(bool onlyDragSteps);
    // Device pixels the selection, its frame and its handles can cover.
    wxRect SelectionFootprint(LabelObject* object) const;

    // Object-space origin of a handle's square for a box of the given size;
    // false for a code that is no handle.
    static bool HandleSquareOrigin(int code, int width, int height, int* x, int* y);
    LabelObject** LayerField(int layer);
    // The selection as the editor may act on it: an object of layer 2, or null.
    LabelObject* UserSelection() const;
    void DrawLayer(LabelObject* head, bool highQuality, const LabelObject* skip);
    void DrawSelectionFrame(LabelObject* object);
    void Nudge(Direction direction, bool bigStep);
    bool HandleDragStep(wxWindow* window, LabelObject* object, int x, int y);
    // Whether `event`, a press, makes a double-click with the press before it.
    bool CompletesDoubleClick(const wxMouseEvent& event);
    // The cursor for an id, made on first use and kept for the editor's life.
    const wxCursor& CursorFor(int id);
    void UseCursor(wxWindow* window, int id);
    void ShowCachedCursor(wxWindow* window);
    void RememberHandleDrag(std::unique_ptr<ObjectCommand> command);
    // Points each object of the chain at `head` as its layer.
    static void AdoptChain(LabelObject** head);
    // Detaches the chain and deletes it, top down.
    static void DeleteChain(LabelObject** head);

    wxBrush handleBrush;
    wxBrush activeHandleBrush;
    wxPen framePen;

    // Layer heads (topmost objects). Each layer owns its objects.
    LabelObject* overlayLayer = nullptr;
    LabelObject* objectLayer = nullptr;
    LabelObject* pictureLayer = nullptr;
    std::unique_ptr<LabelObject> clipboard;
    // The object layer set aside while a label file is read; owns its objects.
    LabelObject* parkedLayer = nullptr;

    bool dragging = false;
    // The last press of the left button not yet part of a double-click: its
    // time (0 when unknown) and place.
    long lastPressTime = 0;
    wxPoint lastPressAt;
    // A press made a double-click the toolkit may not report: the edit
    // begins once the press is over, unless the toolkit's double-click
    // began it first.
    bool editAfterPress = false;
    int moveOffsetX = 0;  // centre minus pointer at the start of a move
    int moveOffsetY = 0;
    int grabOffsetX = 0;  // handle square origin minus pointer, object space
    int grabOffsetY = 0;
    int dragStartX = 0;  // centre (truncated) when the handle drag started
    int dragStartY = 0;
    int anchorX = 0;  // object-space edge that stays put during a resize
    int anchorY = 0;
    int cursorId = kCursorNone;
    double dragStartAngle = 0.0;
    double diagonalX = 0.0;  // aspect diagonal of a corner drag
    double diagonalY = 0.0;
    int activeHandle = 0;

    // The drawing surface with the back buffer; `drawingDC` points at it.
    std::unique_ptr<platform::DrawingSurface> surface;
    // Made once each, on first use: a hovering pointer must not reload them.
    std::array<wxCursor, 7> cursors;

    // A drag step repaints only where the selection was and is now, as long as
    // nothing else changed since the last rebuild. Anything else (or any doubt)
    // rebuilds the whole buffer.
    bool dragStepPending = false;
    SceneKey dragStepKey;
    bool lastRebuildValid = false;
    SceneKey lastRebuildKey;  // its selection is the one drawn on top, or null
    wxRect lastSelectionFootprint;
};
