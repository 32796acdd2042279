/*
 * Declares the panel base whose background is drawn through DrawBackground, with the picture in an
 * owned pointer that derived classes can read.
 */
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <memory>

class BasicPanel : public wxPanel {
public:
    BasicPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~BasicPanel() override;

    void SetBackgroundBitmap(const wxBitmap& bitmap);
    void DrawBackground(wxDC& dc, const wxRect& rect);
    void PaintBackground(wxDC& dc);

protected:
    /* Null until SetBackgroundBitmap is first called. */
    std::unique_ptr<wxBitmap> backgroundBitmap;
};
