#pragma once

#include <wx/bitmap.h>

#include <memory>
#include <vector>

#include "shell/BasicWindow.h"
#include "workspace/PageLayout.h"

// The page of the Print page: the sheet scaled to fit, the outlines of the
// labels at their layout places and one label-shaped button per label at its
// calibrated place; a click steps a label through unlocked, locked, hidden.
class PrintViewWindow : public BasicWindow {
public:
    enum LabelState { kHidden = 0, kUnlocked = 1, kLocked = 2 };

    PrintViewWindow(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);
    ~PrintViewWindow() override;

    void SetLabelPicture(const wxBitmap& bitmap);
    void SetShapePicture(const wxBitmap& bitmap);
    void SetLayout(const PageLayout& layout);
    void RefreshLabelButtons();
    void FreeLabels();

    // Read by the printout. Lengths in tenths of a millimetre.
    int labelCount = 0;
    std::vector<int> labelStates;
    std::vector<PageLayout::Position> positions;  // calibrated
    int labelWidth = 0;
    int labelHeight = 0;
    int pageWidth = 0;
    int pageHeight = 0;

private:
    std::unique_ptr<wxBitmap> labelPicture;
    std::unique_ptr<wxBitmap> shapePicture;
};
