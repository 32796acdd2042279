#pragma once

#include <wx/generic/stattextg.h>

// A static text drawn with one DrawText at its top left corner, over its
// parent's skin. With the background mode wxTRANSPARENT the skin shows behind
// its letters; with wxSOLID (the default) the background colour does.
class BasicStaticText : public wxGenericStaticText {
public:
    BasicStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = 0);
    ~BasicStaticText() override;

    // The parent's skin under the control, then the label.
    void DrawLabel(wxDC& dc);

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    int backgroundMode = wxSOLID;
};
