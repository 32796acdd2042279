#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <memory>

#include "widgets/SkinBackground.h"
#include "widgets/SkinPainter.h"

// A window that paints its background picture, at its own size or stretched
// over the client area, and is never cleared by the system (no flicker).
class BasicWindow : public wxWindow, public SkinPainter {
public:
    BasicWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    ~BasicWindow() override;

    // Keeps a copy of `bitmap` (sharing its data) as the background picture. Does not repaint.
    void SetBackgroundBitmap(const wxBitmap& bitmap);

    // Draws the part of the background picture that falls into `rect`.
    void DrawBackground(wxDC& dc, const wxRect& rect) override;
    // The background over the device context's own size.
    void PaintBackground(wxDC& dc);

    // Event handlers; pages of the same look put them into their own tables.
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    // How many times the stretched picture has been scaled so far.
    int GetScaleCount() const { return skin.GetScaleCount(); }

    // Scale the background picture over the client area.
    bool stretch = false;

protected:
    std::unique_ptr<wxBitmap> backgroundBitmap;

private:
    SkinBackground skin;

    wxDECLARE_EVENT_TABLE();
};
