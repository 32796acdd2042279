#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <array>
#include <memory>

#include "widgets/SkinPainter.h"

class BasicBitmapButton;
class BasicStaticBitmap;
class BasicToolBar;
class wxBoxSizer;
class wxComboBox;
class wxSpinEvent;
class WorkspaceHost;

// The current edit sub-mode (ID_TOOL_BACKGROUND at start) and what the
// galleries show (ID_TOOL_BACKGROUND or ID_TOOL_IMAGE); changed only by the
// top bar's sub-mode switch.
extern int currentEditMode;
extern int galleryContent;

// The band across the top of the main frame: the three mode buttons, the
// logo, and either the edit strip (sub-mode and object tools, rotation
// amount) or the print strip (test print, preview, print).
class TopBarPanel : public wxPanel, public SkinPainter {
public:
    // `host` is the frame the bar relays to (not owned); null for a bar on a
    // plain frame, which then drops every click.
    TopBarPanel(WorkspaceHost* host, wxWindow* parent, wxWindowID id,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0);
    ~TopBarPanel() override;

    void SetBackgroundBitmap(const wxBitmap& bitmap);
    // The main frame's background colour over `rect`, then the part of the
    // picture (own size, from the top left corner, through its mask) that
    // falls into it. The skinned children paint this under themselves.
    void DrawBackground(wxDC& dc, const wxRect& rect) override;
    void PaintBackground(wxDC& dc);
    // Records which strip is shown: ID_EDIT_STRIP or ID_PRINT_STRIP; other values are ignored.
    void SetStripState(int stripId);
    // The strip swap of the frame's mode switch: the edit strip in Edit mode,
    // the print strip in Print mode, both hidden in Labels mode. The strip
    // shown takes the strip place of the sizer (its fourth item) unless it
    // holds it already; in Labels mode the place keeps the last strip.
    void ShowStripForMode(int mode);
    // ID_EDIT_STRIP or ID_PRINT_STRIP: the strip that holds the strip place.
    int GetShownStrip() const { return shownStrip; }
    // The strip with the id ID_EDIT_STRIP or ID_PRINT_STRIP; null for any other id.
    BasicToolBar* GetStrip(int stripId) const;

    // Clicks the sub-mode tool `id` on the user's behalf (menu commands, the
    // canvas): exchanges its pictures as the pointer would, sends the click,
    // exchanges them back; the tool ends latched.
    void PressSubModeButton(int id);
    // Clicks the sub-mode tool `id` and then rotates its pictures so it ends
    // latched (the Labels page and the document loader).
    void SelectSubModeButton(int id);
    BasicBitmapButton* GetSubModeButton(int id) const;
    // The id of the latched sub-mode tool: ID_TOOL_BACKGROUND, ID_TOOL_TEXT or ID_TOOL_IMAGE.
    int GetLatchedSubMode() const;
    // The mode button ID_MODE_LABELS..ID_MODE_PRINT, the object tool
    // ID_POINTER..ID_TURN_RIGHT or the print tool ID_TEST_PRINT..ID_PRINT;
    // null for any other id.
    BasicBitmapButton* GetToolButton(int id) const;
    wxComboBox* GetRotationCombo() const { return rotationCombo; }
    // The rotation amount as the combo shows it ("90°"); the canvas reads its degrees.
    wxString GetRotationAmount() const;

    // While on (as it starts), a click on the text tool inserts a new text.
    // The canvas turns it off around latching the text tool for a text it
    // selected.
    void EnableTextInsertion(bool enable) { insertText = enable; }
    bool IsTextInsertionEnabled() const { return insertText; }

protected:
    std::unique_ptr<wxBitmap> backgroundBitmap;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnEditMode(wxCommandEvent& event);
    void OnToolButton(wxCommandEvent& event);
    void OnPrintButton(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);

    // The frame's colour with the picture over it at the client size, made
    // once and kept until the picture, the colour, the size or the stretch
    // flag changes; every child paints its part of it. Null for an empty
    // client area.
    const wxBitmap* ComposedSkin();
    wxColour FrameColour() const;

    // Puts `strip` into the sizer's strip place unless it holds it already.
    void PlaceStrip(BasicToolBar* strip, int stripId);

    // The sub-mode switch proper: latch, galleries, strips (no deselection).
    void SwitchSubMode(int id);
    void SendSubModeClick(int id);

    WorkspaceHost* const host;  // not owned; null on a plain frame

    // Children of this panel or of its strips; the window tree owns them all.
    BasicToolBar* editStrip = nullptr;
    BasicToolBar* printStrip = nullptr;
    std::array<BasicBitmapButton*, 3> modeButtons{};
    BasicBitmapButton* backgroundButton = nullptr;
    BasicBitmapButton* textButton = nullptr;
    BasicBitmapButton* imageButton = nullptr;
    std::array<BasicBitmapButton*, 13> objectButtons{};
    std::array<BasicBitmapButton*, 3> printButtons{};
    BasicStaticBitmap* logo = nullptr;
    wxComboBox* rotationCombo = nullptr;
    // The latched sub-mode tool.
    BasicBitmapButton* activeSubModeButton = nullptr;
    int shownStrip = 0;
    bool insertText = true;
    // Never set: the picture is drawn at its own size.
    bool stretch = false;

    std::unique_ptr<wxBitmap> composedSkin;
    wxBitmap composedFrom;  // keeps the picture's data, so a new picture never looks the same
    wxColour composedColour;
    bool composedStretched = false;

    wxDECLARE_EVENT_TABLE();
};
