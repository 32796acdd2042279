#include "workspace/PrintViewWindow.h"

#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/image.h>
#include <wx/tooltip.h>

#include <cmath>
#include <cstdlib>

#include "engine/BitmapHelpers.h"
#include "engine/CommandIds.h"
#include "engine/ResourceBitmapLoader.h"
#include "platform/StringTable.h"
#include "platform/ToolTipRequery.h"
#include "widgets/BasicPanel.h"
#include "workspace/PrintPanel.h"
#include "workspace/WorkspaceHost.h"

namespace {

constexpr int kFitMarginX = 40;
constexpr int kFitMarginY = 30;
constexpr int kCalibrationStep = 5;         // tenths of a millimetre
constexpr float kCalibrationStepMm = 0.5f;  // the same step as an offset

bool HasCurrentDocument(const WorkspaceHost* host) {
    const wxDocManager* manager = host != nullptr ? host->GetDocManager() : nullptr;
    return manager != nullptr && manager->GetCurrentDocument() != nullptr;
}

// Which pixels of an image are part of its picture rather than of what its
// mask or alpha cuts away. Reads the image's arrays directly: the button shape
// asks this of every pixel of a label, where a library call per pixel costs
// more than the rest of building the page.
class OpaquePixels {
public:
    explicit OpaquePixels(const wxImage& image)
        : width(image.IsOk() ? image.GetWidth() : 0),
          height(image.IsOk() ? image.GetHeight() : 0),
          rgb(image.IsOk() ? image.GetData() : nullptr),
          alpha(image.IsOk() ? image.GetAlpha() : nullptr),
          masked(image.IsOk() && image.HasMask()),
          maskRed(masked ? image.GetMaskRed() : 0),
          maskGreen(masked ? image.GetMaskGreen() : 0),
          maskBlue(masked ? image.GetMaskBlue() : 0) {}

    bool Covers(int x, int y) const { return x < width && y < height; }
    // False outside the image.
    bool Opaque(int x, int y) const {
        if (!Covers(x, y)) {
            return false;
        }
        const std::size_t i = static_cast<std::size_t>(y) * width + x;
        if (alpha != nullptr) {
            return alpha[i] >= wxIMAGE_ALPHA_THRESHOLD;
        }
        if (masked) {
            const unsigned char* p = rgb + i * 3;
            return p[0] != maskRed || p[1] != maskGreen || p[2] != maskBlue;
        }
        return true;
    }
    // Not black: inside a form's shape picture.
    bool Lit(int x, int y) const {
        const unsigned char* p = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
        return (p[0] | p[1] | p[2]) != 0;
    }

private:
    int width, height;
    const unsigned char* rgb;
    const unsigned char* alpha;
    bool masked;
    unsigned char maskRed, maskGreen, maskBlue;
};

// A copy of `picture` at `size`: colours averaged, the mask kept sharp.
wxBitmap ScaledWithMask(const wxBitmap& picture, const wxSize& size) {
    if (picture.GetSize() == size) {
        return picture;
    }
    wxImage image = picture.ConvertToImage();
    wxImage shape;
    if (image.HasMask() || image.HasAlpha()) {
        shape = wxImage(image.GetWidth(), image.GetHeight());
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x) {
                const unsigned char v = image.IsTransparent(x, y) ? 0 : 255;
                shape.SetRGB(x, y, v, v, v);
            }
        }
        shape.Rescale(size.x, size.y, wxIMAGE_QUALITY_NEAREST);
        image.SetMask(false);
        if (image.HasAlpha()) {
            image.ClearAlpha();
        }
    }
    // A picture a pixel or two off (rounding elsewhere) is not worth averaging.
    const bool nearly =
        std::abs(image.GetWidth() - size.x) <= 2 && std::abs(image.GetHeight() - size.y) <= 2;
    image.Rescale(size.x, size.y, nearly ? wxIMAGE_QUALITY_NEAREST : wxIMAGE_QUALITY_HIGH);
    wxBitmap scaled(image);
    if (shape.IsOk()) {
        scaled.SetMask(new wxMask(wxBitmap(shape), *wxBLACK));
    }
    return scaled;
}

// A label left white (no background, nothing on it) would not show on the
// white page. Where nothing covers the paper, the label's outline is drawn
// as the Edit page's shape overlay shows it: the form's shape picture, whose
// grey marks the label's edge. What covers the paper is left as it is.
void OutlineWhereBlank(wxBitmap& picture, const wxBitmap& shape) {
    if (!shape.IsOk() || shape.GetSize() != picture.GetSize()) {
        return;
    }
    wxImage image = picture.ConvertToImage();
    const wxImage outline = shape.ConvertToImage();
    unsigned char* out = image.GetData();
    const unsigned char* mark = outline.GetData();
    const std::size_t count = static_cast<std::size_t>(image.GetWidth()) * image.GetHeight();
    bool changed = false;
    for (std::size_t i = 0; i < count; ++i, out += 3, mark += 3) {
        const bool blank = (out[0] & out[1] & out[2]) == 255;
        const bool marked = (mark[0] & mark[1] & mark[2]) != 255;
        if (blank && marked) {
            out[0] = mark[0];
            out[1] = mark[1];
            out[2] = mark[2];
            changed = true;
        }
    }
    if (changed) {
        picture = wxBitmap(image, picture.GetDepth());
    }
}

// Brings a kept picture to `size` (the buttons' size), once per size.
void FitToSize(std::unique_ptr<wxBitmap>& picture, const wxSize& size) {
    if (picture && picture->GetSize() != size) {
        picture = std::make_unique<wxBitmap>(ScaledWithMask(*picture, size));
    }
}

}  // namespace

PrintViewWindow::PrintViewWindow(WorkspaceHost* host, wxWindow* parent, const wxPoint& pos,
                                 const wxSize& size, long style)
    : BasicWindow(parent, wxID_ANY, pos, size, style),
      host(host),
      hiddenIcon(LoadResourceBitmap("IDR_UNCHECKEDBTN")),
      unlockedIcon(LoadResourceBitmap("IDR_UNLOCKEDBTN")),
      lockedIcon(LoadResourceBitmap("IDR_LOCKEDBTN")) {
    SetAutoLayout(true);
}

PrintViewWindow::~PrintViewWindow() = default;

PrintPanel* PrintViewWindow::GetPrintPanel() const {
    return dynamic_cast<PrintPanel*>(GetParent());
}

// Kept as given: the Print page renders them at the size of the layout it is
// about to apply, and building the page or refreshing the buttons fits them to
// the page shown. Fitting them here, to the page still shown, would scale
// them to the old layout's size and back.
void PrintViewWindow::SetLabelPicture(const wxBitmap& bitmap) {
    labelPicture = bitmap.IsOk() ? std::make_unique<wxBitmap>(bitmap) : nullptr;
}

void PrintViewWindow::SetShapePicture(const wxBitmap& bitmap) {
    shapePicture = bitmap.IsOk() ? std::make_unique<wxBitmap>(bitmap) : nullptr;
}

float PrintViewWindow::FitScale(int width, int height) {
    if (fitBox.x <= 0 || fitBox.y <= 0) {
        const wxSize client = GetClientSize();
        if (GetFitScale(width, height, client.x, client.y, kFitMarginX, kFitMarginY) <= 0.0) {
            return 0.0f;
        }
        fitBox = client;
    }
    return static_cast<float>(
        GetFitScale(width, height, fitBox.x, fitBox.y, kFitMarginX, kFitMarginY));
}

wxSize PrintViewWindow::GetLabelPictureSize(const PageLayout& layout) {
    const float s = FitScale(layout.pageWidth, layout.pageHeight);
    return wxSize(static_cast<int>(layout.labelWidth * static_cast<double>(s)),
                  static_cast<int>(layout.labelHeight * static_cast<double>(s)));
}

wxSize PrintViewWindow::GetLabelPictureSize() const {
    return wxSize(static_cast<int>(labelWidth * static_cast<double>(scale)),
                  static_cast<int>(labelHeight * static_cast<double>(scale)));
}

void PrintViewWindow::SetLayout(const PageLayout& layout) {
    FreeLabels();
    labelCount = layout.labelCount;
    pageWidth = layout.pageWidth;
    pageHeight = layout.pageHeight;
    labelWidth = layout.labelWidth;
    labelHeight = layout.labelHeight;
    layoutPositions.assign(layout.positions.begin(), layout.positions.end());
    layoutPositions.resize(static_cast<size_t>(std::max(labelCount, 0)));
    positions = layoutPositions;
    labelStates.assign(positions.size(), kUnlocked);
    labelToolTips.assign(positions.size(), wxString());
    for (size_t i = 0; i < positions.size(); ++i) {
        UpdateToolTip(static_cast<int>(i));
    }
    BuildPage();
}

void PrintViewWindow::BuildPage() {
    scale = FitScale(pageWidth, pageHeight);
    if (scale <= 0.0f || positions.empty() || pagePanel != nullptr) {
        // No real size yet: the page is built at the first size it fits.
        return;
    }
    const wxSize size = GetClientSize();
    const double x0 = std::floor(size.x * 0.5 - pageWidth * static_cast<double>(scale) * 0.5 + 0.5);
    const double y0 =
        std::floor(size.y * 0.5 - pageHeight * static_cast<double>(scale) * 0.5 + 0.5);
    pagePanel =
        new BasicPanel(this, kPagePanelId, wxPoint(static_cast<int>(x0), static_cast<int>(y0)),
                       wxSize(static_cast<int>(pageWidth * static_cast<double>(scale)),
                              static_cast<int>(pageHeight * static_cast<double>(scale))),
                       wxSIMPLE_BORDER | wxFULL_REPAINT_ON_RESIZE);
    pagePanel->SetBackgroundColour(*wxWHITE);
    pagePanel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    pagePanel->Bind(wxEVT_PAINT, &PrintViewWindow::OnPagePaint, this);
    pagePanel->Bind(wxEVT_LEFT_DOWN, &PrintViewWindow::OnPageMouse, this);
    pagePanel->Bind(wxEVT_LEFT_DCLICK, &PrintViewWindow::OnPageMouse, this);
    pagePanel->Bind(wxEVT_LEFT_UP, &PrintViewWindow::OnPageMouse, this);
    pagePanel->Bind(wxEVT_MOTION, &PrintViewWindow::OnPageMouse, this);
    pagePanel->Bind(wxEVT_ENTER_WINDOW, &PrintViewWindow::OnPageMouse, this);
    pagePanel->Bind(wxEVT_LEAVE_WINDOW, &PrintViewWindow::OnPageLeave, this);
    ComposeButtonPictures();
    Refresh();
}

void PrintViewWindow::FreeLabels() {
    if (pagePanel != nullptr) {
        pagePanel->Destroy();
        pagePanel = nullptr;
    }
    // Nothing may be printed from a page that is gone.
    labelCount = 0;
    labelStates.clear();
    positions.clear();
    layoutPositions.clear();
    labelToolTips.clear();
    pressedLabel = -1;
    toolTipLabel = -1;
}

wxBitmap PrintViewWindow::ComposeStatePicture(int state) const {
    const wxSize size = GetLabelPictureSize();
    wxBitmap picture(size.x, size.y, labelPicture ? labelPicture->GetDepth() : -1);
    FillBitmap(picture, *wxWHITE);
    switch (state) {
        case kUnlocked:
        case kLocked:
            if (labelPicture) {
                BlitPixels(picture, *labelPicture, 0, 0, wxCOPY, true);
            }
            if (shapePicture) {
                OutlineWhereBlank(picture, *shapePicture);
            }
            BlitPixels(picture, state == kLocked ? lockedIcon : unlockedIcon, 0, 0, wxCOPY, true);
            break;
        default:
            if (shapePicture) {
                BlitPixels(picture, *shapePicture, 0, 0, wxAND, true);
            }
            BlitPixels(picture, hiddenIcon, 0, 0, wxCOPY, true);
            break;
    }
    if (buttonShapeMask.IsOk() && buttonShapeMask.GetSize() == size) {
        picture.SetMask(new wxMask(buttonShapeMask, *wxBLACK));
    }
    return picture;
}

void PrintViewWindow::ComposeButtonPictures() {
    const wxSize size = GetLabelPictureSize();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    FitToSize(labelPicture, size);
    FitToSize(shapePicture, size);
    // The button's shape: the label's opaque pixels and the state icon's.
    // Without a picture of the label the form's shape picture stands in:
    // its black is what lies outside the label.
    wxImage label;
    bool fromShapePicture = false;
    if (labelPicture) {
        label = labelPicture->ConvertToImage();
    } else if (shapePicture) {
        label = shapePicture->ConvertToImage();
        fromShapePicture = true;
    }
    const wxImage iconImage = unlockedIcon.IsOk() ? unlockedIcon.ConvertToImage() : wxImage();
    const OpaquePixels labelPixels(label);
    const OpaquePixels icon(iconImage);
    wxImage shape(size.x, size.y);  // black: outside
    unsigned char* out = shape.GetData();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x, out += 3) {
            bool inside = !label.IsOk();
            if (label.IsOk() && labelPixels.Covers(x, y)) {
                inside = fromShapePicture ? labelPixels.Lit(x, y) : labelPixels.Opaque(x, y);
            }
            if (inside || icon.Opaque(x, y)) {
                out[0] = out[1] = out[2] = 255;
            }
        }
    }
    buttonShapeMask = wxBitmap(shape);
    buttonShape = wxRegion(buttonShapeMask, *wxBLACK);
    for (int state : {kHidden, kUnlocked, kLocked}) {
        statePictures[state] = ComposeStatePicture(state);
    }
}

void PrintViewWindow::RefreshLabelButtons() {
    if (pagePanel == nullptr) {
        return;
    }
    const wxSize size = GetLabelPictureSize();
    FitToSize(labelPicture, size);
    FitToSize(shapePicture, size);
    // Hidden labels show the form, which a new label picture does not change.
    statePictures[kUnlocked] = ComposeStatePicture(kUnlocked);
    statePictures[kLocked] = ComposeStatePicture(kLocked);
    pagePanel->Refresh();
}

wxRect PrintViewWindow::GetLabelRect(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= positions.size()) {
        return wxRect();
    }
    const double s = scale;
    return wxRect(static_cast<int>(positions[index].x * s),
                  static_cast<int>(positions[index].y * s), static_cast<int>(labelWidth * s),
                  static_cast<int>(labelHeight * s));
}

int PrintViewWindow::HitTestLabel(const wxPoint& point) const {
    for (int i = static_cast<int>(positions.size()) - 1; i >= 0; --i) {
        const wxRect rect = GetLabelRect(i);
        if (!rect.Contains(point)) {
            continue;
        }
        if (buttonShape.IsEmpty() ||
            buttonShape.Contains(point.x - rect.x, point.y - rect.y) != wxOutRegion) {
            return i;
        }
    }
    return -1;
}

wxString PrintViewWindow::GetLabelToolTip(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= labelToolTips.size()) {
        return wxString();
    }
    return labelToolTips[index];
}

void PrintViewWindow::UpdateToolTip(int index) {
    const PrintPanel* page = GetPrintPanel();
    const double x = page != nullptr ? page->GetCalibrationX(index) : 0.0;
    const double y = page != nullptr ? page->GetCalibrationY(index) : 0.0;
    switch (labelStates[index]) {
        case kUnlocked:
            labelToolTips[index] = wxString::Format("Label unlocked: X= %.1f mm Y= %.1f mm", x, y);
            break;
        case kLocked:
            labelToolTips[index] = wxString::Format("Label locked: X= %.1f mm Y= %.1f mm", x, y);
            break;
        default:
            labelToolTips[index] = wxString::Format("Label %d is hidden", index + 1);
            break;
    }
    if (index == toolTipLabel && pagePanel != nullptr) {
        pagePanel->SetToolTip(labelToolTips[index]);
    }
}

// The labels share the page's one tooltip, which the toolkit keeps up, where
// it came up, for as long as the pointer stays on the page: the tip of the
// label left is taken down first, so the next one comes up at the pointer.
// The toolkit is asked again at once, as it would only ask at the pointer's
// next move. A pointer that enters the page right onto a label may bring no
// move at all until the next input (GTK holds back the motion that arrives
// with the entering), so the entering counts as a move.
void PrintViewWindow::ShowToolTipAt(const wxPoint& point) {
    const int index = HitTestLabel(point);
    if (index == toolTipLabel) {
        return;
    }
    if (toolTipLabel >= 0) {
        pagePanel->UnsetToolTip();
        platform::RequeryToolTip(*pagePanel);
    }
    toolTipLabel = index;
    if (index >= 0) {
        pagePanel->SetToolTip(labelToolTips[index]);
        platform::RequeryToolTip(*pagePanel);
    }
}

void PrintViewWindow::OnLabelButton(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id >= ID_CALIBRATE_UP && id <= ID_CALIBRATE_RESTORE) {
        Calibrate(id);
        return;
    }
    const int index = id - 1;
    if (index < 0 || static_cast<size_t>(index) >= labelStates.size()) {
        return;
    }
    int& state = labelStates[index];
    state = state == kHidden ? kUnlocked : state == kUnlocked ? kLocked : kHidden;
    UpdateToolTip(index);
    if (pagePanel != nullptr) {
        pagePanel->RefreshRect(GetLabelRect(index));
    }
}

void PrintViewWindow::Calibrate(int id) {
    if (!HasCurrentDocument(host) || pagePanel == nullptr) {
        return;
    }
    PrintPanel* page = GetPrintPanel();
    for (size_t i = 0; i < positions.size(); ++i) {
        if (labelStates[i] != kUnlocked) {
            continue;
        }
        const int index = static_cast<int>(i);
        const float offsetX = page != nullptr ? page->GetCalibrationX(index) : 0.0f;
        const float offsetY = page != nullptr ? page->GetCalibrationY(index) : 0.0f;
        float newX = offsetX;
        float newY = offsetY;
        switch (id) {
            case ID_CALIBRATE_UP:
                positions[i].y -= kCalibrationStep;
                newY = offsetY - kCalibrationStepMm;
                break;
            case ID_CALIBRATE_DOWN:
                positions[i].y += kCalibrationStep;
                newY = offsetY + kCalibrationStepMm;
                break;
            case ID_CALIBRATE_LEFT:
                positions[i].x -= kCalibrationStep;
                newX = offsetX - kCalibrationStepMm;
                break;
            case ID_CALIBRATE_RIGHT:
                positions[i].x += kCalibrationStep;
                newX = offsetX + kCalibrationStepMm;
                break;
            case ID_CALIBRATE_RESTORE:
                positions[i] = layoutPositions[i];
                newX = 0.0f;
                newY = 0.0f;
                break;
            default:
                return;
        }
        if (page != nullptr) {
            page->SetCalibrationX(newX, index);
            page->SetCalibrationY(newY, index);
        }
        UpdateToolTip(index);
    }
    pagePanel->Refresh();
}

void PrintViewWindow::OnSize(wxSizeEvent& event) {
    if (pagePanel == nullptr && !positions.empty()) {
        BuildPage();
    }
    Refresh();
    event.Skip();
}

void PrintViewWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PaintBackground(dc);
}

void PrintViewWindow::DrawLabelOutlines(wxDC& dc) {
    dc.SetBrush(wxBrush(platform::LoadSkinColour(35)));
    dc.SetPen(wxPen(platform::LoadSkinColour(36), 1));
    const double s = scale;
    for (const PageLayout::Position& p : layoutPositions) {
        dc.DrawRectangle(static_cast<int>(p.x * s), static_cast<int>(p.y * s),
                         static_cast<int>(labelWidth * s), static_cast<int>(labelHeight * s));
    }
}

void PrintViewWindow::DrawPage(wxDC& dc) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(pagePanel != nullptr ? pagePanel->GetBackgroundColour() : *wxWHITE));
    const wxSize size = dc.GetSize();
    dc.DrawRectangle(0, 0, size.x, size.y);
    DrawLabelOutlines(dc);
    for (size_t i = 0; i < positions.size(); ++i) {
        const wxBitmap& picture = statePictures[labelStates[i]];
        if (picture.IsOk()) {
            const wxRect rect = GetLabelRect(static_cast<int>(i));
            dc.DrawBitmap(picture, rect.x, rect.y, true);
        }
    }
}

void PrintViewWindow::OnPagePaint(wxPaintEvent&) {
    wxPaintDC dc(pagePanel);
    DrawPage(dc);
}

void PrintViewWindow::OnPageMouse(wxMouseEvent& event) {
    const wxPoint point = event.GetPosition();
    if (event.Moving() || event.Dragging() || event.Entering()) {
        ShowToolTipAt(point);
        return;
    }
    if (event.LeftDown() || event.LeftDClick()) {
        pressedLabel = HitTestLabel(point);
        return;
    }
    if (event.LeftUp()) {
        const int index = HitTestLabel(point);
        const bool clicked = index >= 0 && index == pressedLabel;
        pressedLabel = -1;
        if (clicked) {
            // As a click of label button `index + 1` would.
            wxCommandEvent click(wxEVT_BUTTON, index + 1);
            click.SetEventObject(pagePanel);
            ProcessWindowEvent(click);
            toolTipLabel = -1;
            ShowToolTipAt(point);
        }
    }
}

void PrintViewWindow::OnPageLeave(wxMouseEvent& event) {
    pressedLabel = -1;
    toolTipLabel = -1;
    if (pagePanel != nullptr) {
        pagePanel->UnsetToolTip();
    }
    event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(PrintViewWindow, BasicWindow)
    EVT_PAINT(PrintViewWindow::OnPaint)
    EVT_SIZE(PrintViewWindow::OnSize)
    EVT_BUTTON(wxID_ANY, PrintViewWindow::OnLabelButton)
wxEND_EVENT_TABLE()
