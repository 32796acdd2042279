#include "workspace/TopBarPanel.h"

#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>

#include "engine/CommandIds.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelObject.h"
#include "engine/ResourceBitmapLoader.h"
#include "engine/TextObject.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicStaticBitmap.h"
#include "widgets/BasicToolBar.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelWindow.h"
#include "workspace/PrintPanel.h"
#include "workspace/TextFormatToolBar.h"
#include "workspace/WorkspaceHost.h"

int currentEditMode = ID_TOOL_BACKGROUND;
int galleryContent = ID_TOOL_BACKGROUND;

namespace {

struct ButtonLook {
    int id;
    const char* normal;
    const char* selected;
    int width;
    int height;
    const char* tooltip;
};

constexpr ButtonLook kModeButtons[] = {
    {ID_MODE_LABELS, "IDR_LBLBTNUP", "IDR_LBLBTNDOWN", 147, 46, "Select the label type"},
    {ID_MODE_EDIT, "IDR_EDTBTNUP", "IDR_EDTBTNDOWN", 116, 46, "Edit the label contents"},
    {ID_MODE_PRINT, "IDR_PRNTBTNUP", "IDR_PRNTBTNDOWN", 136, 46, "Print the label"},
};

struct SubModeLook {
    ButtonLook button;
    const char* spare;
};

// In creation order. The background tool starts latched: its latched picture
// is its normal one and its up picture the spare.
constexpr SubModeLook kSubModeButtons[] = {
    {{ID_TOOL_BACKGROUND, "IDR_BGBTN", "IDR_BGBTNDOWN", 124, 21, "Select the label background"},
     "IDR_BGBTNUP"},
    {{ID_TOOL_IMAGE, "IDR_IMGBTNUP", "IDR_IMGBTNDOWN", 77, 21, "Select an image object"},
     "IDR_IMGBTN"},
    {{ID_TOOL_TEXT, "IDR_TXTBTNUP", "IDR_TXTBTNDOWN", 68, 21, "Insert a text object"},
     "IDR_TXTBTN"},
};

constexpr ButtonLook kObjectButtons[] = {
    {ID_POINTER, "IDR_CURSORBTNUP", "IDR_CURSORBTNDOWN", 21, 21,
     "Pointer mode/Unselect active object"},
    {ID_DELETE, "IDR_DELETEBTNUP", "IDR_DELETEBTNDOWN", 21, 21, "Delete active object"},
    {ID_COPY, "IDR_COPYBTNUP", "IDR_COPYBTNDOWN", 21, 21, "Copy active object into clipboard"},
    {ID_CUT, "IDR_CUTBTNUP", "IDR_CUTBTNDOWN", 21, 21, "Cut active object into clipboard"},
    {ID_PASTE, "IDR_PASTEBTNUP", "IDR_PASTEBTNDOWN", 21, 21, "Paste object from clipboard"},
    {ID_TO_TOP, "IDR_TOPBTNUP", "IDR_TOPBTNDOWN", 21, 21, "Bring active object to top"},
    {ID_TO_BOTTOM, "IDR_BOTTOMBTNUP", "IDR_BOTTOMBTNDOWN", 21, 21, "Send active object to bottom"},
    {ID_FORWARD, "IDR_FWDBTNUP", "IDR_FWDBTNDOWN", 21, 21, "Bring active object forward"},
    {ID_BACKWARD, "IDR_BWDBTNUP", "IDR_BWDBTNDOWN", 21, 21, "Send active object backward"},
    {ID_FLIP_VERTICAL, "IDR_VFLIPBTNUP", "IDR_VFLIPBTNDOWN", 21, 21,
     "Flip active object vertically"},
    {ID_FLIP_HORIZONTAL, "IDR_HFLIPBTNUP", "IDR_HFLIPBTNDOWN", 21, 21,
     "Flip active object horizontally"},
    {ID_TURN_LEFT, "IDR_LTURNBTNUP", "IDR_LTURNBTNDOWN", 21, 21,
     "Turn active object counter-clockwise"},
    {ID_TURN_RIGHT, "IDR_RTURNBTNUP", "IDR_RTURNBTNDOWN", 21, 21, "Turn active object clockwise"},
};

constexpr ButtonLook kPrintButtons[] = {
    {ID_TEST_PRINT, "IDR_PRINTTESTBTNUP", "IDR_PRINTTESTBTNDOWN", 101, 21, "Print a test page"},
    {ID_PREVIEW, "IDR_PREVIEWBTNUP", "IDR_PREVIEWBTNDOWN", 84, 21, "Preview the current label"},
    {ID_PRINT, "IDR_PRINTBTNUP", "IDR_PRINTBTNDOWN", 64, 21, "Print the current label"},
};

// The rotation amounts; each starts with the number of degrees the canvas reads.
constexpr int kRotationDegrees[] = {30, 45, 60, 90, 180};
constexpr int kInitialRotation = 90;

// As narrow as the gallery strip's separators.
constexpr int kEditStripSeparation = 6;

// The place of the shown strip in the bar's sizer: after the top spacer, the
// mode row and the spacer under it.
constexpr size_t kStripItem = 3;

BasicBitmapButton* MakeButton(wxWindow* parent, const ButtonLook& look) {
    auto* button =
        new BasicBitmapButton(parent, look.id, LoadResourceBitmap(look.normal), wxDefaultPosition,
                              wxSize(look.width, look.height), wxCLIP_SIBLINGS);
    button->SetBitmapSelected(LoadResourceBitmap(look.selected));
    button->SetToolTip(look.tooltip);
    return button;
}

wxString RotationText(int degrees) {
    return wxString::Format("%d%c", degrees, wxUniChar(0xB0));
}

// The hover exchange of the normal and selected pictures, as the pointer
// entering or leaving the button makes it.
void ExchangeNormalAndSelected(BasicBitmapButton& button) {
    const wxBitmap kept = button.GetBitmapLabel();
    button.SetBitmapLabel(button.GetBitmapSelected());
    button.SetBitmapSelected(kept);
    button.Refresh();
}

// A latched tool that the pointer is not over gives its latched picture back
// to the spare and shows its up picture again.
void Unlatch(BasicBitmapButton& button) {
    const wxBitmap spare = button.GetSpareBitmap() ? *button.GetSpareBitmap() : wxNullBitmap;
    button.SetSpareBitmap(button.GetBitmapLabel());
    button.SetBitmapLabel(spare);
    button.Refresh();
}

// Latches a tool over which the pointer stands (normal and selected are
// exchanged at this moment): the latched picture goes to the selected slot,
// and becomes the normal one when the pointer leaves.
void Latch(BasicBitmapButton& button) {
    const wxBitmap spare = button.GetSpareBitmap() ? *button.GetSpareBitmap() : wxNullBitmap;
    button.SetSpareBitmap(button.GetBitmapSelected());
    button.SetBitmapSelected(spare);
    button.Refresh();
}

// After a click without the pointer's exchange the latched picture sits in
// the selected slot: selected becomes normal, spare selected, normal spare.
void RotatePictures(BasicBitmapButton& button) {
    const wxBitmap normal = button.GetBitmapLabel();
    button.SetBitmapLabel(button.GetBitmapSelected());
    button.SetBitmapSelected(button.GetSpareBitmap() ? *button.GetSpareBitmap() : wxNullBitmap);
    button.SetSpareBitmap(normal);
    button.Refresh();
}

bool IsSelectedTextCircular() {
    return selectedObject != nullptr && selectedObject->GetType() == LabelObject::kTextType &&
           static_cast<const TextObject*>(selectedObject)->mode == TextObject::kCircular;
}

// The frame's enabling rules for the tools that reach the canvas. Menu
// commands and accelerators fire whatever the rules say, so the relay checks
// them again: a click without a canvas, a label or the object the tool works
// on is dropped.
bool CanvasToolAllowed(int id, LabelWindow* canvas) {
    if (canvas == nullptr || canvas->GetView() == nullptr || currentMode != ID_MODE_EDIT) {
        return false;
    }
    if (id == ID_PASTE) {
        return canvas->GetEditor()->HasClipboard();
    }
    if (id == ID_TRANSPARENCY) {
        return true;
    }
    if (selectedObject == nullptr) {
        return false;
    }
    if (id < ID_TRANSPARENCY) {
        return true;
    }
    if (selectedObject->GetType() != LabelObject::kTextType) {
        return false;
    }
    if (id >= ID_FONT && id <= ID_TEXT_CONCAVE) {
        return true;
    }
    return IsSelectedTextCircular();
}

}  // namespace

TopBarPanel::TopBarPanel(WorkspaceHost* host, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel"), host(host) {
    // The paint handler covers the whole panel; the system never clears it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    for (size_t i = 0; i < modeButtons.size(); ++i) {
        modeButtons[i] = MakeButton(this, kModeButtons[i]);
    }

    editStrip = new BasicToolBar(this, ID_EDIT_STRIP, wxDefaultPosition, wxDefaultSize,
                                 wxCLIP_SIBLINGS | wxCLIP_CHILDREN);
    // Seventeen separators: at the strips' default width they leave the
    // rotation box, last on the strip, no room for its drop-down arrow when
    // the frame is at its smallest width of 800 pixels.
    editStrip->SetToolSeparation(kEditStripSeparation);
    for (const SubModeLook& look : kSubModeButtons) {
        BasicBitmapButton* button = MakeButton(editStrip, look.button);
        button->SetSpareBitmap(LoadResourceBitmap(look.spare));
        switch (look.button.id) {
            case ID_TOOL_BACKGROUND:
                backgroundButton = button;
                break;
            case ID_TOOL_IMAGE:
                imageButton = button;
                break;
            default:
                textButton = button;
                break;
        }
    }
    for (size_t i = 0; i < objectButtons.size(); ++i) {
        objectButtons[i] = MakeButton(editStrip, kObjectButtons[i]);
    }
    wxArrayString rotations;
    for (int degrees : kRotationDegrees) {
        rotations.Add(RotationText(degrees));
    }
    // Read-only, so the list is the only way in; a numeric validator would
    // reject the degree sign and is not needed.
    rotationCombo = new wxComboBox(editStrip, ID_ROTATION_AMOUNT, RotationText(kInitialRotation),
                                   wxDefaultPosition, wxDefaultSize, rotations,
                                   wxCB_DROPDOWN | wxCB_READONLY, wxDefaultValidator, "comboBox");
    rotationCombo->SetToolTip("Select rotation degrees amount");

    editStrip->AddControl(backgroundButton);
    editStrip->AddSeparator();
    editStrip->AddControl(imageButton);
    editStrip->AddSeparator();
    editStrip->AddControl(textButton);
    editStrip->AddSeparator();
    editStrip->AddSeparator();
    for (BasicBitmapButton* button : objectButtons) {
        editStrip->AddControl(button);
        editStrip->AddSeparator();
    }
    editStrip->AddControl(rotationCombo);
    editStrip->Realize();
    editStrip->Hide();

    activeSubModeButton = backgroundButton;

    printStrip = new BasicToolBar(this, ID_PRINT_STRIP, wxDefaultPosition, wxDefaultSize,
                                  wxCLIP_SIBLINGS | wxCLIP_CHILDREN);
    for (size_t i = 0; i < printButtons.size(); ++i) {
        printButtons[i] = MakeButton(printStrip, kPrintButtons[i]);
        printStrip->AddControl(printButtons[i]);
        printStrip->AddSeparator();
    }
    printStrip->Realize();
    printStrip->Hide();

    const wxBitmap logoPicture = LoadResourceBitmap("IDR_LOGOIMG");
    logo = new BasicStaticBitmap(this, wxID_ANY, logoPicture, wxDefaultPosition,
                                 logoPicture.IsOk() ? logoPicture.GetSize() : wxSize(0, 0),
                                 wxCLIP_SIBLINGS);

    auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
    modeRow->Add(5, 42, 0, wxEXPAND, 0);
    modeRow->Add(modeButtons[0], 0, wxALL, 5);
    modeRow->Add(12, 42, 0, wxEXPAND, 0);
    modeRow->Add(modeButtons[1], 0, wxALL, 5);
    modeRow->Add(22, 42, 0, wxEXPAND, 0);
    modeRow->Add(modeButtons[2], 0, wxALL, 5);
    // Takes all free width, so the logo sits at the right end.
    modeRow->Add(9, 42, 1, wxEXPAND, 0);
    modeRow->Add(logo, 0, wxRIGHT, 10);

    const int clientWidth = GetClientSize().x;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(clientWidth, 4, 0, wxEXPAND, 0);
    column->Add(modeRow, 0, wxEXPAND, 0);
    column->Add(clientWidth, 15, 0, wxEXPAND, 0);
    // The mode switch exchanges this last item between the strips.
    column->Add(editStrip, 0, wxEXPAND | wxLEFT | wxRIGHT, 15);
    SetSizer(column, true);
    SetAutoLayout(true);

    shownStrip = ID_EDIT_STRIP;
    stretch = false;
    insertText = true;
}

TopBarPanel::~TopBarPanel() = default;

void TopBarPanel::SetBackgroundBitmap(const wxBitmap& bitmap) {
    backgroundBitmap = std::make_unique<wxBitmap>(bitmap);
}

wxColour TopBarPanel::FrameColour() const {
    return host != nullptr ? host->GetHostWindow()->GetBackgroundColour() : GetBackgroundColour();
}

const wxBitmap* TopBarPanel::ComposedSkin() {
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0) {
        return nullptr;
    }
    const wxColour colour = FrameColour();
    const wxBitmap picture = backgroundBitmap ? *backgroundBitmap : wxNullBitmap;
    if (composedSkin != nullptr && composedSkin->GetSize() == client && composedColour == colour &&
        composedStretched == stretch && composedFrom.IsSameAs(picture)) {
        return composedSkin.get();
    }
    composedSkin = std::make_unique<wxBitmap>(client.x, client.y);
    composedFrom = picture;
    composedColour = colour;
    composedStretched = stretch;

    wxMemoryDC skin(*composedSkin);
    skin.SetPen(*wxTRANSPARENT_PEN);
    skin.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    skin.DrawRectangle(0, 0, client.x, client.y);
    if (picture.IsOk()) {
        // Through its mask, so the frame's colour shows where the picture is
        // transparent; at its own size unless stretched.
        wxMemoryDC source;
        source.SelectObjectAsSource(picture);
        if (stretch) {
            skin.StretchBlit(0, 0, client.x, client.y, &source, 0, 0, picture.GetWidth(),
                             picture.GetHeight(), wxCOPY, picture.GetMask() != nullptr);
        } else {
            skin.Blit(0, 0, picture.GetWidth(), picture.GetHeight(), &source, 0, 0, wxCOPY,
                      picture.GetMask() != nullptr);
        }
        source.SelectObject(wxNullBitmap);
    }
    skin.SelectObject(wxNullBitmap);
    return composedSkin.get();
}

void TopBarPanel::DrawBackground(wxDC& dc, const wxRect& rect) {
    const wxBitmap* skin = ComposedSkin();
    const wxRect area = skin != nullptr ? rect.Intersect(wxRect(skin->GetSize())) : wxRect();
    if (area.IsEmpty()) {
        return;
    }
    wxMemoryDC source;
    source.SelectObjectAsSource(*skin);
    dc.Blit(area.x, area.y, area.width, area.height, &source, area.x, area.y, wxCOPY);
    source.SelectObject(wxNullBitmap);
}

void TopBarPanel::PaintBackground(wxDC& dc) {
    DrawBackground(dc, wxRect(wxPoint(0, 0), dc.GetSize()));
}

void TopBarPanel::SetStripState(int stripId) {
    if (stripId == ID_EDIT_STRIP || stripId == ID_PRINT_STRIP) {
        shownStrip = stripId;
    }
}

BasicToolBar* TopBarPanel::GetStrip(int stripId) const {
    switch (stripId) {
        case ID_EDIT_STRIP:
            return editStrip;
        case ID_PRINT_STRIP:
            return printStrip;
        default:
            return nullptr;
    }
}

void TopBarPanel::PlaceStrip(BasicToolBar* strip, int stripId) {
    if (shownStrip == stripId) {
        return;
    }
    wxSizer* sizer = GetSizer();
    if (sizer != nullptr) {
        if (sizer->GetItemCount() > kStripItem) {
            sizer->Detach(kStripItem);
        }
        // Expanding across the bar; a box sizer takes no alignment beside it.
        sizer->Add(strip, 0, wxEXPAND | wxLEFT | wxRIGHT, 15);
        sizer->Layout();
    }
    SetStripState(stripId);
}

void TopBarPanel::ShowStripForMode(int mode) {
    switch (mode) {
        case ID_MODE_LABELS:
            if (editStrip->IsShown()) {
                editStrip->Hide();
            } else if (printStrip->IsShown()) {
                printStrip->Hide();
            }
            break;
        case ID_MODE_EDIT:
            if (printStrip->IsShown()) {
                printStrip->Hide();
            }
            PlaceStrip(editStrip, ID_EDIT_STRIP);
            editStrip->Show();
            break;
        case ID_MODE_PRINT:
            if (editStrip->IsShown()) {
                editStrip->Hide();
            }
            PlaceStrip(printStrip, ID_PRINT_STRIP);
            printStrip->Show();
            break;
        default:
            return;
    }
    if (wxSizer* sizer = GetSizer()) {
        sizer->Layout();
    }
}

BasicBitmapButton* TopBarPanel::GetSubModeButton(int id) const {
    switch (id) {
        case ID_TOOL_BACKGROUND:
            return backgroundButton;
        case ID_TOOL_TEXT:
            return textButton;
        case ID_TOOL_IMAGE:
            return imageButton;
        default:
            return nullptr;
    }
}

int TopBarPanel::GetLatchedSubMode() const {
    return activeSubModeButton->GetId();
}

BasicBitmapButton* TopBarPanel::GetToolButton(int id) const {
    if (id >= ID_MODE_LABELS && id <= ID_MODE_PRINT) {
        return modeButtons[static_cast<size_t>(id - ID_MODE_LABELS)];
    }
    if (id >= ID_POINTER && id <= ID_TURN_RIGHT) {
        return objectButtons[static_cast<size_t>(id - ID_POINTER)];
    }
    if (id >= ID_TEST_PRINT && id <= ID_PRINT) {
        return printButtons[static_cast<size_t>(id - ID_TEST_PRINT)];
    }
    return nullptr;
}

wxString TopBarPanel::GetRotationAmount() const {
    return rotationCombo->GetValue();
}

void TopBarPanel::SendSubModeClick(int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(GetSubModeButton(id));
    GetEventHandler()->ProcessEvent(click);
}

void TopBarPanel::PressSubModeButton(int id) {
    BasicBitmapButton* button = GetSubModeButton(id);
    if (button == nullptr) {
        return;
    }
    ExchangeNormalAndSelected(*button);
    SendSubModeClick(id);
    ExchangeNormalAndSelected(*button);
}

void TopBarPanel::SelectSubModeButton(int id) {
    if (GetSubModeButton(id) == nullptr) {
        return;
    }
    const BasicBitmapButton* before = activeSubModeButton;
    SendSubModeClick(id);
    if (activeSubModeButton != before) {
        RotatePictures(*activeSubModeButton);
    }
}

void TopBarPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PaintBackground(dc);
}

void TopBarPanel::OnSize(wxSizeEvent& event) {
    Layout();
    event.Skip();
}

// The paint handler draws everything; clearing first would only flicker.
void TopBarPanel::OnEraseBackground(wxEraseEvent&) {}

void TopBarPanel::SwitchSubMode(int id) {
    EditPanel* editPage = host->GetEditPage();

    Unlatch(*activeSubModeButton);
    switch (id) {
        case ID_TOOL_BACKGROUND:
            if (galleryContent == ID_TOOL_IMAGE && editPage->GetLabelType() != -1) {
                editPage->FillThemeList(editPage->GetLabelType());
                editPage->SetCurrentGallery(ID_TOOL_BACKGROUND);
            }
            activeSubModeButton = backgroundButton;
            galleryContent = ID_TOOL_BACKGROUND;
            break;
        case ID_TOOL_TEXT:
            activeSubModeButton = textButton;
            break;
        default:
            if (galleryContent == ID_TOOL_BACKGROUND && editPage->GetLabelType() != -1) {
                editPage->FillThemeList(-1);
                editPage->SetCurrentGallery(ID_TOOL_IMAGE);
            }
            activeSubModeButton = imageButton;
            galleryContent = ID_TOOL_IMAGE;
            break;
    }
    currentEditMode = id;
    Latch(*activeSubModeButton);

    editPage->SetTool(currentEditMode);
    if (TextFormatToolBar* textStrip = editPage->GetTextStrip()) {
        textStrip->SetTool(currentEditMode);
    }
    editPage->ShowGallery(currentEditMode);
    // The entry the list shows selected: a refill selects its first theme
    // before the user has chosen one.
    editPage->ShowTheme(editPage->GetThemeSelection());
}

void TopBarPanel::OnEditMode(wxCommandEvent& event) {
    if (host == nullptr || host->GetEditPage() == nullptr) {
        return;
    }
    const int id = event.GetId();
    // A text being typed into is finished before its strip and galleries go.
    if (selectedObject != nullptr) {
        selectedObject->EndEdit();
    }
    if (id != currentEditMode) {
        SwitchSubMode(id);
    }
    LabelWindow* canvas = host->GetLabelWindow();
    if (canvas == nullptr) {
        return;
    }
    wxCommandEvent deselect(wxEVT_BUTTON, ID_POINTER);
    deselect.SetEventObject(this);
    canvas->ProcessWindowEventLocally(deselect);
    if (id == ID_TOOL_TEXT && insertText && canvas->GetView() != nullptr) {
        canvas->InsertText();
    }
}

void TopBarPanel::OnToolButton(wxCommandEvent& event) {
    LabelWindow* canvas = host != nullptr ? host->GetLabelWindow() : nullptr;
    if (!CanvasToolAllowed(event.GetId(), canvas)) {
        return;
    }
    // Handled by the canvas alone: an unhandled copy must not climb back up
    // to a page that relays it to the canvas again.
    wxCommandEvent relayed(wxEVT_BUTTON, event.GetId());
    relayed.SetEventObject(this);
    canvas->ProcessWindowEventLocally(relayed);
}

void TopBarPanel::OnPrintButton(wxCommandEvent& event) {
    if (host == nullptr || host->GetCurrentPage() == nullptr ||
        host->GetCurrentPage() != host->GetPrintPage() || host->GetLabelWindow() == nullptr ||
        host->GetLabelWindow()->GetView() == nullptr) {
        return;
    }
    wxCommandEvent relayed(wxEVT_BUTTON, event.GetId());
    relayed.SetEventObject(this);
    host->GetCurrentPage()->ProcessWindowEventLocally(relayed);
}

void TopBarPanel::OnSpin(wxSpinEvent& event) {
    LabelWindow* canvas = host != nullptr ? host->GetLabelWindow() : nullptr;
    if (!CanvasToolAllowed(event.GetId(), canvas)) {
        return;
    }
    wxSpinEvent relayed(event.GetEventType(), event.GetId());
    relayed.SetPosition(event.GetPosition());
    relayed.SetEventObject(this);
    canvas->ProcessWindowEventLocally(relayed);
}

// clang-format off
wxBEGIN_EVENT_TABLE(TopBarPanel, wxPanel)
    EVT_PAINT(TopBarPanel::OnPaint)
    EVT_SIZE(TopBarPanel::OnSize)
    EVT_ERASE_BACKGROUND(TopBarPanel::OnEraseBackground)
    EVT_COMMAND_RANGE(ID_TOOL_BACKGROUND, ID_TOOL_IMAGE, wxEVT_BUTTON, TopBarPanel::OnEditMode)
    EVT_COMMAND_RANGE(ID_POINTER, ID_TURN_TEXT_RIGHT, wxEVT_BUTTON, TopBarPanel::OnToolButton)
    EVT_COMMAND_RANGE(ID_TEST_PRINT, ID_PRINT, wxEVT_BUTTON, TopBarPanel::OnPrintButton)
    EVT_SPIN_UP(ID_RADIUS, TopBarPanel::OnSpin)
    EVT_SPIN_DOWN(ID_RADIUS, TopBarPanel::OnSpin)
wxEND_EVENT_TABLE()
