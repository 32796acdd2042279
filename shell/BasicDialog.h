/*
 * Declares a dialog base whose background is drawn through DrawBackground, with a stretch flag and
 * an owned picture kept for that drawing.
 */
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include <memory>

class BasicDialog : public wxDialog {
public:
    BasicDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    ~BasicDialog() override;

    void DrawBackground(wxDC& dc, const wxRect& rect);
    void PaintBackground(wxDC& dc);

    // Scale the background picture over the client area.
    bool stretch = false;

protected:
    // Owned picture for the background; null by default.
    std::unique_ptr<wxBitmap> backgroundBitmap;
};
