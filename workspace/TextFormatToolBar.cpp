/*
 * Builds the text-format strip that sits under the canvas, together with RadiusArrows, a small
 * two-arrow control that stands in for a spin button. The constructor creates every control once,
 * hidden, and leaves one placeholder separator on the strip. SetTool later swaps that placeholder
 * for the text layout, or swaps it back, and the textControlsPlaced flag records which of the two
 * is on the strip. Alignment clicks are passed on to the canvas only when a text object is
 * selected, and the arrows send spin events to whatever handles them above the strip.
 */
#include "workspace/TextFormatToolBar.h"

#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/spinbutt.h>
#include <algorithm>

#include "engine/CommandIds.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelObject.h"
#include "engine/ResourceBitmapLoader.h"
#include "platform/StringTable.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicStaticBitmap.h"
#include "workspace/LabelWindow.h"
#include "workspace/WorkspaceHost.h"

namespace {

// Describes one bitmap button: its id, the resource names of its up and down pictures, its width
// and its tooltip.
struct ButtonLook {
    int id;
    const char* normal;
    const char* selected;
    int width;
    const char* tooltip;
};

// Shared by every button here and by the radius arrows, so all tools on the strip are the same
// height.
constexpr int kButtonHeight = 23;

// In creation order.
constexpr ButtonLook kTextButtons[] = {
    {ID_FONT, "IDR_FMTBTNUP", "IDR_FMTBTNDOWN", 69, "Set format to text objects"},
    {ID_ALIGN_LEFT, "IDR_LALGNBTNUP", "IDR_LALGNBTNDOWN", 23, "Align text to the left"},
    {ID_ALIGN_CENTRE, "IDR_CALGNBTNUP", "IDR_CALGNBTNDOWN", 23, "Center the text"},
    {ID_ALIGN_RIGHT, "IDR_RALGNBTNUP", "IDR_RALGNBTNDOWN", 23, "Align text to the right"},
    {ID_TEXT_HORIZONTAL, "IDR_HTXTBTNUP", "IDR_HTXTBTNDOWN", 23,
     "Set multiline text object to horizontal direction"},
    {ID_TEXT_VERTICAL, "IDR_VTXTBTNUP", "IDR_VTXTBTNDOWN", 23,
     "Set text object to vertical direction"},
    {ID_TEXT_CONVEX, "IDR_CONVEXTXTBTNUP", "IDR_CONVEXTXTBTNDOWN", 23,
     "Circular shaped text (Convex)"},
    {ID_TEXT_CONCAVE, "IDR_CONCAVTXTBTNUP", "IDR_CONCAVTXTBTNDOWN", 23,
     "Circular shaped text (Concave)"},
    {ID_TURN_TEXT_LEFT, "IDR_CIRCTXTLBTNUP", "IDR_CIRCTXTLBTNDOWN", 23,
     "Turn circular shaped text counter-clockwise"},
    {ID_TURN_TEXT_RIGHT, "IDR_CIRCTXTRBTNUP", "IDR_CIRCTXTRBTNDOWN", 23,
     "Turn circular shaped text clockwise"},
};

// Kept outside kTextButtons, so the creation loop and TextControls leave it out; it never joins
// the text layout.
constexpr ButtonLook kTransparencyButton = {ID_TRANSPARENCY, "IDR_ALPHABTNUP", "IDR_ALPHABTNDOWN",
                                            23,
                                            "Apply transparency to background and image objects"};

// Skin colour entries of the radius arrows.
constexpr int kRadiusForegroundEntry = 20;
// Entry numbers passed to platform::LoadSkinColour for the arrows' background and foreground.
constexpr int kRadiusBackgroundEntry = 19;
// The range given to the radius arrows; Step wraps between these two ends.
constexpr int kRadiusMin = 0;
constexpr int kRadiusMax = 100;
// The arrows' fixed width, used both for the initial size and for the best client size.
constexpr int kArrowsWidth = 15;

// The positions of the separators of the text layout, from the end, so that
// deleting one leaves the earlier positions valid.
constexpr size_t kSeparatorPositions[] = {17, 14, 11, 8, 6, 4, 2, 0};

// The button is created hidden and owned by its parent window; it appears only once SetTool places
// it and shows it.
BasicBitmapButton* MakeButton(wxWindow* parent, const ButtonLook& look) {
    auto* button =
        new BasicBitmapButton(parent, look.id, LoadResourceBitmap(look.normal), wxDefaultPosition,
                              wxSize(look.width, kButtonHeight), wxCLIP_SIBLINGS);
    button->SetBitmapSelected(LoadResourceBitmap(look.selected));
    button->SetToolTip(look.tooltip);
    button->Hide();
    return button;
}

}  // namespace

// ---------------------------------------------------------------------------
// The radius arrows

TextFormatToolBar::RadiusArrows::RadiusArrows(wxWindow* parent, wxWindowID id)
    : wxControl(parent, id, wxDefaultPosition, wxSize(kArrowsWidth, kButtonHeight),
                wxBORDER_NONE | wxCLIP_SIBLINGS | wxWANTS_CHARS, wxDefaultValidator,
                "wxSpinButton") {
    // With the paint background style and an empty erase handler, OnPaint alone fills every pixel,
    // which avoids flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetInitialSize(wxSize(kArrowsWidth, kButtonHeight));
}

// Clamps the current value into the new range: a value of 150 with range 0..100 becomes 100, and
// -3 becomes 0.
void TextFormatToolBar::RadiusArrows::SetRange(int low, int high) {
    minimum = low;
    maximum = high;
    value = std::min(std::max(value, minimum), maximum);
}

void TextFormatToolBar::RadiusArrows::Step(int direction) {
    // The value wraps at either end, so every click sends its step: the
    // canvas changes the radius of the selected text by the direction alone.
    int next = value + (direction > 0 ? 1 : -1);
    // Example with range 0..100: an up step from 100 gives 101, which wraps to 0, and the event
    // still goes out carrying position 0.
    if (next > maximum) {
        next = minimum;
    } else if (next < minimum) {
        next = maximum;
    }
    value = next;
    // Handled first by this control and then passed up the parent chain, so the toolbar's parent
    // can catch it by the control's id.
    wxSpinEvent event(direction > 0 ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, GetId());
    event.SetPosition(value);
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

// wxControl::Enable returns false when the state did not change; only an actual change needs a
// repaint, here to swap grey and foreground ink.
bool TextFormatToolBar::RadiusArrows::Enable(bool enable) {
    if (!wxControl::Enable(enable)) {
        return false;
    }
    Refresh();
    return true;
}

wxSize TextFormatToolBar::RadiusArrows::DoGetBestClientSize() const {
    return wxSize(kArrowsWidth, kButtonHeight);
}

void TextFormatToolBar::RadiusArrows::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.x, size.y);
    // Disabled arrows are drawn in a fixed grey instead of the skin foreground.
    const wxColour ink = IsEnabled() ? GetForegroundColour() : wxColour(160, 160, 160);
    dc.SetPen(wxPen(ink));
    dc.SetBrush(wxBrush(ink, wxBRUSHSTYLE_SOLID));
    // One arrow in the middle of each half, pointing away from the other.
    const int half = size.y / 2;
    // Example for a 15x23 client: half=11, cx=7, w=5, h=5, so the up arrow has its tip at (7,3)
    // and its base at y=8, the down arrow runs from y=14 to its tip at y=19, and the divider is at
    // y=11.
    const int cx = size.x / 2;
    const int w = std::max(2, size.x / 2 - 2);
    const int h = std::max(2, half / 2);
    const int upTop = (half - h) / 2;
    const wxPoint up[] = {{cx, upTop}, {cx - w, upTop + h}, {cx + w, upTop + h}};
    dc.DrawPolygon(3, up);
    const int downTop = half + (size.y - half - h) / 2;
    const wxPoint down[] = {{cx - w, downTop}, {cx + w, downTop}, {cx, downTop + h}};
    dc.DrawPolygon(3, down);
    // The divider marks where OnLeftDown splits clicks between up and down.
    dc.DrawLine(1, half, size.x - 1, half);
}

// The paint handler covers the whole control.
void TextFormatToolBar::RadiusArrows::OnEraseBackground(wxEraseEvent&) {}

// Also bound to double clicks, so a quick second click on an arrow still steps once more.
void TextFormatToolBar::RadiusArrows::OnLeftDown(wxMouseEvent& event) {
    if (!IsEnabled()) {
        return;
    }
    // Any y below half steps up; with a height of 23, a click at y=11 counts as the lower arrow.
    Step(event.GetY() < GetClientSize().y / 2 ? 1 : -1);
}

void TextFormatToolBar::RadiusArrows::OnKeyDown(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_UP:
        case WXK_NUMPAD_UP:
            Step(1);
            break;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            Step(-1);
            break;
        default:
            // Other keys are skipped so they can still reach handlers further up, such as tab
            // navigation.
            event.Skip();
            break;
    }
}

// ---------------------------------------------------------------------------
// The strip

TextFormatToolBar::TextFormatToolBar(WorkspaceHost* host, wxWindow* parent, wxWindowID id,
                                     const wxPoint& pos, const wxSize& size, long style)
    : BasicToolBar(parent, id, pos, size, style), host(host), lastSubMode(ID_TOOL_BACKGROUND) {
    // Each button is stored in the member that matches its id. The default branch catches the last
    // table entry, ID_TURN_TEXT_RIGHT.
    for (const ButtonLook& look : kTextButtons) {
        BasicBitmapButton* button = MakeButton(this, look);
        switch (look.id) {
            case ID_FONT:
                fontButton = button;
                break;
            case ID_ALIGN_LEFT:
                leftAlignButton = button;
                break;
            case ID_ALIGN_CENTRE:
                centreAlignButton = button;
                break;
            case ID_ALIGN_RIGHT:
                rightAlignButton = button;
                break;
            case ID_TEXT_HORIZONTAL:
                horizontalTextButton = button;
                break;
            case ID_TEXT_VERTICAL:
                verticalTextButton = button;
                break;
            case ID_TEXT_CONVEX:
                convexTextButton = button;
                break;
            case ID_TEXT_CONCAVE:
                concaveTextButton = button;
                break;
            case ID_TURN_TEXT_LEFT:
                turnLeftButton = button;
                break;
            default:
                turnRightButton = button;
                break;
        }
    }

    // The radius picture and the arrows count among the twelve text controls, so SetTool shows
    // them and RemoveTextControls hides them along with the buttons.
    const wxBitmap radiusText = LoadResourceBitmap("IDR_RADTXT");
    radiusPicture = new BasicStaticBitmap(this, ID_RADIUS_PICTURE, radiusText, wxDefaultPosition,
                                          wxDefaultSize, wxCLIP_SIBLINGS);
    radiusPicture->Hide();

    radiusSpin = new RadiusArrows(this, ID_RADIUS);
    radiusSpin->SetRange(kRadiusMin, kRadiusMax);
    radiusSpin->SetForegroundColour(platform::LoadSkinColour(kRadiusForegroundEntry));
    radiusSpin->SetBackgroundColour(platform::LoadSkinColour(kRadiusBackgroundEntry));
    radiusSpin->SetToolTip("Increase/Decrease circular text radius");
    radiusSpin->Hide();

    // Both the transparency button and its combo are created hidden, and this strip never adds
    // either to its layout.
    transparencyButton = MakeButton(this, kTransparencyButton);

    const wxString amounts[] = {"0%", "25%", "50%", "75%", "100%"};
    transparencyCombo = new wxComboBox(
        this, ID_TRANSPARENCY_AMOUNT, "100%", wxDefaultPosition, wxDefaultSize, WXSIZEOF(amounts),
        amounts, wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "comboBox");
    transparencyCombo->SetToolTip("Select transparency percentage");
    transparencyCombo->Hide();

    // Sets the strip's tool bitmap size; each control keeps the size it was created with.
    SetToolBitmapSize(wxSize(23, 17));
    // The placeholder at position 0: SetTool deletes it before laying out the text tools and adds
    // it back after removing them, so the strip always has at least one tool.
    AddSeparator();
    Realize();
}

TextFormatToolBar::~TextFormatToolBar() = default;

// Lookup covering ID_TRANSPARENCY and the ten text buttons; the radius controls and the combo have
// getters of their own.
BasicBitmapButton* TextFormatToolBar::GetToolButton(int id) const {
    switch (id) {
        case ID_TRANSPARENCY:
            return transparencyButton;
        case ID_FONT:
            return fontButton;
        case ID_ALIGN_LEFT:
            return leftAlignButton;
        case ID_ALIGN_CENTRE:
            return centreAlignButton;
        case ID_ALIGN_RIGHT:
            return rightAlignButton;
        case ID_TEXT_HORIZONTAL:
            return horizontalTextButton;
        case ID_TEXT_VERTICAL:
            return verticalTextButton;
        case ID_TEXT_CONVEX:
            return convexTextButton;
        case ID_TEXT_CONCAVE:
            return concaveTextButton;
        case ID_TURN_TEXT_LEFT:
            return turnLeftButton;
        case ID_TURN_TEXT_RIGHT:
            return turnRightButton;
        default:
            return nullptr;
    }
}

// The same order as the AddControl calls in SetTool, so Show, Hide and RemoveTool all treat the
// same twelve controls.
std::array<wxControl*, 12> TextFormatToolBar::TextControls() const {
    return {fontButton,           leftAlignButton,    centreAlignButton, rightAlignButton,
            horizontalTextButton, verticalTextButton, convexTextButton,  concaveTextButton,
            turnLeftButton,       turnRightButton,    radiusPicture,     radiusSpin};
}

// An id other than the three sub-modes changes no layout but is still recorded as lastSubMode.
// Asking for text while the text controls are already placed does nothing to the layout.
void TextFormatToolBar::SetTool(int subMode) {
    if (subMode == ID_TOOL_BACKGROUND || subMode == ID_TOOL_IMAGE) {
        if (textControlsPlaced) {
            RemoveTextControls();
            AddSeparator();
        }
    } else if (subMode == ID_TOOL_TEXT && !textControlsPlaced) {
        // Removes the placeholder so the layout below starts at position 0. That leaves separators
        // at 0, 2, 4, 6, 8, 11, 14 and 17, which are exactly the positions listed in
        // kSeparatorPositions.
        DeleteToolByPos(0);
        AddSeparator();
        AddControl(fontButton);
        AddSeparator();
        AddControl(leftAlignButton);
        AddSeparator();
        AddControl(centreAlignButton);
        AddSeparator();
        AddControl(rightAlignButton);
        AddSeparator();
        AddControl(horizontalTextButton);
        AddControl(verticalTextButton);
        AddSeparator();
        AddControl(convexTextButton);
        AddControl(concaveTextButton);
        AddSeparator();
        AddControl(turnLeftButton);
        AddControl(turnRightButton);
        AddSeparator();
        AddControl(radiusPicture);
        AddControl(radiusSpin);
        // Controls start hidden, so adding them is not enough; each one has to be shown.
        for (wxControl* control : TextControls()) {
            control->Show();
        }
        textControlsPlaced = true;
    }
    lastSubMode = subMode;
    // Without a picture of its own the strip shows its parent's skin, which
    // must be painted again where the tools were.
    if (backgroundBitmap == nullptr && GetParent() != nullptr) {
        GetParent()->Refresh();
    }
    // Lays the strip out again for either layout, even when nothing changed.
    Realize();
}

// Hides the controls whether or not they are placed; the rest works only on a placed layout.
void TextFormatToolBar::RemoveTextControls() {
    for (wxControl* control : TextControls()) {
        control->Hide();
    }
    if (!textControlsPlaced) {
        return;
    }
    // The separators go first, while the controls still hold their positions. If the controls were
    // removed first, every separator position after them would move down.
    for (size_t position : kSeparatorPositions) {
        DeleteToolByPos(position);
    }
    for (wxControl* control : TextControls()) {
        // Removing a tool by id takes it off the strip, and the control itself stays alive for the
        // next text sub-mode.
        RemoveTool(control->GetId());
    }
    textControlsPlaced = false;
}

void TextFormatToolBar::OnAlign(wxCommandEvent& event) {
    // Only a text object can be aligned; any other click is dropped here and
    // never climbs to the Edit page.
    LabelWindow* canvas = host != nullptr ? host->GetLabelWindow() : nullptr;
    // Needs a host, a canvas, a view on it and a selected object of text type.
    if (canvas == nullptr || canvas->GetView() == nullptr || selectedObject == nullptr ||
        selectedObject->GetType() != LabelObject::kTextType) {
        return;
    }
    // The copy is handled by the canvas's own handlers only, so it is not sent on to the canvas's
    // parents.
    wxCommandEvent relayed(event);
    canvas->ProcessWindowEventLocally(relayed);
}

// clang-format off
wxBEGIN_EVENT_TABLE(TextFormatToolBar::RadiusArrows, wxControl)
    EVT_PAINT(TextFormatToolBar::RadiusArrows::OnPaint)
    EVT_ERASE_BACKGROUND(TextFormatToolBar::RadiusArrows::OnEraseBackground)
    EVT_LEFT_DOWN(TextFormatToolBar::RadiusArrows::OnLeftDown)
    EVT_LEFT_DCLICK(TextFormatToolBar::RadiusArrows::OnLeftDown)
    EVT_KEY_DOWN(TextFormatToolBar::RadiusArrows::OnKeyDown)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(TextFormatToolBar, BasicToolBar)
    EVT_COMMAND_RANGE(ID_ALIGN_LEFT, ID_ALIGN_RIGHT, wxEVT_BUTTON, TextFormatToolBar::OnAlign)
wxEND_EVENT_TABLE()
