/*
 * Declares the plain window base with a background hook and a stretch flag; the picture sits in an
 * owned pointer that derived classes can read.
 */
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <memory>

class BasicWindow : public wxWindow {
public:
    BasicWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~BasicWindow() override;

    void SetBackgroundBitmap(const wxBitmap& bitmap);
    void DrawBackground(wxDC& dc, const wxRect& rect);
    void PaintBackground(wxDC& dc);

    // Scale the background picture over the client area.
    bool stretch = false;

protected:
    // Null until SetBackgroundBitmap is first called.
    std::unique_ptr<wxBitmap> backgroundBitmap;
};
