#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <memory>

#include "widgets/SkinBackground.h"
#include "widgets/SkinPainter.h"

// A panel that always scales its background picture over the client area
// (ignoring its mask), or fills with its background colour when it has none.
// It lays out its sizer when resized.
class BasicPanel : public wxPanel, public SkinPainter {
public:
    BasicPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~BasicPanel() override;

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

protected:
    std::unique_ptr<wxBitmap> backgroundBitmap;

private:
    SkinBackground skin;

    wxDECLARE_EVENT_TABLE();
};
