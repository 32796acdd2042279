#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include "engine/LabelObjectList.h"

class wxWindow;
class LabelFileReader;
class LabelFileWriter;

// Everything placed on a label: a box given by its centre and size, an angle and
// two mirror flags, the id the label hands out, and the links by which the
// object sits in one of the editor's layers.
//
// Object space: origin at the box centre, x right, y down; the box is the
// half-open rectangle -(width/2) <= x < width/2, -(height/2) <= y < height/2,
// each half truncated towards zero.
class LabelObject {
public:
    LabelObject();
    // `parent` is accepted for the subclasses and not used here.
    LabelObject(wxWindow* parent, int id, const wxPoint& centre, const wxSize& size);
    // Copies id, geometry, angle and mirrors; the copy is in no layer.
    LabelObject(const LabelObject& other);
    LabelObject& operator=(const LabelObject&) = delete;
    // Clears the selection if this object held it, asks for a redraw and takes
    // the object out of its layer.
    virtual ~LabelObject();

    // One of the object types below: the numbers the label file and the
    // windows know the objects by.
    virtual int GetType() const = 0;
    static constexpr int kBackgroundType = 0;
    static constexpr int kPictureType = 2;  // also the shape overlay
    static constexpr int kTextType = 3;
    // Draws into the global drawing surface; `highQuality` is true when the
    // editor draws straight into a printer or render target. An object draws
    // inside its box: while it is dragged the editor repaints only there.
    virtual void Draw(bool highQuality) = 0;
    // (x, y) in drawing-surface device pixels (the canvas window's client pixels).
    virtual bool HitTest(int x, int y);
    virtual LabelObject* Clone() const = 0;
    virtual void Scale(float fx, float fy);
    virtual void Rotate(float degrees);
    virtual void Flip(bool horizontal);
    virtual void Resize(float factor);
    virtual void OnResized() {}
    virtual void BeginEdit() {}
    virtual void EndEdit() {}
    virtual void HideEditor() {}
    // The object's record of the label file; subclasses write the common part
    // first, then their own.
    virtual bool Save(LabelFileWriter& out);
    virtual bool Load(LabelFileReader& in);

    // Sets the drawing surface's world transform for this object: the base
    // transform, then rotation about and translation to the centre, then
    // (unless skipped) the mirror. Whoever applies it resets it afterwards.
    void ApplyTransform(bool skipMirror);
    // Draws `picture` stretched over the box under the object's transform,
    // through its mask when it has one. An empty box draws nothing.
    void DrawPictureOverBox(const wxBitmap& picture);
    // Takes the object out of its layer; `layerHead` is kept.
    void Unlink();

    // Z-order moves within the layer; each records a command holding `list`,
    // whose undo and redo keep the label's list in step with the layer.
    void BringToFront(LabelObjectList* list);
    void SendToBack(LabelObjectList* list);
    void BringForward(LabelObjectList* list);
    void SendBackward(LabelObjectList* list);

    bool SaveBase(LabelFileWriter& out);
    bool LoadBase(LabelFileReader& in);

    int id = -1;
    double centreX = 0.0;  // canvas pixels
    double centreY = 0.0;  // canvas pixels, y down
    int width = 100;
    int height = 100;
    bool mirrorY = false;  // y axis negated when drawn
    bool mirrorX = false;  // x axis negated when drawn
    float angle = 0.0f;    // radians, clockwise on screen

    // Layer links; none of them owns.
    LabelObject* next = nullptr;        // the object drawn just below
    LabelObject* prev = nullptr;        // the object drawn just above
    LabelObject** layerHead = nullptr;  // the head field of the layer holding it
};
