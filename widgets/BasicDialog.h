#pragma once

#include <wx/dialog.h>

#include "widgets/Skinned.h"

extern template class Skinned<wxDialog>;

// A dialog with the skinned background of BasicWindow that lays itself out
// when resized. Subclasses set the picture and the stretch flag themselves.
class BasicDialog : public Skinned<wxDialog> {
public:
    BasicDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE)
        : Skinned(parent, id, title, pos, size, style, "dialog") {}

    // Lays the children out, then lets the skin follow the new size.
    void OnSize(wxSizeEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
