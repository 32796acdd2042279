#pragma once

#include <wx/bitmap.h>
#include <wx/timer.h>

#include <memory>

#include "engine/LabelCanvas.h"
#include "engine/LabelEditor.h"
#include "shell/BasicWindow.h"

class LabelView;

// The label canvas of the Edit page: shows the label (its picture on the
// page's skin, the objects, the shape overlay), edits it with the mouse, the
// keys, the context menu and the object and text tools, and renders it for the
// Print page and the printer.
class LabelWindow : public BasicWindow, public LabelCanvas {
public:
    LabelWindow(LabelView* view, wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    ~LabelWindow() override;

    // LabelCanvas
    void RedrawLabel() override;
    LabelEditor* GetEditor() override { return &editor; }
    wxWindow* GetWindow() override { return this; }
    wxSize GetCanvasPictureSize() const override;
    LabelView* GetView() const override { return view; }
    void SetView(LabelView* newView) override { view = newView; }
    void SetupCanvas(bool clearObjects) override;
    void ResetInsertPosition() override;
    void SetSelectedObject(LabelObject* object) override;

    void ResizeCanvas(const wxSize& size);
    void ClearCanvas();
    void DrawCanvas(wxDC& dc);
    void GetCanvasOrigin(int* x, int* y) const;
    void AdvanceInsertPosition();
    void InsertText();

    // Renderers.
    void RenderBackground();
    // The label at `rect`'s size, transparent outside its shape; null without
    // a bound view and document.
    std::unique_ptr<wxBitmap> RenderToBitmap(const wxRect& rect);
    // Draws the label into `rect` (logical units of `dc`), clipped to its
    // shape; the context's origin, scale and clip are as before on return.
    void RenderForPrint(wxDC* dc, wxRect* rect);

    // The form's region picture at canvas size; null before a set-up.
    const wxBitmap* GetScaledRegion() const { return scaledRegion.get(); }

private:
    LabelView* view = nullptr;  // not owned
    LabelEditor editor;
    std::unique_ptr<wxBitmap> canvasBitmap;
    std::unique_ptr<wxBitmap> scaledRegion;
    wxTimer resizeTimer;
};
