#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <memory>

// A picture button that draws itself: the normal picture, the selected one
// while pressed; every pointer enter and leave exchanges the two. A third,
// spare picture is kept for owners that latch tools. A click sends a
// wxEVT_BUTTON command event with the button's id.
class BasicBitmapButton : public wxControl {
public:
    BasicBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = 0);
    ~BasicBitmapButton() override;

    void SetBitmapLabel(const wxBitmap& bitmap);
    void SetBitmapSelected(const wxBitmap& bitmap);
    wxBitmap GetBitmapLabel() const;
    wxBitmap GetBitmapSelected() const;

    void SetSpareBitmap(const wxBitmap& bitmap);
    // The spare picture, or null when none was set.
    const wxBitmap* GetSpareBitmap() const { return spareBitmap.get(); }

private:
    std::unique_ptr<wxBitmap> spareBitmap;
    wxBitmap normalBitmap;
    wxBitmap selectedBitmap;
};
