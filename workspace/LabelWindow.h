#pragma once

#include <wx/bitmap.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include <memory>

#include "engine/LabelCanvas.h"
#include "engine/LabelEditor.h"
#include "widgets/BasicWindow.h"
#include "workspace/LabelShapeClip.h"

class ImageObject;
class Label;
class TextObject;
class LabelView;
class WorkspaceHost;
class wxSpinEvent;

// Where the background picture lies on the canvas: its cover-scaled size and
// what was cut off its left and top, in canvas pixels. Printing places the
// full-resolution picture the same way.
struct BackgroundPlacement {
    int scaledWidth = 0;
    int scaledHeight = 0;
    int cropX = 0;
    int cropY = 0;
};

// The label canvas of the Edit page: shows the label (its picture on the
// page's skin, the objects, the shape overlay), edits it with the mouse, the
// keys, the context menu and the object and text tools, and renders it for the
// Print page and the printer.
class LabelWindow : public BasicWindow, public LabelCanvas {
public:
    // `host` is the frame the canvas reaches for the top bar and the pages;
    // null on a frame that is no host (benchmarks, tools).
    LabelWindow(WorkspaceHost* host, LabelView* view, wxWindow* parent,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0);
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

    // --- state for the pages and tests ------------------------------------------
    const wxBitmap* GetCanvasBitmap() const { return canvasBitmap.get(); }
    const wxBitmap* GetScaledMask() const { return scaledMask.get(); }
    wxPoint GetInsertPosition() const { return wxPoint(insertX, insertY); }
    // The client size the canvas is laid out for; 0 x 0 until the first set-up.
    wxSize GetKeptClientSize() const { return keptClientSize; }
    const BackgroundPlacement& GetBackgroundPlacement() const { return backgroundPlacement; }
    const ImageObject* GetBackdrop() const { return backdrop; }
    bool IsResizePending() const { return resizeTimer.IsRunning(); }
    wxMenu& GetContextMenu() { return contextMenu; }

private:
    // The skin and the label drawn into a new backdrop of `size`, which the
    // editor's layers then cover.
    void MakeBackdrop(const wxSize& size);
    // Every object and text command, by whichever relay it reaches the
    // canvas, first ends the edit of the selected text: the typing becomes a
    // step of the label of its own, before the command's step.
    void EndEditBeforeCommand(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnRemoveBackground(wxCommandEvent& event);
    void OnUpdateRemoveBackground(wxUpdateUIEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnResizeTimer(wxTimerEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnDeselect(wxCommandEvent& event);
    void OnDeleteObject(wxCommandEvent& event);
    void OnClipboard(wxCommandEvent& event);
    void OnZOrder(wxCommandEvent& event);
    void OnFlip(wxCommandEvent& event);
    void OnRotate(wxCommandEvent& event);
    void OnTransparency(wxCommandEvent& event);
    void OnChooseFont(wxCommandEvent& event);
    void OnTextAlign(wxCommandEvent& event);
    void OnTextMode(wxCommandEvent& event);
    void OnTurnCircularText(wxCommandEvent& event);
    void OnSpinUp(wxSpinEvent& event);
    void OnSpinDown(wxSpinEvent& event);

    // The document's label; null without a bound view and document.
    Label* BoundLabel() const;
    void MarkModified();
    // Whether the Edit page, the canvas's parent, is the frame's current page.
    bool IsEditPageCurrent() const;
    // The selection when it is a text object, else null.
    TextObject* SelectedText() const;
    // After a command: the redraw flag is set when asked, the window is
    // refreshed and the document marked modified.
    void Finish(bool setRedraw);
    void DeleteSequence();
    // The object's top-left corner goes to the insert position (window pixels).
    void PlaceAtInsertPosition(LabelObject* object);
    // The top bar's sub-mode follows the kind of a newly selected object.
    void FollowSelectionKind(LabelObject* object);
    // Lays the canvas out again after the kept client size changed: the user
    // objects keep their place on the label.
    void RelayOut(const wxSize& clientSize);
    // Whether the label may be fitted to a new size: no undo step recorded.
    bool MayFitAgain() const;
    // Whether the frame has the size it keeps for the session.
    bool FrameHasSettled() const;

    WorkspaceHost* const host;  // not owned; may be null
    LabelView* view = nullptr;  // not owned
    LabelEditor editor;
    std::unique_ptr<wxBitmap> canvasBitmap;
    std::unique_ptr<wxBitmap> scaledRegion;
    std::unique_ptr<wxBitmap> scaledMask;
    int canvasOriginX = -1;
    int canvasOriginY = -1;
    int insertStep = 30;
    int insertX = 30;
    int insertY = 30;
    wxMenu contextMenu;
    ImageObject* backdrop = nullptr;  // owned by the editor's bottom layer

    // Size events within 10 ms of the first are applied together once more
    // with the latest size.
    wxTimer resizeTimer;
    wxSize pendingSize;

    // The client size the canvas is fitted into: the first size it is seen
    // at once the frame has settled, kept for the life of the window, so
    // every label of the session, and every step of the undo history (which
    // are in canvas pixels), has one scale. A window of another size shows
    // the label centred on it, clipped or with a wider margin. Until the
    // size is final (a set-up while hidden, or before the frame settled) the
    // canvas is fitted again at the size it is seen at.
    wxSize keptClientSize;
    bool keptSizeFinal = false;
    // A size came while the canvas was hidden: its backdrop is made at the
    // next paint, for the size it is shown at.
    bool sizedWhileHidden = false;

    BackgroundPlacement backgroundPlacement;
    // What the canvas bitmap was last rendered from: re-rendering the same
    // picture at the same size (every resize does) is skipped.
    wxBitmap renderedPicture;
    wxSize renderedSize;
    bool canvasRendered = false;

    // The form's mask traced for the print clip, once per form.
    LabelShapeClip shapeClip;

    wxDECLARE_EVENT_TABLE();
};
