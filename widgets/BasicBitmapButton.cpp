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
    if (((pressed && inside) || spaceDown) && selectedBitmap.IsOk()) {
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
    if (keyboardOperable && HasFocus()) {
        // Inside the picture's own rim, so it reads on the up and the down
        // picture alike and never spills onto the parent's skin.
        dc.SetPen(wxPen(GetForegroundColour(), 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(wxRect(GetClientSize()).Deflate(3));
    }
}

void BasicBitmapButton::SetKeyboardOperable(bool operable) {
    keyboardOperable = operable;
    spaceDown = false;
    Refresh();
}

void BasicBitmapButton::Click() {
    wxCommandEvent command(wxEVT_BUTTON, GetId());
    command.SetEventObject(this);
    ProcessWindowEvent(command);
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
        spaceDown = false;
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
        Click();
    }
}

// As the toolkit's push buttons: Space presses on its release, so the
// pressed picture shows while it is held; Return presses at once.
void BasicBitmapButton::OnKeyDown(wxKeyEvent& event) {
    if (!keyboardOperable || !IsEnabled() || event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
        case WXK_SPACE:
        case WXK_NUMPAD_SPACE:
            if (!spaceDown) {
                spaceDown = true;
                Refresh();
            }
            break;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            Click();
            break;
        default:
            event.Skip();
    }
}

void BasicBitmapButton::OnKeyUp(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (!spaceDown || (key != WXK_SPACE && key != WXK_NUMPAD_SPACE)) {
        event.Skip();
        return;
    }
    spaceDown = false;
    Refresh();
    if (IsEnabled()) {
        Click();
    }
}

void BasicBitmapButton::OnFocusChange(wxFocusEvent& event) {
    if (keyboardOperable) {
        // A Space held while the keyboard went elsewhere presses nothing.
        spaceDown = false;
        Refresh();
    }
    event.Skip();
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
    EVT_KEY_DOWN(BasicBitmapButton::OnKeyDown)
    EVT_KEY_UP(BasicBitmapButton::OnKeyUp)
    EVT_SET_FOCUS(BasicBitmapButton::OnFocusChange)
    EVT_KILL_FOCUS(BasicBitmapButton::OnFocusChange)
wxEND_EVENT_TABLE()
