/*
 * Declares the scrolled window base, scrolling both ways by default, with a background hook, a
 * stretch flag and an owned picture.
 */
#pragma once

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include <memory>

class BasicScrolledWindow : public wxScrolledWindow {
public:
    BasicScrolledWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL);
    ~BasicScrolledWindow() override;

    void DrawBackground(wxDC& dc, const wxRect& rect);
    void PaintBackground(wxDC& dc);

    // Scale the background picture over the client area.
    bool stretch = false;

protected:
    // Owned picture for DrawBackground; null by default.
    std::unique_ptr<wxBitmap> backgroundBitmap;
};
