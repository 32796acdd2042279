#pragma once

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/image.h>
#include <wx/region.h>

#include <memory>
#include <vector>

#include "widgets/BasicWindow.h"
#include "workspace/PageLayout.h"

class BasicPanel;
class PrintPanel;
class WorkspaceHost;

// The page of the Print page: the sheet scaled to fit, the outlines of the
// labels at their layout places and one label-shaped button per label at its
// calibrated place; a click steps a label through unlocked, locked, hidden.
//
// Child windows cannot be shaped here, so the label buttons are not windows:
// the page draws each label's picture through its shape and hit-tests clicks
// by that shape, topmost label first, so a click outside one label's shape
// reaches the label under it.
class PrintViewWindow : public BasicWindow {
public:
    enum LabelState { kHidden = 0, kUnlocked = 1, kLocked = 2 };
    static constexpr int kPagePanelId = 6007;

    // `host` is the frame whose current document calibration needs; null on
    // a frame that is no host, where the labels are not moved.
    PrintViewWindow(WorkspaceHost* host, wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);
    ~PrintViewWindow() override;

    // Keep a copy, at the label button size once a layout is shown.
    void SetLabelPicture(const wxBitmap& bitmap);
    void SetShapePicture(const wxBitmap& bitmap);
    // Builds the page and the label buttons for `layout`, every label
    // unlocked at its layout place.
    void SetLayout(const PageLayout& layout);
    // Recomposes the pictures of the unlocked and locked labels from the
    // current label picture.
    void RefreshLabelButtons();
    // Drops the page, its labels and their states.
    void FreeLabels();
    // Moves every unlocked label by 0.5 mm (ids 6057 to 6060) or back to its
    // layout place (6061).
    void Calibrate(int id);

    // The size of the label pictures and of the label buttons for a page of
    // `layout`: the page fitted into the view's fit box. Empty while the view
    // has no real size.
    wxSize GetLabelPictureSize(const PageLayout& layout);
    // The same for the layout shown now; empty when none is shown.
    wxSize GetLabelPictureSize() const;
    float GetScale() const { return scale; }
    // The page; null while no layout is shown.
    BasicPanel* GetPagePanel() const { return pagePanel; }
    // The label button of label `index` (0-based) in page coordinates.
    wxRect GetLabelRect(int index) const;
    // The label whose shape holds `point` (page coordinates), the last drawn
    // first; -1 for none.
    int HitTestLabel(const wxPoint& point) const;
    wxString GetLabelToolTip(int index) const;
    // The page's paint routine: white, the outlines, then the label buttons.
    void DrawPage(wxDC& dc);
    void DrawLabelOutlines(wxDC& dc);

    // Read by the printout. Lengths in tenths of a millimetre.
    int labelCount = 0;
    std::vector<int> labelStates;
    std::vector<PageLayout::Position> positions;  // calibrated
    int labelWidth = 0;
    int labelHeight = 0;
    int pageWidth = 0;
    int pageHeight = 0;

private:
    void OnLabelButton(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnPagePaint(wxPaintEvent& event);
    void OnPageMouse(wxMouseEvent& event);
    void OnPageLeave(wxMouseEvent& event);

    PrintPanel* GetPrintPanel() const;
    // Positive once the view has had a size that a page fits into.
    float FitScale(int width, int height);
    void BuildPage();
    void ComposeButtonPictures();
    wxBitmap ComposeStatePicture(int state) const;
    void UpdateToolTip(int index);
    void ShowToolTipAt(const wxPoint& point);

    WorkspaceHost* const host;  // not owned; may be null

    // The first real client size: every layout is scaled into it, and only
    // centred in the current size, so the buttons keep one size for the run.
    wxSize fitBox;
    float scale = 0.0f;               // screen pixels per tenth of a millimetre of the page
    BasicPanel* pagePanel = nullptr;  // owned by the window tree
    // The places the layout gives, for the outlines and restore; a copy, so a
    // layout chosen later without being applied leaves them alone.
    std::vector<PageLayout::Position> layoutPositions;
    std::vector<wxString> labelToolTips;
    int pressedLabel = -1;
    int toolTipLabel = -1;

    wxBitmap hiddenIcon;
    wxBitmap unlockedIcon;
    wxBitmap lockedIcon;
    std::unique_ptr<wxBitmap> labelPicture;
    std::unique_ptr<wxBitmap> shapePicture;
    // The button pictures of the three states, masked by the label's shape.
    wxBitmap statePictures[3];
    wxRegion buttonShape;      // at (0, 0) of a button
    wxBitmap buttonShapeMask;  // the same, white inside, black outside

    wxDECLARE_EVENT_TABLE();
};
