#include "platform/FontColourDialog.h"

#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/fontpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// Scaled labels reach sizes far past the picker's usual ceiling of 100 points.
constexpr unsigned kLargestPointSize = 1000;

}  // namespace

FontColourDialog::FontColourDialog(wxWindow* parent, const wxFont& font, const wxColour& colour)
    : wxDialog(parent, wxID_ANY, "Font") {
    // The button names face, style and size in the dialog's own font: drawn in
    // the chosen font, a large size shows only the clipped top of the face name.
    fontPicker = new wxFontPickerCtrl(this, wxID_ANY, *wxNORMAL_FONT, wxDefaultPosition,
                                      wxDefaultSize, wxFNTP_FONTDESC_AS_LABEL);
    fontPicker->SetMaxPointSize(kLargestPointSize);
    underlineBox = new wxCheckBox(this, wxID_ANY, "&Underline");
    colourPicker = new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK);

    auto* grid = new wxFlexGridSizer(2, wxSize(8, 8));
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "&Font:"), wxSizerFlags().CentreVertical());
    grid->Add(fontPicker, wxSizerFlags().Expand());
    grid->AddSpacer(0);
    grid->Add(underlineBox);
    grid->Add(new wxStaticText(this, wxID_ANY, "&Colour:"), wxSizerFlags().CentreVertical());
    grid->Add(colourPicker);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, wxSizerFlags(1).Expand().Border(wxALL, 12));
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL),
             wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 12));
    SetSizerAndFit(top);

    SetChosenFont(font);
    SetChosenColour(colour);
}

wxFont FontColourDialog::GetChosenFont() const {
    wxFont font = fontPicker->GetSelectedFont();
    if (!font.IsOk()) {
        font = *wxNORMAL_FONT;
    }
    font.SetUnderlined(underlineBox->GetValue());
    return font;
}

wxColour FontColourDialog::GetChosenColour() const {
    return colourPicker->GetColour();
}

void FontColourDialog::SetChosenFont(const wxFont& font) {
    const wxFont& shown = font.IsOk() ? font : *wxNORMAL_FONT;
    fontPicker->SetSelectedFont(shown);
    underlineBox->SetValue(shown.GetUnderlined());
}

void FontColourDialog::SetChosenColour(const wxColour& colour) {
    colourPicker->SetColour(colour.IsOk() ? colour : *wxBLACK);
}
