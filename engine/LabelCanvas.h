#pragma once

#include <wx/gdicmn.h>

class LabelEditor;
class LabelObject;
class LabelView;
class wxWindow;

// What the engine needs from the label canvas window: re-render the label's
// own picture (white, the background picture scaled over it, the form's mask)
// after the background picture has changed, e.g. on undo and redo; and, for
// the label document, the editor that owns the shown objects, the window and
// its picture, the view it is bound to and its set-up for a loaded label.
class LabelCanvas {
public:
    virtual ~LabelCanvas() = default;
    virtual void RedrawLabel() = 0;

    // The editor, which owns the objects of the label shown; never null.
    virtual LabelEditor* GetEditor() = 0;
    // The canvas window: parent of the text objects' editors, and what a view
    // refreshes and clears.
    virtual wxWindow* GetWindow() = 0;
    // Size of the canvas picture (the label at canvas size); 0 x 0 when none.
    virtual wxSize GetCanvasPictureSize() const = 0;
    // The view the canvas is bound to (not owned), null for none.
    virtual LabelView* GetView() const = 0;
    virtual void SetView(LabelView* view) = 0;
    // Builds the canvas for the current label's form; with `clearObjects` the
    // objects shown are deleted first.
    virtual void SetupCanvas(bool clearObjects) = 0;
    // The next inserted object goes to the first insert position again.
    virtual void ResetInsertPosition() = 0;
    // Sets the selection without ending an edit or redrawing; null for none.
    virtual void SetSelectedObject(LabelObject* object) = 0;
};
