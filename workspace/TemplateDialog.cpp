#include "workspace/TemplateDialog.h"

#include <wx/display.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textwrapper.h>

#include <algorithm>

#include "engine/CommandIds.h"
#include "engine/ResourceBitmapLoader.h"
#include "platform/CursorResources.h"
#include "platform/ListEntryWrap.h"
#include "platform/ListReturnKey.h"
#include "platform/StringTable.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicStaticBitmap.h"
#include "widgets/BasicStaticText.h"

namespace {

// Skin colours of the string table.
constexpr int kLayoutIconsBackground = 13;
constexpr int kLayoutIconsText = 14;
constexpr int kTemplateListBackground = 15;
constexpr int kTemplateListText = 16;
constexpr int kCaptionText = 18;

// The preview before any template is shown: white, drawn straight into the
// pixels (a "set" raster operation draws nothing on GTK).
wxBitmap WhitePicture(int side) {
    wxImage image(side, side, /*clear=*/false);
    image.SetRGB(wxRect(0, 0, side, side), 255, 255, 255);
    return wxBitmap(image);
}

BasicBitmapButton* MakeButton(wxWindow* parent, wxWindowID id, const wxString& upName,
                              const wxString& downName, const wxString& tooltip) {
    auto* button = new BasicBitmapButton(parent, id, LoadResourceBitmap(upName), wxDefaultPosition,
                                         wxSize(80, 20));
    button->SetBitmapSelected(LoadResourceBitmap(downName));
    button->SetToolTip(tooltip);
    button->SetKeyboardOperable(true);
    // The focus mark in the dialog's own text colour.
    button->SetForegroundColour(platform::LoadSkinColour(kCaptionText));
    return button;
}

// `text` broken at spaces into lines no wider than `width` pixels in the font
// of `window` (a word wider than that stands alone on its line).
wxString WrapToWidth(wxWindow* window, const wxString& text, int width) {
    class Wrapper : public wxTextWrapper {
    public:
        wxString wrapped;

    protected:
        void OnOutputLine(const wxString& line) override { wrapped += line; }
        void OnNewLine() override { wrapped += '\n'; }
    } wrapper;
    wrapper.Wrap(window, text, width);
    return wrapper.wrapped;
}

}  // namespace

TemplateDialogSkin TemplateDialogSkin::Load() {
    return {LoadResourceBitmap("IDR_TMPLTDLG"), platform::LoadIconResource("IDI_VKICON48")};
}

TemplateDialog::TemplateDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                               const TemplateDialogSkin& skin, const wxPoint& pos,
                               const wxSize& size, long style)
    : BasicDialog(parent, id, title, pos, size, style) {
    SetIcons(skin.icons);
    backgroundBitmap = std::make_unique<wxBitmap>(skin.background);
    stretch = true;

    preview = new BasicStaticBitmap(this, ID_TEMPLATE_PREVIEW, WhitePicture(kPreviewSide),
                                    wxDefaultPosition, wxSize(kPreviewSide, kPreviewSide));

    caption = new BasicStaticText(this, ID_LAYOUTS_CAPTION, "Available page layouts",
                                  wxDefaultPosition, wxSize(120, 20));
    caption->backgroundMode = wxTRANSPARENT;
    caption->SetFont(wxFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    caption->SetForegroundColour(platform::LoadSkinColour(kCaptionText));
    // The bold caption is wider than its nominal 120 pixels; cut, it would
    // read as a fault.
    caption->SetMinSize(wxSize(std::max(120, caption->GetTextExtent(caption->GetLabel()).x), 20));

    layoutIcons = new wxListCtrl(this, ID_LAYOUT_ICONS, wxDefaultPosition, wxSize(300, 195),
                                 wxLC_ICON | wxLC_ALIGN_LEFT | wxLC_AUTOARRANGE | wxLC_SINGLE_SEL);
    layoutIcons->SetForegroundColour(platform::LoadSkinColour(kLayoutIconsText));
    layoutIcons->SetBackgroundColour(platform::LoadSkinColour(kLayoutIconsBackground));
    // Tall enough for a picture and a name wrapped onto three lines under it.
    layoutIcons->SetMinSize(
        wxSize(-1, std::max(195, kLayoutPictureSide + 3 * layoutIcons->GetCharHeight() + 24)));

    templateList = new wxListBox(this, ID_TEMPLATE_LIST, wxDefaultPosition, wxDefaultSize, 0,
                                 nullptr, wxLB_SINGLE | wxLB_ALWAYS_SB | wxLB_HSCROLL);
    templateList->SetForegroundColour(platform::LoadSkinColour(kTemplateListText));
    templateList->SetBackgroundColour(platform::LoadSkinColour(kTemplateListBackground));
    templateList->SetToolTip("Show the selected label template");
    platform::OnListReturnKey(*templateList, [this] { okButton->Click(); });

    okButton = MakeButton(this, wxID_OK, "IDR_OKBTNUP", "IDR_OKBTNDOWN",
                          "Select the current label template");
    cancelButton = MakeButton(this, wxID_CANCEL, "IDR_CANCELBTNUP", "IDR_CANCELBTNDOWN",
                              "Cancel the label template selection");

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(okButton, 0, wxALIGN_CENTER | wxALL, 5);
    buttons->Add(cancelButton, 0, wxALIGN_CENTER | wxALL, 5);

    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    topRow->Add(preview, 0, wxALL, 5);
    topRow->Add(templateList, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 5);

    auto* mainColumn = new wxBoxSizer(wxVERTICAL);
    mainColumn->Add(topRow, 0, wxEXPAND);
    mainColumn->Add(caption, 0, wxALIGN_CENTER_HORIZONTAL);
    mainColumn->Add(layoutIcons, 0, wxEXPAND | wxALL, 5);

    auto* dialogRow = new wxBoxSizer(wxHORIZONTAL);
    dialogRow->Add(mainColumn, 1, wxEXPAND);
    dialogRow->Add(buttons, 0, wxTOP | wxRIGHT, 5);
    SetSizer(dialogRow);
    SetAutoLayout(true);
    // Never smaller than its contents, whatever size the caller asked for,
    // unless the screen is smaller still.
    const wxSize fitting = dialogRow->ComputeFittingWindowSize(this);
    SetMinSize(fitting);
    wxSize dialogSize = GetSize();
    dialogSize.IncTo(fitting);
    dialogSize.DecTo(wxDisplay(this).GetClientArea().GetSize());
    SetSize(dialogSize);
    Layout();
    // Once the list has its width, so its entries are measured at that one.
    platform::WrapListEntries(*templateList);
    CentreOnScreen();
    room = GetClientSize();
    room.IncTo(dialogRow->GetMinSize());
    Bind(wxEVT_SIZE, &TemplateDialog::OnSizeGiven, this);
    // A dialog shown before the toolkit knows the size of the manager's
    // frames is held back until it does, and the manager then frames it at
    // the screen's top left corner, not where it was centred. By the time the
    // manager gives it the keyboard it stands where the manager keeps it: it
    // is centred from there, once, so a dialog the user moves stays moved.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        event.Skip();
        if (event.GetActive() && !centredWhereFramed) {
            centredWhereFramed = true;
            CallAfter([this] { CentreOnScreen(); });
        }
    });
}

wxSize TemplateDialog::RoomOnScreen() const {
    // The frame's edges are known only once the manager has framed the
    // dialog; until then the screen's whole area is asked for, and the
    // answer to that request tells them.
    const wxSize frame = GetSize() - GetClientSize();
    wxSize most = wxDisplay(this).GetClientArea().GetSize() - frame;
    wxSize wanted = room;
    wanted.DecTo(most);
    return wanted;
}

// Under a window manager a dialog is framed only after the toolkit has kept
// its outer size, which leaves less room inside than it was given (the
// layouts' names were cut at the bottom), and on the way the toolkit passes
// through a stand-in size of a pixel or two. The room it was given is given
// back; grown back only to what its contents need, the template list was
// left no wider than its scroll bar. On a screen smaller than the dialog the
// manager keeps the frame on the screen, so the dialog takes no more than
// the screen holds; and it asks to change each size it is given only once:
// a manager that gives the same size again keeps it, where asked again and
// again the two would trade sizes for as long as the dialog is open.
void TemplateDialog::OnSizeGiven(wxSizeEvent& event) {
    event.Skip();
    const wxSize client = GetClientSize();
    if (!IsShown() || client == RoomOnScreen() ||
        std::find(sizesAskedToChange.begin(), sizesAskedToChange.end(), client) !=
            sizesAskedToChange.end()) {
        return;
    }
    sizesAskedToChange.push_back(client);
    CallAfter([this] {
        // Where the dialog stands is the manager's, or the user's: it keeps
        // its centre there, all of it on the screen.
        const wxPoint centre = GetRect().GetPosition() + GetSize() / 2;
        SetClientSize(RoomOnScreen());
        const wxRect screen = wxDisplay(this).GetClientArea();
        const wxSize size = GetSize();
        wxPoint at = centre - size / 2;
        at.x = std::max(screen.x, std::min(at.x, screen.GetRight() + 1 - size.x));
        at.y = std::max(screen.y, std::min(at.y, screen.GetBottom() + 1 - size.y));
        Move(at);
    });
}

TemplateDialog::~TemplateDialog() {
    // The icon list borrows the image lists: it goes first.
    DestroyChildren();
    layoutImageLists.Clear();
}

void TemplateDialog::BuildLayoutImageLists(const std::vector<int>& layoutCounts,
                                           const std::vector<wxString>& pagePicturePrefixes,
                                           const std::vector<wxString>& names) {
    layoutNames = names;
    layoutImageLists.Clear();
    for (const int count : layoutCounts) {
        layoutImageLists.Add(
            new wxImageList(kLayoutPictureSide, kLayoutPictureSide, true, std::max(count, 1)));
    }
    for (std::size_t i = 0; i < layoutCounts.size() && i < pagePicturePrefixes.size(); ++i) {
        for (int j = 1; j <= layoutCounts[i]; ++j) {
            layoutImageLists[i]->Add(
                LoadResourceBitmap(wxString::Format("%s%d", pagePicturePrefixes[i], j)));
        }
    }
}

void TemplateDialog::SetTemplates(const std::vector<wxString>& templateNames,
                                  const std::vector<wxString>& previews) {
    templateList->Clear();
    for (const wxString& name : templateNames) {
        templateList->Append(name);
    }
    previewNames = previews;
    if (templateNames.empty()) {
        return;
    }
    templateList->SetSelection(0);
    // The keys walk the templates from the moment the dialog shows.
    templateList->SetFocus();
    currentTemplate = 0;
    ShowPreview(0);
    ShowLayouts(0);
}

void TemplateDialog::ShowPreview(int templateIndex) {
    if (templateIndex < 0 || static_cast<std::size_t>(templateIndex) >= previewNames.size()) {
        return;
    }
    preview->SetBitmap(LoadResourceBitmap(previewNames[templateIndex]));
    preview->Update();
}

void TemplateDialog::ShowLayouts(int templateIndex) {
    if (templateIndex < 0 ||
        static_cast<std::size_t>(templateIndex) >= layoutImageLists.GetCount()) {
        return;
    }
    // The earlier templates' layouts come first in the type's name table.
    std::size_t offset = 0;
    for (int t = 0; t < templateIndex; ++t) {
        offset += static_cast<std::size_t>(layoutImageLists[t]->GetImageCount());
    }
    wxImageList* images = layoutImageLists[templateIndex];
    layoutIcons->ClearAll();
    layoutIcons->SetImageList(images, wxIMAGE_LIST_NORMAL);
    for (int i = 0; i < images->GetImageCount(); ++i) {
        const std::size_t name = offset + static_cast<std::size_t>(i);
        // Names wider than their picture would push the next picture out of
        // sight and be cut at the list's edge: they wrap under the picture.
        const wxString label = name < layoutNames.size() ? layoutNames[name] : wxString();
        layoutIcons->InsertItem(i, WrapToWidth(layoutIcons, label, kLayoutPictureSide), i);
    }
    layoutIcons->Refresh();
}

void TemplateDialog::OnTemplateSelected(wxCommandEvent& event) {
    const int selected = event.GetSelection();
    if (selected == wxNOT_FOUND || selected >= static_cast<int>(templateList->GetCount())) {
        // A template stays chosen: the list is put back to the one shown.
        if (currentTemplate >= 0) {
            templateList->SetSelection(currentTemplate);
        }
        return;
    }
    if (selected == currentTemplate) {
        return;
    }
    currentTemplate = selected;
    ShowPreview(currentTemplate);
    ShowLayouts(currentTemplate);
}

void TemplateDialog::OnCharHook(wxKeyEvent& event) {
    // The buttons are picture buttons, which the dialog's own key handling
    // does not recognise as its Cancel and default buttons. A button that
    // has the keyboard takes Return itself; the template list never lets it
    // through (see the constructor).
    const int key = event.GetKeyCode();
    const wxWindow* focus = FindFocus();
    if (!IsModal() || event.HasAnyModifiers()) {
        event.Skip();
    } else if (key == WXK_ESCAPE) {
        cancelButton->Click();
    } else if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && focus != okButton &&
               focus != cancelButton) {
        okButton->Click();
    } else {
        event.Skip();
    }
}

// clang-format off
wxBEGIN_EVENT_TABLE(TemplateDialog, BasicDialog)
    EVT_LISTBOX(ID_TEMPLATE_LIST, TemplateDialog::OnTemplateSelected)
    EVT_CHAR_HOOK(TemplateDialog::OnCharHook)
wxEND_EVENT_TABLE()
