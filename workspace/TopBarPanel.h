#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <memory>

class BasicBitmapButton;
class BasicToolBar;
class wxBoxSizer;
class wxComboBox;

// The current edit sub-mode (ID_TOOL_BACKGROUND at start) and what the
// galleries show (ID_TOOL_BACKGROUND or ID_TOOL_IMAGE); changed only by the
// top bar's sub-mode switch.
extern int currentEditMode;
extern int galleryContent;

// The band across the top of the main frame: the three mode buttons, the
// logo, and either the edit strip (sub-mode and object tools, rotation
// amount) or the print strip (test print, preview, print).
class TopBarPanel : public wxPanel {
public:
    TopBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    ~TopBarPanel() override;

    void SetBackgroundBitmap(const wxBitmap& bitmap);
    void DrawBackground(wxDC& dc, const wxRect& rect);
    void PaintBackground(wxDC& dc);
    // Records which strip is shown: ID_EDIT_STRIP or ID_PRINT_STRIP; other values are ignored.
    void SetStripState(int stripId);

    // Clicks the sub-mode tool `id` on the user's behalf (menu commands, the
    // canvas): exchanges its pictures as the pointer would, sends the click,
    // exchanges them back; the tool ends latched.
    void PressSubModeButton(int id);
    // Clicks the sub-mode tool `id` and then rotates its pictures so it ends
    // latched (the Labels page and the document loader).
    void SelectSubModeButton(int id);
    BasicBitmapButton* GetSubModeButton(int id) const;

    // Read and written by the frame's mode switch.
    BasicToolBar* editStrip = nullptr;
    BasicToolBar* printStrip = nullptr;
    int shownStrip = 0;
    // The latched sub-mode tool.
    BasicBitmapButton* activeSubModeButton = nullptr;
    // The label canvas inserts a text when the text tool is chosen while this is set.
    bool insertText = true;
    wxComboBox* rotationCombo = nullptr;
    bool stretch = false;

protected:
    std::unique_ptr<wxBitmap> backgroundBitmap;
};
