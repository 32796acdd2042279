#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/font.h>

class wxCheckBox;
class wxColourPickerCtrl;
class wxFontPickerCtrl;

// The one dialog in which the user picks a text's face, size, style, weight,
// underline and colour together. The desktop's own font chooser offers neither
// underline nor colour, so this dialog puts a font picker, an underline box and
// a colour picker side by side. ShowModal returns wxID_OK or wxID_CANCEL; the
// caller reads the choice only after OK, so Cancel changes nothing.
class FontColourDialog : public wxDialog {
public:
    // An invalid font starts from the normal font, an invalid colour from black.
    FontColourDialog(wxWindow* parent, const wxFont& font, const wxColour& colour);

    // The picked font with the underline box's state.
    wxFont GetChosenFont() const;
    wxColour GetChosenColour() const;

    // Put a choice into the controls, as the user would make it.
    void SetChosenFont(const wxFont& font);
    void SetChosenColour(const wxColour& colour);

private:
    // Children of the dialog, which owns and destroys them.
    wxFontPickerCtrl* fontPicker = nullptr;
    wxCheckBox* underlineBox = nullptr;
    wxColourPickerCtrl* colourPicker = nullptr;
};
