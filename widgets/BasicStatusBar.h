#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <memory>
#include <vector>

#include "widgets/SkinBackground.h"

// A status bar that draws itself: each field is filled with the background
// colour, the picture scaled into it, and its text over that. Without a
// picture it draws nothing at all. Its owner places and sizes it.
class BasicStatusBar : public wxControl {
public:
    BasicStatusBar(wxWindow* parent, wxWindowID id, long style = 0);
    ~BasicStatusBar() override;

    void SetFieldsCount(int count);
    int GetFieldsCount() const;
    // Field widths as the toolkit's status bar takes them: a positive width
    // is in pixels, a negative one a share of the width left over. Without
    // widths (or with a wrong count) the fields share the width equally.
    void SetStatusWidths(int count, const int* widths);
    void SetStatusText(const wxString& text, int field = 0);
    wxString GetStatusText(int field = 0) const;
    // The rectangle of a field in client coordinates; false for no such field.
    bool GetFieldRect(int field, wxRect& rect) const;
    void SetMinHeight(int height);

    // Keeps a copy of `bitmap` (sharing its data) as the picture. Does not repaint.
    void SetBackgroundBitmap(const wxBitmap& bitmap);
    // Draws every field: the background colour, the picture scaled to the
    // field and drawn inset by 2 pixels left, 3 top, 2 right and 2 bottom,
    // and the field's text at the field's top left corner.
    void DrawFields(wxDC& dc);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    // How many times the picture has been scaled to a field so far.
    int GetScaleCount() const { return skin.GetScaleCount(); }

protected:
    wxSize DoGetBestClientSize() const override;

private:
    std::unique_ptr<wxBitmap> backgroundBitmap;
    std::vector<wxString> texts;
    std::vector<int> widths;  // empty: equal widths
    SkinBackground skin;      // the picture at the last field size drawn

    wxDECLARE_EVENT_TABLE();
};
