#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include <memory>

#include "widgets/SkinBackground.h"
#include "widgets/SkinPainter.h"

// A dialog with the skinned background of BasicWindow that lays itself out
// when resized. Subclasses set the picture and the stretch flag themselves.
class BasicDialog : public wxDialog, public SkinPainter {
public:
    BasicDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);
    ~BasicDialog() override;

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
