#pragma once

#include <array>

#include "widgets/BasicToolBar.h"

class BasicBitmapButton;
class BasicStaticBitmap;
class wxComboBox;
class WorkspaceHost;

// The text tools under the canvas: font, alignment, direction, convex and
// concave arcs, turning and the arc radius. They are on the strip only in the
// text sub-mode; their controls live as long as the strip.
class TextFormatToolBar : public BasicToolBar {
public:
    // The radius arrows: a pair of small arrows, one above the other, that fit
    // the strip's height. A click on the upper one sends wxEVT_SPIN_UP, on the
    // lower one wxEVT_SPIN_DOWN (a wxSpinEvent with the control's id), as do
    // the up and down keys. A step past either end of the range wraps to the
    // other end and still sends its event: only the direction matters.
    class RadiusArrows : public wxControl {
    public:
        RadiusArrows(wxWindow* parent, wxWindowID id);

        int GetValue() const { return value; }
        int GetMin() const { return minimum; }
        int GetMax() const { return maximum; }
        void SetRange(int low, int high);
        // One step up (+1) or down (-1), wrapping, always with its event.
        void Step(int direction);
        // Greys the arrows while the radius cannot be changed.
        bool Enable(bool enable = true) override;

    protected:
        wxSize DoGetBestClientSize() const override;

    private:
        void OnPaint(wxPaintEvent& event);
        void OnEraseBackground(wxEraseEvent& event);
        void OnLeftDown(wxMouseEvent& event);
        void OnKeyDown(wxKeyEvent& event);

        int value = 0;
        int minimum = 0;
        int maximum = 100;

        wxDECLARE_EVENT_TABLE();
    };

    // `host` is the frame whose canvas the alignments reach (not owned); null
    // for a strip on a plain frame, which then drops them.
    TextFormatToolBar(WorkspaceHost* host, wxWindow* parent, wxWindowID id,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = 0);
    ~TextFormatToolBar() override;

    // Places or removes the text controls for the sub-mode ID_TOOL_BACKGROUND,
    // ID_TOOL_TEXT or ID_TOOL_IMAGE.
    void SetTool(int subMode);
    // Hides the twelve text controls and takes them and their separators off
    // the strip; the controls stay alive for the next text sub-mode.
    void RemoveTextControls();

    // The strip's last sub-mode.
    int GetLastSubMode() const { return lastSubMode; }

    // The button ID_TRANSPARENCY..ID_TURN_TEXT_RIGHT; null for any other id.
    BasicBitmapButton* GetToolButton(int id) const;
    BasicStaticBitmap* GetRadiusPicture() const { return radiusPicture; }
    RadiusArrows* GetRadiusArrows() const { return radiusSpin; }
    wxComboBox* GetTransparencyCombo() const { return transparencyCombo; }

private:
    void OnAlign(wxCommandEvent& event);
    // The twelve text controls: buttons 6041 to 6050, the radius picture and arrows.
    std::array<wxControl*, 12> TextControls() const;

    WorkspaceHost* const host;  // not owned; null on a plain frame

    // Children of the strip; the window tree owns them.
    BasicBitmapButton* transparencyButton = nullptr;
    BasicBitmapButton* leftAlignButton = nullptr;
    BasicBitmapButton* centreAlignButton = nullptr;
    BasicBitmapButton* rightAlignButton = nullptr;
    BasicBitmapButton* horizontalTextButton = nullptr;
    BasicBitmapButton* verticalTextButton = nullptr;
    BasicBitmapButton* convexTextButton = nullptr;
    BasicBitmapButton* concaveTextButton = nullptr;
    BasicBitmapButton* turnLeftButton = nullptr;
    BasicBitmapButton* turnRightButton = nullptr;
    BasicBitmapButton* fontButton = nullptr;
    BasicStaticBitmap* radiusPicture = nullptr;
    RadiusArrows* radiusSpin = nullptr;
    wxComboBox* transparencyCombo = nullptr;

    // One strip, one state: kept per strip so that a second strip can never
    // believe the first one's controls are placed on it.
    int lastSubMode;
    bool textControlsPlaced = false;

    wxDECLARE_EVENT_TABLE();
};
