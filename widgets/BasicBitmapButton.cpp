#include "widgets/BasicBitmapButton.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

#include "widgets/ModalWindowWatch.h"
#include "widgets/SkinPainter.h"

namespace {

// `window` and every window below it, depth first.
template <typename Visit>
void ForEachWindow(wxWindow* window, const Visit& visit) {
    visit(window);
    for (wxWindow* child : window->GetChildren()) {
        ForEachWindow(child, visit);
    }
}

}  // namespace

BasicBitmapButton::BasicBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxControl(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, "button"),
      normalBitmap(bitmap) {
    SetInitialSize(size);
    ModalWindowWatch::Install();
}

BasicBitmapButton::~BasicBitmapButton() = default;

void BasicBitmapButton::SetBitmapLabel(const wxBitmap& bitmap) {
    normalBitmap = bitmap;
    InvalidateBestSize();
    Refresh();
}
void BasicBitmapButton::SetBitmapSelected(const wxBitmap& bitmap) {
    selectedBitmap = bitmap;
}
wxBitmap BasicBitmapButton::GetBitmapLabel() const {
    return normalBitmap;
}
wxBitmap BasicBitmapButton::GetBitmapSelected() const {
    return selectedBitmap;
}

void BasicBitmapButton::SetSpareBitmap(const wxBitmap& bitmap) {
    spareBitmap = std::make_unique<wxBitmap>(bitmap);
}

const wxBitmap& BasicBitmapButton::GetShownBitmap() const {
    // Without a selected picture the pressed button keeps its normal one.
    if (pressed && inside && selectedBitmap.IsOk()) {
        return selectedBitmap;
    }
    return normalBitmap;
}

void BasicBitmapButton::DrawButton(wxDC& dc) {
    PaintParentSkin(*this, dc);
    const wxBitmap& shown = GetShownBitmap();
    if (shown.IsOk()) {
        // Centred, as a native button places its picture: a button stretched
        // by its sizer (the Print page's layout picture) keeps it in the middle.
        const wxSize room = GetClientSize() - shown.GetSize();
        dc.DrawBitmap(shown, room.x / 2, room.y / 2, true);
    }
}

bool BasicBitmapButton::Enable(bool enable) {
    if (!wxControl::Enable(enable)) {
        return false;
    }
    if (enable) {
        // A disabled button hears no enter or leave (GTK drops them), so the
        // pointer may have come or gone meanwhile.
        MatchToPointer();
    } else {
        pressed = false;
        inside = false;
    }
    Refresh();
    return true;
}

wxSize BasicBitmapButton::DoGetBestClientSize() const {
    return normalBitmap.IsOk() ? normalBitmap.GetSize() : wxSize(0, 0);
}

void BasicBitmapButton::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    DrawButton(dc);
}

// The paint handler covers the whole button; clearing first would flicker.
void BasicBitmapButton::OnEraseBackground(wxEraseEvent&) {}

void BasicBitmapButton::ExchangePictures() {
    const wxBitmap kept = normalBitmap;
    SetBitmapLabel(selectedBitmap);
    SetBitmapSelected(kept);
    hovered = !hovered;
    Refresh();
}

void BasicBitmapButton::MatchToPointer() {
    const bool pointerInside = IsShownOnScreen() && GetScreenRect().Contains(wxGetMousePosition());
    if (pointerInside != hovered) {
        ExchangePictures();
    }
}

void BasicBitmapButton::MatchAllToPointer() {
    for (wxWindow* top : wxTopLevelWindows) {
        ForEachWindow(top, [](wxWindow* window) {
            auto* button = dynamic_cast<BasicBitmapButton*>(window);
            if (button != nullptr && button->IsEnabled()) {
                button->MatchToPointer();
            }
        });
    }
}

void BasicBitmapButton::OnMouseEnterLeave(wxMouseEvent& event) {
    // A press whose release went elsewhere (the button was hidden meanwhile)
    // is over once the pointer comes back with the button up.
    if (event.Entering() && !wxGetMouseState().LeftIsDown()) {
        pressed = false;
        inside = false;
    }
    // Each crossing exchanges the pictures once, but a crossing that only
    // repeats where the pointer already is (a late one after the pictures
    // were matched to the pointer) changes nothing.
    if (event.Entering() != hovered) {
        ExchangePictures();
    }
}

bool BasicBitmapButton::IsPointerInside(const wxMouseEvent& event) const {
    return wxRect(GetClientSize()).Contains(event.GetPosition());
}

void BasicBitmapButton::OnLeftDown(wxMouseEvent& event) {
    if (IsEnabled() && IsPointerInside(event)) {
        pressed = true;
        inside = true;
        Refresh();
    }
    event.Skip();
}

void BasicBitmapButton::OnMotion(wxMouseEvent& event) {
    if (pressed && inside != IsPointerInside(event)) {
        inside = !inside;
        Refresh();
    }
    event.Skip();
}

void BasicBitmapButton::OnLeftUp(wxMouseEvent& event) {
    const bool click = pressed && IsEnabled() && IsPointerInside(event);
    pressed = false;
    inside = false;
    Refresh();
    event.Skip();
    if (click) {
        wxCommandEvent command(wxEVT_BUTTON, GetId());
        command.SetEventObject(this);
        ProcessWindowEvent(command);
    }
}

// clang-format off
wxBEGIN_EVENT_TABLE(BasicBitmapButton, wxControl)
    EVT_PAINT(BasicBitmapButton::OnPaint)
    EVT_ERASE_BACKGROUND(BasicBitmapButton::OnEraseBackground)
    EVT_ENTER_WINDOW(BasicBitmapButton::OnMouseEnterLeave)
    EVT_LEAVE_WINDOW(BasicBitmapButton::OnMouseEnterLeave)
    EVT_LEFT_DOWN(BasicBitmapButton::OnLeftDown)
    EVT_LEFT_DCLICK(BasicBitmapButton::OnLeftDown)
    EVT_LEFT_UP(BasicBitmapButton::OnLeftUp)
    EVT_MOTION(BasicBitmapButton::OnMotion)
wxEND_EVENT_TABLE()
