#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <memory>
#include <vector>

// A status bar that draws itself: each field is filled with the background
// colour, the picture scaled into it, and its text over that. Without a
// picture it draws nothing at all. Its owner places and sizes it.
class BasicStatusBar : public wxControl {
public:
    BasicStatusBar(wxWindow* parent, wxWindowID id, long style = 0);
    ~BasicStatusBar() override;

    void SetFieldsCount(int count);
    int GetFieldsCount() const;
    void SetStatusText(const wxString& text, int field = 0);
    wxString GetStatusText(int field = 0) const;
    bool GetFieldRect(int field, wxRect& rect) const;
    void SetMinHeight(int height);

    void SetBackgroundBitmap(const wxBitmap& bitmap);
    void DrawFields(wxDC& dc);

private:
    std::unique_ptr<wxBitmap> backgroundBitmap;
    std::vector<wxString> texts;
};
