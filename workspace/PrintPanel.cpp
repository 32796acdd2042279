/*
 * Builds the Print page: a left column with the calibration cross, the layout list and the layout
 * picture button, beside a print view that fills the rest. FillLayoutList fills the list and sets
 * the picture prefix, SetTemplate points at the template's layouts in the catalogue, and
 * SelectLayout copies one layout into currentLayout and sizes the per-label offsets. A list choice
 * selects the layout and sends an apply click to the page, which renders the label and its shape
 * at the view's label size, hands them and the layout to the print view, and sets paper and
 * orientation in printData. Preview and print run only with a current document and an applied
 * layout. Calibration clicks are passed on to the print view, which moves the labels and writes
 * their offsets back through SetCalibrationX and SetCalibrationY.
 */
#include "workspace/PrintPanel.h"

#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/listbox.h>
#include <wx/print.h>
#include <wx/sizer.h>

#include "engine/BitmapHelpers.h"
#include "engine/CommandIds.h"
#include "engine/LabelDoc.h"
#include "engine/LblForm.h"
#include "engine/ResourceBitmapLoader.h"
#include "platform/CursorResources.h"
#include "platform/ListEntryWrap.h"
#include "platform/StringTable.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicPanel.h"
#include "widgets/BasicStaticBitmap.h"
#include "widgets/BasicStaticText.h"
#include "widgets/ModalWindowWatch.h"
#include "workspace/LabelPrintout.h"
#include "workspace/LabelWindow.h"
#include "workspace/PageLayoutCatalogue.h"
#include "workspace/PrintMessageBox.h"
#include "workspace/PrintViewWindow.h"
#include "workspace/WorkspaceHost.h"

namespace {

// String table entries for the printout's title and the preview frame's title.
constexpr int kPrintTitleEntry = 9;
constexpr int kPreviewTitleEntry = 10;

// Null when there is no host, the host has no document manager, or the current document is not a
// LabelDoc; apply, preview and print all stop on null.
LabelDoc* CurrentDocument(const WorkspaceHost* host) {
    const wxDocManager* manager = host != nullptr ? host->GetDocManager() : nullptr;
    return manager != nullptr ? dynamic_cast<LabelDoc*>(manager->GetCurrentDocument()) : nullptr;
}

// The main frame, the parent of the preview and the print dialog; null
// without one.
wxFrame* HostFrame(WorkspaceHost* host) {
    return host != nullptr ? dynamic_cast<wxFrame*>(host->GetHostWindow()) : nullptr;
}

// Clicks of the calibration cross and the layout picture.
BasicBitmapButton* MakeButton(wxWindow* parent, int id, const wxString& up, const wxString& down,
                              const wxSize& size, const wxString& tip) {
    // An empty name gives an invalid bitmap: the layout button starts without a picture until
    // SelectLayout gives it one.
    const wxBitmap normal = up.empty() ? wxBitmap() : LoadResourceBitmap(up);
    auto* button =
        new BasicBitmapButton(parent, id, normal, wxDefaultPosition, size, wxCLIP_SIBLINGS);
    // Without a pressed picture the selected state is left unset.
    if (!down.empty()) {
        button->SetBitmapSelected(LoadResourceBitmap(down));
    }
    button->SetToolTip(tip);
    return button;
}

BasicStaticText* MakeCaption(wxWindow* parent, int id, const wxString& text) {
    // wxST_NO_AUTORESIZE keeps the width the sizer gives the caption instead of shrinking it to
    // its text.
    auto* caption =
        new BasicStaticText(parent, id, text, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    caption->SetForegroundColour(platform::LoadSkinColour(32));
    caption->SetBackgroundColour(platform::LoadSkinColour(31));
    caption->SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    return caption;
}

// A white picture of `size` whose mask is the form's mask scaled to it.
std::unique_ptr<wxBitmap> BlankLabelPicture(const wxBitmap& formMask, const wxSize& size) {
    // One factor per axis, computed in double: a 400x300 mask brought to 200x150 is scaled by 0.5
    // and 0.5.
    const std::unique_ptr<wxBitmap> mask =
        ScaleBitmap(formMask, static_cast<float>(size.x / double(formMask.GetWidth())),
                    static_cast<float>(size.y / double(formMask.GetHeight())));
    // A mask that could not be scaled gives no picture, and the caller then falls back to an
    // invalid bitmap.
    if (!mask) {
        return nullptr;
    }
    wxImage white(mask->GetWidth(), mask->GetHeight());
    white.SetRGB(wxRect(white.GetSize()), 255, 255, 255);
    auto picture = std::make_unique<wxBitmap>(white);
    // The mask's black becomes transparent, so white shows only inside the form's shape.
    picture->SetMask(new wxMask(*mask, *wxBLACK));
    return picture;
}

}  // namespace

PrintPanel::PrintPanel(WorkspaceHost* host, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                       const wxSize& size, long style)
    : BasicWindow(parent, id, pos, size, style),
      host(host),
      printData(std::make_unique<wxPrintData>()) {
    // The -1 values mark that no layout has been selected yet; SelectLayout overwrites them with a
    // copy from the catalogue.
    currentLayout.number = -1;
    currentLayout.pageWidth = currentLayout.pageHeight = -1;
    currentLayout.paperWidth = currentLayout.paperHeight = -1;
    currentLayout.labelWidth = currentLayout.labelHeight = -1;
    CreateChildren();
    // FillLayoutList, SetTemplate and SelectLayout read the catalogue built here.
    pageLayoutCatalogue.BuildPageLayouts();
}

PrintPanel::~PrintPanel() {
    // The children go with the window tree; the catalogue goes with the page.
    templateLayouts = nullptr;
    // templateLayouts points into the catalogue, so it is cleared before the catalogue is freed.
    pageLayoutCatalogue.FreePageLayouts();
}

void PrintPanel::CreateChildren() {
    SetBackgroundBitmap(LoadResourceBitmap("IDR_PRINTDOWN"));
    SetAutoLayout(true);

    leftColumn =
        new wxPanel(this, wxID_ANY, wxPoint(0, 0), wxSize(220, std::max(GetClientSize().y - 20, 1)),
                    wxNO_BORDER, "panel");
    leftColumn->SetBackgroundColour(platform::LoadSkinColour(29));

    // Fixed at 100 pixels high; its width comes from the column sizer through wxEXPAND.
    calibrationPanel = new BasicPanel(leftColumn, ID_CALIBRATION_PANEL, wxDefaultPosition,
                                      wxSize(1, 100), wxNO_BORDER);
    calibrationPanel->SetBackgroundBitmap(LoadResourceBitmap("IDR_CALPANEL"));
    layoutPanel =
        new BasicPanel(leftColumn, ID_LAYOUT_PANEL, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
    layoutPanel->SetBackgroundBitmap(LoadResourceBitmap("IDR_PAGPANEL"));
    // Its click, ID_APPLY_LAYOUT, reaches OnApplyLayout through the event table.
    layoutButton = MakeButton(layoutPanel, ID_APPLY_LAYOUT, wxString(), wxString(),
                              wxSize(150, 150), "Select the label layout");

    auto* picture = new BasicStaticBitmap(calibrationPanel, ID_CALIBRATION_PICTURE,
                                          LoadResourceBitmap("IDR_CALBTN"), wxDefaultPosition,
                                          wxDefaultSize, wxCLIP_SIBLINGS);
    BasicStaticText* offset = MakeCaption(calibrationPanel, ID_OFFSET_TEXT, "Offset");
    // The caption shows the same 0.5 mm step the print view moves an unlocked label by on each
    // arrow click.
    BasicStaticText* step = MakeCaption(calibrationPanel, ID_STEP_TEXT, wxString(L"\u00B10.5 mm"));
    const wxSize arrow(25, 25);
    // The five cross buttons use ids from ID_CALIBRATE_UP to ID_CALIBRATE_RESTORE, the range the
    // event table passes to OnCalibrationButton.
    BasicBitmapButton* up =
        MakeButton(calibrationPanel, ID_CALIBRATE_UP, "IDR_UCALBTNUP", "IDR_UCALBTNDOWN", arrow,
                   "Move the label up by 0.5 mm offset");
    BasicBitmapButton* down =
        MakeButton(calibrationPanel, ID_CALIBRATE_DOWN, "IDR_DCALBTNUP", "IDR_DCALBTNDOWN", arrow,
                   "Move the label down by 0.5 mm offset");
    BasicBitmapButton* left =
        MakeButton(calibrationPanel, ID_CALIBRATE_LEFT, "IDR_LCALBTNUP", "IDR_LCALBTNDOWN", arrow,
                   "Move the label to the left by 0.5 mm offset");
    BasicBitmapButton* right =
        MakeButton(calibrationPanel, ID_CALIBRATE_RIGHT, "IDR_RCALBTNUP", "IDR_RCALBTNDOWN", arrow,
                   "Move the label to the right by 0.5 mm offset");
    BasicBitmapButton* restore =
        MakeButton(calibrationPanel, ID_CALIBRATE_RESTORE, "IDR_CCALBTNUP", "IDR_CCALBTNDOWN",
                   arrow, "Restore the label to the original position");

    // Single selection; its selection events go to OnLayoutSelected.
    layoutList =
        new wxListBox(leftColumn, ID_LAYOUT_LIST, wxDefaultPosition, wxSize(230, 100), 0, nullptr,
                      wxLB_SINGLE | wxLB_ALWAYS_SB | wxLB_HSCROLL, wxDefaultValidator, "listBox");
    layoutList->SetForegroundColour(platform::LoadSkinColour(34));
    layoutList->SetBackgroundColour(platform::LoadSkinColour(33));
    layoutList->SetToolTip("Select the label distribution and paper type");
    // A layout's name is longer than the column is wide: cut, it would read
    // "Full Coverage CD/DVD (Letter p".
    platform::WrapListEntries(*layoutList);

    printView = new PrintViewWindow(host, this);
    printView->SetBackgroundBitmap(LoadResourceBitmap("IDR_PRNTVWWINDOW"));
    printView->stretch = true;

    // Horizontal alignment flags in a horizontal row (and the reverse) mean
    // nothing to the sizers of this toolkit, which reject them.
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    arrows->Add(left, 0, wxLEFT, 2);
    // Only restore is centred vertically in the row; the side arrows keep only their 2-pixel gaps.
    arrows->Add(restore, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    arrows->Add(right, 0, wxRIGHT, 2);
    auto* cross = new wxBoxSizer(wxVERTICAL);
    // Up above the row of arrows and down below it, each centred horizontally.
    cross->Add(up, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 2);
    cross->Add(arrows, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    cross->Add(down, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
    auto* caption = new wxBoxSizer(wxVERTICAL);
    caption->Add(picture, 0, 0, 0);
    caption->Add(offset, 0, wxEXPAND | wxTOP | wxLEFT, 5);
    caption->Add(step, 0, wxEXPAND | wxTOP | wxLEFT, 5);
    auto* calibration = new wxBoxSizer(wxHORIZONTAL);
    calibration->Add(caption, 0, wxLEFT, 5);
    // The cross sits 10 pixels right of the caption column and 10 pixels lower.
    calibration->Add(cross, 0, wxTOP | wxLEFT, 10);
    calibrationPanel->SetSizer(calibration);

    auto* layoutSizer = new wxBoxSizer(wxHORIZONTAL);
    layoutSizer->Add(layoutButton, 1, wxEXPAND | wxALL, 5);
    layoutPanel->SetSizer(layoutSizer);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(calibrationPanel, 0, wxEXPAND, 0);
    // The list and the layout panel share the height left below the calibration panel one to two:
    // of 300 spare pixels the list gets about 100 and the layout panel about 200.
    column->Add(layoutList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    column->Add(layoutPanel, 2, wxEXPAND | wxALL, 5);
    leftColumn->SetSizer(column);

    auto* page = new wxBoxSizer(wxHORIZONTAL);
    // 4-pixel spacers at both edges; the left column keeps its width and the print view, with
    // proportion 1, takes the rest.
    page->Add(4, -1, 0, wxEXPAND, 0);
    page->Add(leftColumn, 0, wxEXPAND | wxBOTTOM, 12);
    page->Add(printView, 1, wxEXPAND | wxBOTTOM, 12);
    page->Add(4, -1, 0, wxEXPAND, 0);
    SetSizer(page);
    // Sizes the children now, before the page is first shown.
    Layout();
}

void PrintPanel::FillLayoutList(int labelTypeId, int templateIndex) {
    // The list starts with entry 0 selected, but no layout is selected or applied here;
    // selectedIndex of 0 makes OnLayoutSelected ignore a later event for that same entry. With no
    // names, selectedIndex keeps its old value.
    layoutList->Clear();
    // SelectLayout loads the layout pictures under this prefix, so it must be set for the same
    // template before SelectLayout runs.
    picturePrefix = PageLayoutCatalogue::PagePicturePrefix(labelTypeId, templateIndex);
    const std::vector<wxString>& names =
        pageLayoutCatalogue.DisplayNames(labelTypeId, templateIndex);
    for (const wxString& name : names) {
        layoutList->Append(name);
    }
    if (!names.empty()) {
        layoutList->SetSelection(0);
        selectedIndex = 0;
    }
}

void PrintPanel::SetTemplate(int labelTypeId, int templateIndex) {
    // A pointer into the catalogue, valid until the catalogue is freed in the destructor.
    templateLayouts = &pageLayoutCatalogue.Layouts(labelTypeId, templateIndex);
    SelectLayout(0);
    // Preview and print refuse until a layout is applied again, and an appliedIndex of -1 keeps
    // the next apply from being skipped as a repeat.
    layoutApplied = false;
    appliedIndex = -1;
}

void PrintPanel::SelectLayout(int index) {
    // A negative or too-large index, or no template yet, leaves the current layout, offsets and
    // picture as they were.
    if (index < 0 || templateLayouts == nullptr ||
        static_cast<size_t>(index) >= templateLayouts->size()) {
        return;
    }
    currentLayout = (*templateLayouts)[index];
    // One zeroed offset per label of the new layout; a negative label count gives none.
    offsetsX.assign(static_cast<size_t>(std::max(currentLayout.labelCount, 0)), 0.0f);
    offsetsY.assign(offsetsX.size(), 0.0f);
    // Pictures are numbered from 1: the layout at index 0 loads the prefix followed by "1".
    const wxBitmap picture = LoadResourceBitmap(picturePrefix + wxString::Format("%d", index + 1));
    layoutButton->SetBitmapLabel(picture);
    layoutButton->SetBitmapSelected(picture);
    layoutButton->Refresh();
    layoutPanel->Refresh();
}

float PrintPanel::GetCalibrationX(int index) const {
    // An index outside the layout reads as 0 rather than failing.
    return index >= 0 && static_cast<size_t>(index) < offsetsX.size() ? offsetsX[index] : 0.0f;
}

float PrintPanel::GetCalibrationY(int index) const {
    return index >= 0 && static_cast<size_t>(index) < offsetsY.size() ? offsetsY[index] : 0.0f;
}

void PrintPanel::SetCalibrationX(float value, int index) {
    // Writes outside the layout are ignored.
    if (index >= 0 && static_cast<size_t>(index) < offsetsX.size()) {
        offsetsX[index] = value;
    }
}

void PrintPanel::SetCalibrationY(float value, int index) {
    if (index >= 0 && static_cast<size_t>(index) < offsetsY.size()) {
        offsetsY[index] = value;
    }
}

void PrintPanel::ResetCalibration() {
    // Zeroes every offset but keeps one per label.
    std::fill(offsetsX.begin(), offsetsX.end(), 0.0f);
    std::fill(offsetsY.begin(), offsetsY.end(), 0.0f);
}

void PrintPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // Only the background; the children paint themselves.
    PaintBackground(dc);
}

void PrintPanel::OnSize(wxSizeEvent& event) {
    // Repaints the whole page and lays out the children again at the new size; Skip lets the base
    // handling run too.
    Refresh(true);
    Layout();
    event.Skip();
}

void PrintPanel::OnLayoutSelected(wxCommandEvent& event) {
    const int index = event.GetSelection();
    // A repeated event for the entry already shown does nothing.
    if (index == selectedIndex) {
        return;
    }
    selectedIndex = index;
    SelectLayout(index);
    // The apply goes through the page's own event handler, the same path as a click of the layout
    // button, and runs before this handler returns.
    wxCommandEvent apply(wxEVT_BUTTON, ID_APPLY_LAYOUT);
    apply.SetEventObject(this);
    GetEventHandler()->ProcessEvent(apply);
}

void PrintPanel::OnApplyLayout(wxCommandEvent&) {
    LabelDoc* document = CurrentDocument(host);
    // Applying the entry already applied does nothing, so a second click of the layout button
    // keeps the calibration until the selection changes or SetTemplate runs.
    if (document == nullptr || layoutList->GetSelection() == appliedIndex) {
        return;
    }
    // Offsets and the view's old labels are cleared before the new layout is shown.
    ResetCalibration();
    printView->FreeLabels();

    // One size for the label pictures and the buttons that show them: the
    // page as the view fits it. None before the view has a real size.
    if (printView->GetClientSize().x <= 0 || printView->GetClientSize().y <= 0) {
        Layout();  // a page never shown has not been laid out yet
    }
    // The label's size on the page as the view fits it; zero while the view has no usable size.
    const wxSize pictureSize = printView->GetLabelPictureSize(currentLayout);
    // Without a usable size no pictures are made, but the layout is still applied below.
    if (pictureSize.x > 0 && pictureSize.y > 0) {
        LabelWindow* canvas = host != nullptr ? host->GetLabelWindow() : nullptr;
        std::unique_ptr<wxBitmap> picture;
        if (canvas != nullptr) {
            // The canvas may give no picture; the fallback below then covers it.
            picture = canvas->RenderToBitmap(wxRect(wxPoint(0, 0), pictureSize));
        }
        const LblForm* form = document->GetLabel().GetForm();
        if (!picture && form != nullptr && form->GetMask() != nullptr) {
            // A canvas not yet set up for the label shows it blank: white in
            // the form's shape.
            picture = BlankLabelPicture(*form->GetMask(), pictureSize);
        }
        printView->SetLabelPicture(picture ? *picture : wxBitmap());

        // The canvas keeps the form's region at canvas size once it is set
        // up; before that the form's own picture serves.
        const wxBitmap* region = canvas != nullptr ? canvas->GetScaledRegion() : nullptr;
        if (region == nullptr && form != nullptr) {
            region = form->GetRegion();
        }
        std::unique_ptr<wxBitmap> shape;
        if (region != nullptr && region->IsOk()) {
            // One factor per axis: a 400x300 region brought to a 200x150 picture gives 0.5 and
            // 0.5.
            const float fx = static_cast<float>(pictureSize.x / double(region->GetWidth()));
            const float fy = static_cast<float>(pictureSize.y / double(region->GetHeight()));
            shape = ScaleBitmap(*region, fx, fy);
        }
        // An invalid bitmap clears the view's shape picture, as one does for the label picture
        // above.
        printView->SetShapePicture(shape ? *shape : wxBitmap());
    }
    // Set after both pictures, so the buttons the view composes when it builds the page show the
    // new label.
    printView->SetLayout(currentLayout);

    // The layout's stored values are cast straight to the toolkit's orientation and paper ids.
    printData->SetOrientation(static_cast<wxPrintOrientation>(currentLayout.orientation));
    printData->SetPaperId(static_cast<wxPaperSize>(currentLayout.paperId));
    // wxPrintData takes the paper size in millimetres; the 0.1 factor brings the layout's size to
    // that, truncating: 2159 becomes 215.
    printData->SetPaperSize(wxSize(static_cast<int>(currentLayout.paperWidth * 0.1),
                                   static_cast<int>(currentLayout.paperHeight * 0.1)));
    layoutApplied = true;
    // Recorded so the same selection is not applied twice.
    appliedIndex = layoutList->GetSelection();
}

void PrintPanel::OnPreview(wxCommandEvent&) {
    // Without a current document or an applied layout, the preview does nothing.
    if (CurrentDocument(host) == nullptr || !layoutApplied) {
        return;
    }
    const wxString title = platform::LoadStringEntry(kPrintTitleEntry);
    wxPrintDialogData dialogData(*printData);
    // One printout for the preview and one for printing from the preview frame, both with the same
    // host and title.
    auto* preview = new wxPrintPreview(new LabelPrintout(host, title),
                                       new LabelPrintout(host, title), &dialogData);
    // Deleting the preview also deletes both printouts it was given.
    if (!preview->IsOk()) {
        delete preview;
        ShowPrintMessage(
            "There was a problem previewing.\nPerhaps your current printer is not "
            "set correctly?",
            "Previewing", wxOK | wxICON_EXCLAMATION);
        return;
    }
    preview->SetZoom(100);
    // The frame disables the rest of the program while it is open and gives
    // it back when it closes; it owns the preview.
    auto* frame =
        new wxPreviewFrame(preview, HostFrame(host), platform::LoadStringEntry(kPreviewTitleEntry),
                           wxPoint(100, 100), wxSize(600, 650), wxDEFAULT_FRAME_STYLE, "frame");
    frame->SetIcons(platform::LoadIconResource("IDI_VKICON48"));
    // Like a modal dialog: no tooltip of the program over the preview, and the
    // buttons match the pointer again once it has closed. The tooltips go
    // before the program's windows are disabled: taken after, a tooltip GTK
    // was showing stayed up (seen in the slower sanitizer build).
    ModalWindowWatch::Opening(frame);
    // Builds the frame's preview canvas and control bar; GetControlBar below needs it.
    frame->Initialize();
    // The control bar needs more than 600 pixels (667 in GTK's default theme):
    // until the maximised size arrives the frame is as wide as the bar, or
    // the toolkit is asked to squeeze one of its buttons below its size.
    const int barWidth = frame->GetControlBar()->GetBestSize().x;
    // A frame whose client is 600 wide and a bar that needs 667 is widened to 667, its height
    // kept.
    if (frame->GetClientSize().x < barWidth) {
        frame->SetClientSize(barWidth, frame->GetClientSize().y);
        frame->Layout();
    }
    frame->Centre(wxBOTH);
    // Skip lets the default close handling destroy the frame; Closed is deferred until that
    // handling has finished.
    frame->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        event.Skip();
        wxTheApp->CallAfter([] { ModalWindowWatch::Closed(); });
    });
    // Maximised before it is shown, so it first appears at full size.
    frame->Maximize(true);
    frame->Show(true);
}

void PrintPanel::OnPrint(wxCommandEvent& event) {
    // Serves both print and test print, and needs a current document and an applied layout, as
    // preview does.
    if (CurrentDocument(host) == nullptr || !layoutApplied) {
        return;
    }
    const bool test = event.GetId() == ID_TEST_PRINT;
    wxPrintDialogData dialogData(*printData);
    // Set before the printout is made and kept through the whole print, so the printouts see
    // IsTestPrint while they draw.
    printTest = test;
    {
        // The printout and printer live only in this block, so both are gone before the test flag
        // is cleared.
        LabelPrintout printout(host, platform::LoadStringEntry(kPrintTitleEntry));
        wxPrinter printer(&dialogData);
        // The true shows the print dialog first; the host frame, or none, is its parent.
        if (printer.Print(HostFrame(host), &printout, true)) {
            // What the user chose in the dialog (printer, paper, orientation)
            // stays in force for the next preview and print.
            *printData = printer.GetPrintDialogData().GetPrintData();
        } else if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
            // A printer error gets this message; any other failure is reported as a cancel.
            ShowPrintMessage(
                "There was a problem printing.\nPerhaps your current printer is not set correctly?",
                "Printing", wxOK);
        } else {
            ShowPrintMessage("You canceled printing", "Printing", wxOK);
        }
    }
    if (test) {
        // printTest ends false either way: a normal print already set it false above.
        printTest = false;
    }
}

void PrintPanel::OnCalibrationButton(wxCommandEvent& event) {
    // The same id goes on to the print view, whose button handler treats ids in the calibration
    // range as moves of the unlocked labels.
    wxCommandEvent click(wxEVT_BUTTON, event.GetId());
    click.SetEventObject(this);
    printView->GetEventHandler()->ProcessEvent(click);
}

// clang-format off
wxBEGIN_EVENT_TABLE(PrintPanel, BasicWindow)
    EVT_PAINT(PrintPanel::OnPaint)
    EVT_SIZE(PrintPanel::OnSize)
    EVT_LISTBOX(ID_LAYOUT_LIST, PrintPanel::OnLayoutSelected)
    EVT_BUTTON(ID_APPLY_LAYOUT, PrintPanel::OnApplyLayout)
    EVT_BUTTON(ID_TEST_PRINT, PrintPanel::OnPrint)
    EVT_BUTTON(ID_PREVIEW, PrintPanel::OnPreview)
    EVT_BUTTON(ID_PRINT, PrintPanel::OnPrint)
    EVT_COMMAND_RANGE(ID_CALIBRATE_UP, ID_CALIBRATE_RESTORE, wxEVT_BUTTON, PrintPanel::OnCalibrationButton)
wxEND_EVENT_TABLE()
