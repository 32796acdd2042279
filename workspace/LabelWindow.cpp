#include "workspace/LabelWindow.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <locale>
#include <sstream>

#include "engine/BackgroundCommand.h"
#include "engine/BackgroundObject.h"
#include "engine/BitmapHelpers.h"
#include "engine/CommandHistory.h"
#include "engine/CommandIds.h"
#include "engine/EditorGlobals.h"
#include "engine/ImageObject.h"
#include "engine/Label.h"
#include "engine/LabelDoc.h"
#include "engine/LabelFileLimits.h"
#include "engine/LabelView.h"
#include "engine/LblForm.h"
#include "engine/ShapeMaskObject.h"
#include "engine/TextLayout.h"
#include "engine/TextObject.h"
#include "platform/DrawingSurface.h"
#include "workspace/EditPanel.h"
#include "workspace/TopBarPanel.h"
#include "workspace/WorkspaceHost.h"

namespace {

constexpr int kResizeTimerId = 1;
constexpr int kResizeDelayMs = 10;
constexpr int kFirstInsertPosition = 30;
// Pixels of the kept client size the canvas leaves free.
constexpr int kFreeWidth = 20;
constexpr int kFreeHeight = 10;
constexpr float kCircularTurnDegrees = 5.0f;
constexpr int kRadiusStep = 5;

// The host's top bar; null without a host (benchmarks and tools build the
// canvas on a plain frame).
TopBarPanel* TopBar(const WorkspaceHost* host) {
    return host ? host->GetTopBar() : nullptr;
}

// Whether the top bar's latched sub-mode tool is `id`.
bool ActiveSubModeIs(const WorkspaceHost* host, int id) {
    TopBarPanel* bar = TopBar(host);
    return bar && bar->GetLatchedSubMode() == id;
}

int Nearest(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

// The leading decimal number of `text`, 0 when it starts with none.
double LeadingNumber(const wxString& text) {
    // UTF-8 whatever the C locale: the entries carry a degree sign, which the
    // locale's conversion (the "C" locale, as wx leaves it) turns into nothing.
    std::istringstream in(text.utf8_string());
    in.imbue(std::locale::classic());
    double value = 0.0;
    if (!(in >> value)) {
        return 0.0;
    }
    return value;
}

// Cover-scaled placement of a pw x ph picture over a cw x ch box: the scaled
// size, what is cut off the left and top (the extra pixel of an odd excess on
// that side), and where a picture smaller than the box is drawn instead.
struct Cover {
    BackgroundPlacement placement;
    int destX = 0;
    int destY = 0;
    bool ok = false;
};

Cover CoverPlacement(int pw, int ph, int cw, int ch) {
    Cover c;
    const float s = static_cast<float>(GetCoverScale(pw, ph, cw, ch, 0, 0));
    if (s <= 0.0f) {
        return c;
    }
    c.placement.scaledWidth = Nearest(pw * static_cast<double>(s));
    c.placement.scaledHeight = Nearest(ph * static_cast<double>(s));
    int cropX = static_cast<int>(std::floor((c.placement.scaledWidth - cw + 1.0) * 0.5));
    int cropY = static_cast<int>(std::floor((c.placement.scaledHeight - ch + 1.0) * 0.5));
    if (cropX < 0) {
        c.destX = -cropX;
        cropX = 0;
    }
    if (cropY < 0) {
        c.destY = -cropY;
        cropY = 0;
    }
    c.placement.cropX = cropX;
    c.placement.cropY = cropY;
    c.ok = c.placement.scaledWidth > 0 && c.placement.scaledHeight > 0;
    return c;
}

// Draws `picture` cover-scaled into the dc's (0, 0, box) as `cover` places it,
// area-averaged and through its mask.
void DrawCoverPicture(wxDC& dc, const wxBitmap& picture, const Cover& cover) {
    platform::DrawingSurface surface(dc);
    const double sx = static_cast<double>(cover.placement.scaledWidth) / picture.GetWidth();
    const double sy = static_cast<double>(cover.placement.scaledHeight) / picture.GetHeight();
    surface.SetWorldTransform(platform::WorldTransform{
        sx, 0, 0, sy, static_cast<double>(cover.destX - cover.placement.cropX),
        static_cast<double>(cover.destY - cover.placement.cropY)});
    surface.DrawBitmap(picture, 0, 0, true, platform::StretchQuality::Smooth);
    surface.ResetWorldTransform();
}

void ClearToWhite(wxDC& dc) {
    const wxBrush kept = dc.GetBackground();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetBackground(kept);
}

bool FromTextControl(const wxEvent& event) {
    return dynamic_cast<wxTextCtrl*>(event.GetEventObject()) != nullptr;
}

// The picture the canvas shows for a mask: a mask whose white pixels are the
// label, the rest transparent.
wxMask* MaskFrom(const wxBitmap& scaled) {
    return new wxMask(scaled, *wxBLACK);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(LabelWindow, BasicWindow)
    EVT_MENU(ID_UNDO, LabelWindow::OnUndo)
    EVT_MENU(ID_REDO, LabelWindow::OnRedo)
    EVT_MENU(ID_REMOVE_BACKGROUND, LabelWindow::OnRemoveBackground)
    EVT_UPDATE_UI(ID_REMOVE_BACKGROUND, LabelWindow::OnUpdateRemoveBackground)
    EVT_PAINT(LabelWindow::OnPaint)
    EVT_SIZE(LabelWindow::OnSize)
    EVT_TIMER(kResizeTimerId, LabelWindow::OnResizeTimer)
    EVT_MOUSE_EVENTS(LabelWindow::OnMouseEvent)
    EVT_KEY_DOWN(LabelWindow::OnKeyDown)
    EVT_KEY_UP(LabelWindow::OnKeyUp)
    EVT_BUTTON(ID_POINTER, LabelWindow::OnDeselect)
    EVT_BUTTON(ID_DELETE, LabelWindow::OnDeleteObject)
    EVT_BUTTON(ID_COPY, LabelWindow::OnClipboard)
    EVT_BUTTON(ID_CUT, LabelWindow::OnClipboard)
    EVT_BUTTON(ID_PASTE, LabelWindow::OnClipboard)
    EVT_BUTTON(ID_TO_TOP, LabelWindow::OnZOrder)
    EVT_BUTTON(ID_TO_BOTTOM, LabelWindow::OnZOrder)
    EVT_BUTTON(ID_FORWARD, LabelWindow::OnZOrder)
    EVT_BUTTON(ID_BACKWARD, LabelWindow::OnZOrder)
    EVT_BUTTON(ID_FLIP_VERTICAL, LabelWindow::OnFlip)
    EVT_BUTTON(ID_FLIP_HORIZONTAL, LabelWindow::OnFlip)
    EVT_BUTTON(ID_TURN_LEFT, LabelWindow::OnRotate)
    EVT_BUTTON(ID_TURN_RIGHT, LabelWindow::OnRotate)
    EVT_BUTTON(ID_TRANSPARENCY, LabelWindow::OnTransparency)
    EVT_BUTTON(ID_FONT, LabelWindow::OnChooseFont)
    EVT_BUTTON(ID_ALIGN_LEFT, LabelWindow::OnTextAlign)
    EVT_BUTTON(ID_ALIGN_CENTRE, LabelWindow::OnTextAlign)
    EVT_BUTTON(ID_ALIGN_RIGHT, LabelWindow::OnTextAlign)
    EVT_BUTTON(ID_TEXT_HORIZONTAL, LabelWindow::OnTextMode)
    EVT_BUTTON(ID_TEXT_VERTICAL, LabelWindow::OnTextMode)
    EVT_BUTTON(ID_TEXT_CONVEX, LabelWindow::OnTextMode)
    EVT_BUTTON(ID_TEXT_CONCAVE, LabelWindow::OnTextMode)
    EVT_BUTTON(ID_TURN_TEXT_LEFT, LabelWindow::OnTurnCircularText)
    EVT_BUTTON(ID_TURN_TEXT_RIGHT, LabelWindow::OnTurnCircularText)
    EVT_SPIN_UP(ID_RADIUS, LabelWindow::OnSpinUp)
    EVT_SPIN_DOWN(ID_RADIUS, LabelWindow::OnSpinDown)
wxEND_EVENT_TABLE()
    // clang-format on

    LabelWindow::LabelWindow(WorkspaceHost* host, LabelView* boundView, wxWindow* parent,
                             const wxPoint& pos, const wxSize& size, long style)
    : BasicWindow(parent, wxID_ANY, pos, size, style),
      host(host),
      view(boundView),
      resizeTimer(this, kResizeTimerId) {
    selectedObject = nullptr;

    contextMenu.Append(ID_UNDO, "Undo", "");
    contextMenu.Append(ID_REDO, "Redo", "");
    contextMenu.AppendSeparator();
    contextMenu.Append(ID_CUT, "Cut", "");
    contextMenu.Append(ID_COPY, "Copy", "");
    contextMenu.Append(ID_PASTE, "Paste", "");
    contextMenu.AppendSeparator();
    contextMenu.Append(ID_DELETE, "Delete object", "");
    contextMenu.AppendSeparator();
    contextMenu.Append(ID_TOOL_TEXT, "Insert text", "");
    contextMenu.AppendSeparator();
    contextMenu.Append(ID_REMOVE_BACKGROUND, "Remove background", "");

    auto picture = std::make_unique<ImageObject>();
    backdrop = picture.get();
    editor.AddObject(LabelEditor::kPictureLayer, picture.release(), nullptr);

    // Bound rather than in the table: bound handlers run before the table's,
    // so the edit has ended before any command handler acts.
    Bind(wxEVT_BUTTON, &LabelWindow::EndEditBeforeCommand, this, ID_POINTER, ID_TURN_TEXT_RIGHT);
    // Undo and redo from the menu too: the typing is the newest step, and an
    // older one undone under the editor could take away the very text typed
    // into.
    Bind(wxEVT_MENU, &LabelWindow::EndEditBeforeCommand, this, ID_UNDO, ID_REDO);
    Bind(wxEVT_SPIN_UP, &LabelWindow::EndEditBeforeCommand, this, ID_RADIUS);
    Bind(wxEVT_SPIN_DOWN, &LabelWindow::EndEditBeforeCommand, this, ID_RADIUS);

    SetAutoLayout(true);
}

LabelWindow::~LabelWindow() {
    // A pending notification must not reach a window being destroyed.
    resizeTimer.Stop();
    canvasBitmap.reset();
    scaledRegion.reset();
    scaledMask.reset();
    // Commands may hold objects whose text editors are children of this window.
    commandHistory.Clear();
}

// --- state ----------------------------------------------------------------------

Label* LabelWindow::BoundLabel() const {
    if (!view) {
        return nullptr;
    }
    auto* doc = wxDynamicCast(view->GetDocument(), LabelDoc);
    return doc ? &doc->GetLabel() : nullptr;
}

void LabelWindow::MarkModified() {
    if (view && view->GetDocument()) {
        view->GetDocument()->Modify(true);
    }
}

bool LabelWindow::IsEditPageCurrent() const {
    return host && host->GetCurrentPage() == GetParent();
}

TextObject* LabelWindow::SelectedText() const {
    if (!selectedObject || selectedObject->GetType() != LabelObject::kTextType) {
        return nullptr;
    }
    return static_cast<TextObject*>(selectedObject);
}

wxSize LabelWindow::GetCanvasPictureSize() const {
    return canvasBitmap ? canvasBitmap->GetSize() : wxSize(0, 0);
}

void LabelWindow::GetCanvasOrigin(int* x, int* y) const {
    *x = canvasOriginX;
    *y = canvasOriginY;
}

void LabelWindow::SetSelectedObject(LabelObject* object) {
    selectedObject = object;
}

// --- set-up and size ------------------------------------------------------------------

void LabelWindow::SetupCanvas(bool clearObjects) {
    // Fitted into the size the canvas is first seen at once the frame has
    // settled, and kept from then on (see keptClientSize). A hidden canvas (a
    // new label is made while the Labels page shows) has no size worth the
    // name: it takes the one last seen, or any to begin with, and is fitted
    // again at the size it is shown at.
    if (!keptSizeFinal) {
        const wxSize client = GetClientSize();
        const bool seen = IsShownOnScreen();
        if (client.x > 0 && client.y > 0 &&
            (seen || keptClientSize.x <= 0 || keptClientSize.y <= 0)) {
            keptClientSize = client;
            keptSizeFinal = seen && FrameHasSettled();
        }
    }

    canvasBitmap.reset();
    scaledRegion.reset();
    scaledMask.reset();
    canvasRendered = false;

    Label* label = BoundLabel();
    const LblForm* form = label ? label->GetForm() : nullptr;
    if (!form || form->GetWidth() <= 0 || form->GetHeight() <= 0) {
        return;
    }
    const float scale =
        static_cast<float>(GetFitScale(form->GetWidth(), form->GetHeight(), keptClientSize.x,
                                       keptClientSize.y, kFreeWidth, kFreeHeight));
    const int width = Nearest(form->GetWidth() * static_cast<double>(scale));
    const int height = Nearest(form->GetHeight() * static_cast<double>(scale));
    if (scale <= 0.0f || width <= 0 || height <= 0) {
        // No window size to fit into yet: the next real size lays out again.
        return;
    }

    canvasBitmap = std::make_unique<wxBitmap>(width, height, wxBITMAP_SCREEN_DEPTH);
    ClearCanvas();

    const wxBitmap* mask = form->GetMask();
    if (!mask || !mask->IsOk()) {
        return;
    }
    scaledMask = ScaleBitmap(*mask, scale, scale);
    if (!scaledMask) {
        return;
    }
    canvasBitmap->SetMask(MaskFrom(*scaledMask));

    const wxBitmap* region = form->GetRegion();
    if (!region || !region->IsOk()) {
        return;
    }
    scaledRegion = ScaleBitmap(*region, scale, scale);
    if (!scaledRegion) {
        return;
    }

    editor.ClearLayer(LabelEditor::kOverlayLayer);
    if (clearObjects) {
        editor.ClearLayer(LabelEditor::kObjectLayer);
    }
    auto overlay = std::make_unique<ShapeMaskObject>(*scaledRegion);
    overlay->centreX = width / 2;
    overlay->centreY = height / 2;
    editor.AddObject(LabelEditor::kOverlayLayer, overlay.release(), nullptr);

    wxBitmap* backdropBitmap = backdrop->GetFrontBitmap();
    if (!backdropBitmap || !backdropBitmap->IsOk()) {
        // No size event yet: the first one draws the backdrop.
        RenderBackground();
        return;
    }
    {
        wxMemoryDC dc(*backdropBitmap);
        PaintBackground(dc);
        RenderBackground();
        DrawCanvas(dc);
    }
    const wxSize size = backdropBitmap->GetSize();
    editor.ResizeBackBuffer(size);
    editor.SetBaseTransformFromRects(wxRect(wxPoint(0, 0), size),
                                     wxRect(wxPoint(canvasOriginX, canvasOriginY), size));
    backdrop->centreX = size.x / 2 - canvasOriginX;
    backdrop->centreY = size.y / 2 - canvasOriginY;
    redrawNeeded = true;
}

bool LabelWindow::MayFitAgain() const {
    return !commandHistory.CanUndo() && !commandHistory.CanRedo();
}

bool LabelWindow::FrameHasSettled() const {
    // A canvas on a frame of someone else's has the size it was given.
    return host == nullptr || host->HasSettled();
}

void LabelWindow::RelayOut(const wxSize& clientSize) {
    const wxSize oldCanvas = GetCanvasPictureSize();
    keptClientSize = clientSize;
    SetupCanvas(false);
    const wxSize newCanvas = GetCanvasPictureSize();
    if (oldCanvas != newCanvas && newCanvas.x > 0) {
        editor.RescaleObjects(oldCanvas.x, oldCanvas.y, newCanvas.x, newCanvas.y);
    }
}

void LabelWindow::OnSize(wxSizeEvent& event) {
    const wxSize size = event.GetSize();
    if (!resizeTimer.IsRunning()) {
        resizeTimer.StartOnce(kResizeDelayMs);
        pendingSize = size;
        ResizeCanvas(size);
    } else {
        pendingSize = size;
    }
    event.Skip();
}

void LabelWindow::OnResizeTimer(wxTimerEvent&) {
    ResizeCanvas(pendingSize);
}

void LabelWindow::ResizeCanvas(const wxSize& size) {
    if (size.x <= 0 || size.y <= 0) {
        // Minimised or hidden: nothing to draw into; the next real size lays out.
        return;
    }
    if (!IsShownOnScreen()) {
        // A hidden page's sizes (the small one the frame is built at, above
        // all) are thrown away when it is shown; the skin is scaled and the
        // backdrop drawn for the size the canvas is seen at (see OnPaint).
        sizedWhileHidden = true;
        return;
    }
    if (canvasBitmap && !keptSizeFinal && MayFitAgain()) {
        // Laid out while hidden, or before the frame had settled: GTK sizes
        // a new frame late, a window manager later still (its title bar, its
        // maximising).
        if (size != keptClientSize) {
            RelayOut(size);
        } else {
            keptSizeFinal = FrameHasSettled();
        }
    }
    const wxBitmap* drawn = backdrop->GetFrontBitmap();
    if (drawn != nullptr && drawn->IsOk() && drawn->GetSize() == size) {
        // The size held (GTK confirms a size it gave, and the trailing
        // resize of a burst often ends where the first began): the backdrop
        // already shows the skin and the label at this size, since every
        // change of the label is drawn into it.
        Refresh(true);
        return;
    }
    MakeBackdrop(size);
    Refresh(true);
}

void LabelWindow::MakeBackdrop(const wxSize& size) {
    sizedWhileHidden = false;
    backdrop->SetFrontBitmap(wxBitmap(size.x, size.y, wxBITMAP_SCREEN_DEPTH));
    backdrop->width = size.x;
    backdrop->height = size.y;
    {
        wxMemoryDC dc(*backdrop->GetFrontBitmap());
        PaintBackground(dc);
        if (canvasBitmap) {
            RenderBackground();
            DrawCanvas(dc);
        }
    }
    // No canvas yet. A canvas larger than the window (the label is kept at
    // its scale when the window shrinks) keeps its negative origin.
    if (!canvasBitmap && canvasOriginX < 0 && canvasOriginY < 0) {
        canvasOriginX = 0;
        canvasOriginY = 0;
    }
    editor.ResizeBackBuffer(size);
    editor.SetBaseTransformFromRects(wxRect(wxPoint(0, 0), size),
                                     wxRect(wxPoint(canvasOriginX, canvasOriginY), size));
    backdrop->centreX = size.x / 2 - canvasOriginX;
    backdrop->centreY = size.y / 2 - canvasOriginY;
    redrawNeeded = true;
}

// --- the canvas picture -------------------------------------------------------------

void LabelWindow::ClearCanvas() {
    if (!canvasBitmap) {
        return;
    }
    wxMemoryDC dc(*canvasBitmap);
    ClearToWhite(dc);
    canvasRendered = false;
}

void LabelWindow::DrawCanvas(wxDC& dc) {
    if (!BoundLabel() || !canvasBitmap) {
        return;
    }
    const wxSize target = dc.GetSize();
    const wxSize canvas = canvasBitmap->GetSize();
    canvasOriginX = Nearest(target.x * 0.5 - canvas.x * 0.5);
    canvasOriginY = Nearest(target.y * 0.5 - canvas.y * 0.5);
    // Through the drawing layer, which keeps the converted picture: a resize
    // draws the same canvas again.
    platform::DrawingSurface surface(dc);
    surface.DrawBitmap(*canvasBitmap, canvasOriginX, canvasOriginY, true,
                       platform::StretchQuality::Exact);
}

void LabelWindow::RedrawLabel() {
    canvasRendered = false;
    RenderBackground();
    wxBitmap* backdropBitmap = backdrop->GetFrontBitmap();
    if (!backdropBitmap || !backdropBitmap->IsOk()) {
        return;
    }
    wxMemoryDC dc(*backdropBitmap);
    DrawCanvas(dc);
}

void LabelWindow::RenderBackground() {
    Label* label = BoundLabel();
    if (!label || !canvasBitmap) {
        return;
    }
    const BackgroundObject* background = label->GetBackground();
    const wxBitmap picture =
        background && background->HasPicture() ? background->GetBitmap() : wxBitmap();
    const wxSize canvas = canvasBitmap->GetSize();
    const bool same = picture.IsOk() ? renderedPicture.IsOk() && picture.IsSameAs(renderedPicture)
                                     : !renderedPicture.IsOk();
    if (canvasRendered && same && renderedSize == canvas) {
        // A resize shows the same picture again: scaling it once is enough.
        return;
    }

    // The mask stays off while drawing, so every pixel of the canvas is set.
    wxMask* mask = canvasBitmap->GetMask() ? new wxMask(*canvasBitmap->GetMask()) : nullptr;
    canvasBitmap->SetMask(nullptr);
    {
        wxMemoryDC dc(*canvasBitmap);
        ClearToWhite(dc);
        if (picture.IsOk()) {
            const Cover cover =
                CoverPlacement(picture.GetWidth(), picture.GetHeight(), canvas.x, canvas.y);
            if (cover.ok) {
                backgroundPlacement = cover.placement;
                DrawCoverPicture(dc, picture, cover);
            }
        }
    }
    canvasBitmap->SetMask(mask);
    renderedPicture = picture;
    renderedSize = canvas;
    canvasRendered = true;
}

// --- insert position --------------------------------------------------------------

void LabelWindow::ResetInsertPosition() {
    insertX = kFirstInsertPosition;
    insertY = kFirstInsertPosition;
}

void LabelWindow::AdvanceInsertPosition() {
    const wxSize size = GetClientSize();
    insertX += insertStep;
    if (insertX >= size.x) {
        insertX = 0;
    }
    insertY += insertStep;
    if (insertY >= size.y) {
        insertY = 0;
    }
}

void LabelWindow::PlaceAtInsertPosition(LabelObject* object) {
    object->centreX = static_cast<int>(object->width * 0.5 + insertX - canvasOriginX);
    object->centreY = static_cast<int>(object->height * 0.5 + insertY - canvasOriginY);
}

void LabelWindow::InsertText() {
    Label* label = BoundLabel();
    if (!label || !ActiveSubModeIs(host, ID_TOOL_TEXT) ||
        LabelFileLimits::RefuseAnotherObject(*label)) {
        return;
    }
    auto* text =
        new TextObject("Write text here...", this, -1, wxPoint(insertX, insertY), wxSize(150, 50));
    PlaceAtInsertPosition(text);
    editor.AddObject(LabelEditor::kObjectLayer, text, &label->GetObjects());
    text->id = label->AddObject(text);
    Refresh(true);
    AdvanceInsertPosition();
    MarkModified();
}

// --- painting, mouse and keys -----------------------------------------------------------

void LabelWindow::OnPaint(wxPaintEvent&) {
    const wxSize client = GetClientSize();
    const wxBitmap* drawn = backdrop->GetFrontBitmap();
    if (client.x > 0 && client.y > 0 && (sizedWhileHidden || drawn == nullptr || !drawn->IsOk())) {
        // Shown at a size it was given while hidden, so no size event
        // followed: the backdrop is made now.
        MakeBackdrop(client);
    }
    wxPaintDC dc(this);
    editor.Draw(&dc, false);
}

void LabelWindow::FollowSelectionKind(LabelObject* object) {
    TopBarPanel* bar = TopBar(host);
    if (!bar) {
        return;
    }
    int tool = 0;
    switch (object->GetType()) {
        case LabelObject::kBackgroundType:
            tool = ID_TOOL_BACKGROUND;
            break;
        case LabelObject::kPictureType:
            tool = ID_TOOL_IMAGE;
            break;
        case LabelObject::kTextType:
            tool = ID_TOOL_TEXT;
            break;
        default:
            return;
    }
    if (tool == ID_TOOL_TEXT) {
        // Choosing the text tool would insert a new text otherwise.
        bar->EnableTextInsertion(false);
        bar->PressSubModeButton(tool);
        bar->EnableTextInsertion(!bar->IsTextInsertionEnabled());
    } else {
        bar->PressSubModeButton(tool);
    }
    // The sub-mode switch deselects.
    SetSelectedObject(object);
}

void LabelWindow::OnMouseEvent(wxMouseEvent& event) {
    if (!view) {
        event.Skip();
        return;
    }
    if (event.RightDown()) {
        LabelObject* object = editor.FindObjectAt(2, event.GetX(), event.GetY());
        if (object != selectedObject) {
            if (selectedObject) {
                selectedObject->EndEdit();
            }
            selectedObject = object;
            redrawNeeded = true;
            Refresh(true);
            Update();
        }
        PopupMenu(&contextMenu, event.GetX(), event.GetY());
        return;
    }
    LabelObject* const before = selectedObject;
    if (editor.OnMouse(this, event)) {
        MarkModified();
    }
    if (selectedObject && selectedObject != before) {
        FollowSelectionKind(selectedObject);
    }
    event.Skip();
}

void LabelWindow::OnKeyDown(wxKeyEvent& event) {
    if (!view || !IsEditPageCurrent() || !selectedObject || FromTextControl(event)) {
        return;
    }
    // The numeric pad sends its digits with NumLock on and its arrows without.
    void (LabelEditor::*nudge)(bool) = nullptr;
    switch (event.GetKeyCode()) {
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT:
        case WXK_NUMPAD4:
            nudge = &LabelEditor::NudgeLeft;
            break;
        case WXK_UP:
        case WXK_NUMPAD_UP:
        case WXK_NUMPAD8:
            nudge = &LabelEditor::NudgeUp;
            break;
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT:
        case WXK_NUMPAD6:
            nudge = &LabelEditor::NudgeRight;
            break;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
        case WXK_NUMPAD2:
            nudge = &LabelEditor::NudgeDown;
            break;
        default:
            return;
    }
    SetCursor(*wxSTANDARD_CURSOR);
    (editor.*nudge)(event.ShiftDown());
    if (selectedObject) {
        selectedObject->EndEdit();
    }
    Refresh();
}

void LabelWindow::OnKeyUp(wxKeyEvent& event) {
    if (!view || !IsEditPageCurrent()) {
        return;
    }
    switch (event.GetKeyCode()) {
        case WXK_ESCAPE:
            if (selectedObject) {
                selectedObject->EndEdit();
                selectedObject = nullptr;
                redrawNeeded = true;
                Refresh();
            }
            break;
        case WXK_DELETE:
        case WXK_NUMPAD_DELETE:
            if (selectedObject && !FromTextControl(event)) {
                DeleteSequence();
            }
            break;
        default:
            break;
    }
}

// --- commands ---------------------------------------------------------------------

void LabelWindow::EndEditBeforeCommand(wxCommandEvent& event) {
    if (view && selectedObject) {
        const unsigned long revision = commandHistory.GetRevision();
        selectedObject->EndEdit();
        if (commandHistory.GetRevision() != revision) {
            // Under the editor the canvas still shows the text as it was
            // before the typing.
            redrawNeeded = true;
            Refresh(true);
        }
    }
    event.Skip();
}

void LabelWindow::Finish(bool setRedraw) {
    if (setRedraw) {
        redrawNeeded = true;
    }
    Refresh(true);
    MarkModified();
}

void LabelWindow::DeleteSequence() {
    Label* label = BoundLabel();
    if (!label || !selectedObject) {
        return;
    }
    label->RemoveObject(selectedObject->id, false);
    editor.DeleteSelected(&label->GetObjects());
    if (label->GetObjects().empty()) {
        ResetInsertPosition();
    }
    SetCursor(*wxSTANDARD_CURSOR);
    MarkModified();
    Refresh(true);
}

void LabelWindow::OnDeselect(wxCommandEvent&) {
    if (!view || !selectedObject) {
        return;
    }
    selectedObject->EndEdit();
    selectedObject = nullptr;
    redrawNeeded = true;
    Refresh(true);
}

void LabelWindow::OnDeleteObject(wxCommandEvent&) {
    if (view && selectedObject) {
        DeleteSequence();
    }
}

void LabelWindow::OnClipboard(wxCommandEvent& event) {
    Label* label = BoundLabel();
    if (!label) {
        return;
    }
    switch (event.GetId()) {
        case ID_COPY:
            editor.Copy();
            break;
        case ID_CUT:
            if (!selectedObject) {
                return;
            }
            label->RemoveObject(selectedObject->id, false);
            if (label->GetObjects().empty()) {
                ResetInsertPosition();
            }
            editor.Cut(&label->GetObjects());
            SetCursor(*wxSTANDARD_CURSOR);
            MarkModified();
            Refresh(true);
            break;
        case ID_PASTE: {
            if (!editor.HasClipboard() || LabelFileLimits::RefuseAnotherObject(*label)) {
                return;
            }
            const wxPoint position(insertX, insertY);
            editor.Paste(&position, &label->GetObjects());
            LabelObject* pasted = selectedObject;
            if (pasted) {
                PlaceAtInsertPosition(pasted);
                AdvanceInsertPosition();
                pasted->id = label->AddObject(pasted);
            }
            MarkModified();
            Refresh(true);
            break;
        }
        default:
            break;
    }
}

void LabelWindow::OnZOrder(wxCommandEvent& event) {
    Label* label = BoundLabel();
    if (!label || !selectedObject) {
        return;
    }
    LabelObjectList& list = label->GetObjects();
    const auto found = std::find(list.begin(), list.end(), selectedObject);
    if (found == list.end()) {
        return;
    }
    const int index = static_cast<int>(std::distance(list.begin(), found));
    const int count = static_cast<int>(list.size());
    switch (event.GetId()) {
        case ID_TO_TOP:
            if (index <= 0) {
                return;
            }
            selectedObject->BringToFront(&list);
            list.erase(found);
            list.push_front(selectedObject);
            break;
        case ID_TO_BOTTOM:
            if (index >= count - 1) {
                return;
            }
            selectedObject->SendToBack(&list);
            list.erase(found);
            list.push_back(selectedObject);
            break;
        case ID_FORWARD:
            if (index <= 0) {
                return;
            }
            selectedObject->BringForward(&list);
            std::iter_swap(found, std::prev(found));
            break;
        case ID_BACKWARD:
            if (index >= count - 1) {
                return;
            }
            selectedObject->SendBackward(&list);
            std::iter_swap(found, std::next(found));
            break;
        default:
            return;
    }
    Finish(true);
}

void LabelWindow::OnFlip(wxCommandEvent& event) {
    if (!view || !selectedObject) {
        return;
    }
    selectedObject->Flip(event.GetId() == ID_FLIP_HORIZONTAL);
    Finish(true);
}

void LabelWindow::OnRotate(wxCommandEvent& event) {
    if (!view || !selectedObject) {
        return;
    }
    TopBarPanel* bar = TopBar(host);
    const double amount = bar ? LeadingNumber(bar->GetRotationAmount()) : 0.0;
    const float degrees = static_cast<float>(event.GetId() == ID_TURN_LEFT ? -amount : amount);
    selectedObject->Rotate(degrees);
    Finish(true);
}

void LabelWindow::OnTransparency(wxCommandEvent&) {}

void LabelWindow::OnChooseFont(wxCommandEvent&) {
    if (!view) {
        return;
    }
    TextObject* text = SelectedText();
    if (!text) {
        return;
    }
    text->ChooseFont(this);
    Refresh(true);
    MarkModified();
}

void LabelWindow::OnTextAlign(wxCommandEvent& event) {
    TextObject* text = view ? SelectedText() : nullptr;
    if (!text) {
        return;
    }
    switch (event.GetId()) {
        case ID_ALIGN_LEFT:
            text->SetAlignment(TextLayout::kAlignLeft);
            break;
        case ID_ALIGN_CENTRE:
            text->SetAlignment(TextLayout::kAlignCentre);
            break;
        case ID_ALIGN_RIGHT:
            text->SetAlignment(TextLayout::kAlignRight);
            break;
        default:
            return;
    }
    Finish(false);
}

void LabelWindow::OnTextMode(wxCommandEvent& event) {
    TextObject* text = view ? SelectedText() : nullptr;
    if (!text) {
        return;
    }
    switch (event.GetId()) {
        case ID_TEXT_HORIZONTAL:
            text->SetMode(TextObject::kHorizontal, TextObject::kStyleHorizontal);
            break;
        case ID_TEXT_VERTICAL:
            text->SetMode(TextObject::kVertical, TextObject::kStyleVertical);
            break;
        case ID_TEXT_CONVEX:
            text->SetMode(TextObject::kCircular, TextObject::kStyleConvex);
            break;
        case ID_TEXT_CONCAVE:
            text->SetMode(TextObject::kCircular, TextObject::kStyleConcave);
            break;
        default:
            return;
    }
    Finish(false);
}

void LabelWindow::OnTurnCircularText(wxCommandEvent& event) {
    TextObject* text = view ? SelectedText() : nullptr;
    if (!text || text->mode != TextObject::kCircular) {
        return;
    }
    text->Rotate(event.GetId() == ID_TURN_TEXT_LEFT ? -kCircularTurnDegrees : kCircularTurnDegrees);
    Finish(false);
}

void LabelWindow::OnSpinUp(wxSpinEvent&) {
    TextObject* text = view ? SelectedText() : nullptr;
    if (!text || text->mode != TextObject::kCircular) {
        return;
    }
    text->SetRadius(text->radius + kRadiusStep);
    Finish(true);
}

void LabelWindow::OnSpinDown(wxSpinEvent&) {
    TextObject* text = view ? SelectedText() : nullptr;
    if (!text || text->mode != TextObject::kCircular) {
        return;
    }
    text->SetRadius(text->radius - kRadiusStep);
    Finish(false);
}

void LabelWindow::OnUndo(wxCommandEvent&) {
    Label* label = BoundLabel();
    if (!label) {
        return;
    }
    commandHistory.Undo(this);
    SetCursor(*wxSTANDARD_CURSOR);
    if (label->GetObjects().empty()) {
        ResetInsertPosition();
    }
}

void LabelWindow::OnRedo(wxCommandEvent&) {
    Label* label = BoundLabel();
    if (!label) {
        return;
    }
    commandHistory.Redo(this);
    SetCursor(*wxSTANDARD_CURSOR);
    if (label->GetObjects().empty()) {
        ResetInsertPosition();
    }
}

void LabelWindow::OnUpdateRemoveBackground(wxUpdateUIEvent& event) {
    Label* label = BoundLabel();
    event.Enable(label && IsEditPageCurrent() && label->GetBackground() &&
                 label->GetBackground()->HasPicture());
}

void LabelWindow::OnRemoveBackground(wxCommandEvent&) {
    Label* label = BoundLabel();
    BackgroundObject* background = label ? label->GetBackground() : nullptr;
    if (!background || !background->HasPicture()) {
        return;
    }
    if (ActiveSubModeIs(host, ID_TOOL_BACKGROUND)) {
        if (EditPanel* page = host->GetEditPage()) {
            page->ShowFirstTheme();
        }
    }
    commandHistory.Add(
        std::make_unique<BackgroundCommand>(background->TakePicture(), background, this));
    label->RemoveBackgroundPicture();
    MarkModified();
    RedrawLabel();
    redrawNeeded = true;
    view->GetDocument()->UpdateAllViews();
}

// --- renderers ----------------------------------------------------------------------

std::unique_ptr<wxBitmap> LabelWindow::RenderToBitmap(const wxRect& rect) {
    Label* label = BoundLabel();
    if (!label) {
        return nullptr;
    }
    const int width = rect.GetWidth();
    const int height = rect.GetHeight();
    const LblForm* form = label->GetForm();
    if (width <= 0 || height <= 0 || !form || form->GetWidth() <= 0 || form->GetHeight() <= 0) {
        return nullptr;
    }
    const int depth = canvasBitmap ? canvasBitmap->GetDepth() : wxBITMAP_SCREEN_DEPTH;
    auto result = std::make_unique<wxBitmap>(width, height, depth);
    {
        wxMemoryDC dc(*result);
        ClearToWhite(dc);
        const BackgroundObject* background = label->GetBackground();
        if (background && background->HasPicture()) {
            const wxBitmap picture = background->GetBitmap();
            Cover cover = CoverPlacement(picture.GetWidth(), picture.GetHeight(), width, height);
            if (cover.ok) {
                // The picture starts at the corner; a rounding shortfall stays white.
                cover.destX = 0;
                cover.destY = 0;
                DrawCoverPicture(dc, picture, cover);
            }
        }
        if (canvasBitmap) {
            const wxSize canvas = canvasBitmap->GetSize();
            const double t = GetCoverScale(canvas.x, canvas.y, width, height, 0, 0);
            const wxRect from(0, 0, static_cast<int>(canvas.x * t), static_cast<int>(canvas.y * t));
            const wxRect to(0, 0, static_cast<int>(width * t), static_cast<int>(height * t));
            const platform::WorldTransform kept = editor.GetBaseTransform();
            editor.SetBaseTransformFromRects(from, to);
            editor.Draw(&dc, true);
            editor.SetBaseTransform(kept);
        }
    }
    if (const wxBitmap* mask = form->GetMask(); mask && mask->IsOk()) {
        const float sx = static_cast<float>(width) / form->GetWidth();
        const float sy = static_cast<float>(height) / form->GetHeight();
        std::unique_ptr<wxBitmap> scaled = ScaleBitmap(*mask, sx, sy);
        if (scaled && scaled->GetSize() == result->GetSize()) {
            result->SetMask(MaskFrom(*scaled));
        }
    }
    return result;
}

void LabelWindow::RenderForPrint(wxDC* dc, wxRect* rect) {
    Label* label = BoundLabel();
    if (!label || !dc || !rect || !canvasBitmap) {
        return;
    }
    const LblForm* form = label->GetForm();
    if (!form || form->GetWidth() <= 0 || form->GetHeight() <= 0) {
        return;
    }
    const wxPoint origin = dc->GetDeviceOrigin();
    double ux = 1.0;
    double uy = 1.0;
    dc->GetUserScale(&ux, &uy);
    const int x = Nearest(rect->x * ux) + origin.x;
    const int y = Nearest(rect->y * uy) + origin.y;
    const int width = Nearest(rect->width * ux);
    const int height = Nearest(rect->height * uy);
    if (width <= 0 || height <= 0) {
        return;
    }
    if (const wxBitmap* mask = form->GetMask(); !mask) {
        // A form without a mask is clipped to its rectangle, never to the
        // shape of the form printed before it.
        shapeClip = LabelShapeClip();
    } else if (!shapeClip.IsTracedFrom(*mask)) {
        shapeClip.Trace(*mask);
    }
    const wxSize canvas = canvasBitmap->GetSize();
    const double t = GetCoverScale(canvas.x, canvas.y, width, height, 0, 0);

    dc->SetDeviceOrigin(x, y);
    dc->SetUserScale(1.0, 1.0);
    {
        ScopedShapeClip clip(*dc, shapeClip, wxSize(width, height));
        const platform::WorldTransform kept = editor.GetBaseTransform();
        editor.SetBaseTransformFromRects(
            wxRect(0, 0, static_cast<int>(canvas.x * t), static_cast<int>(canvas.y * t)),
            wxRect(0, 0, static_cast<int>(width * t), static_cast<int>(height * t)));

        const BackgroundObject* background = label->GetBackground();
        if (background && background->HasPicture()) {
            // The full-resolution picture lies under the objects where the
            // canvas shows it. It is drawn on its own rather than put into the
            // object layer, so neither the history, nor the modified mark,
            // nor the objects' order is touched; the selection is dropped as
            // inserting it would.
            if (selectedObject) {
                selectedObject->EndEdit();
                selectedObject = nullptr;
            }
            redrawNeeded = true;
            const wxBitmap picture = background->GetBitmap();
            const Cover cover =
                CoverPlacement(picture.GetWidth(), picture.GetHeight(), canvas.x, canvas.y);
            if (cover.ok) {
                backgroundPlacement = cover.placement;
                ImageObject underlay(picture);
                underlay.width = cover.placement.scaledWidth;
                underlay.height = cover.placement.scaledHeight;
                underlay.centreX = underlay.width / 2 - cover.placement.cropX;
                underlay.centreY = underlay.height / 2 - cover.placement.cropY;
                platform::DrawingSurface surface(*dc);
                platform::DrawingSurface* const keptSurface = drawingDC;
                drawingDC = &surface;
                underlay.Draw(true);
                surface.ResetWorldTransform();
                drawingDC = keptSurface;
            }
        }
        editor.Draw(dc, true);
        editor.SetBaseTransform(kept);
    }
    dc->SetDeviceOrigin(origin.x, origin.y);
    dc->SetUserScale(ux, uy);
    dc->DestroyClippingRegion();
}
