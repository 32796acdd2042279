#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>

// The shape of a label: its form name, its size in pixels, a one-bit mask
// (white on the label area, black outside and on the centre hole) and the
// region picture the canvas draws over the label as its shape overlay.
// Bitmap copies share reference-counted pixels, so copying a form is cheap.
class LblForm : public wxObject {
public:
    // "No Name", 0 x 0, no pictures.
    LblForm();
    // Keeps a copy of each picture that is valid; an invalid one leaves the form
    // without it. The size is taken as given.
    LblForm(const wxString& name, const wxSize& size, const wxBitmap& mask, const wxBitmap& region);
    LblForm(const LblForm& other);
    LblForm& operator=(const LblForm&) = delete;
    ~LblForm() override;

    // The form of a template from the embedded pictures: the mask picture made
    // one-bit by MakeOneBitMask, the size of the mask, and the region picture.
    // A missing mask gives a 0 x 0 form without mask; a missing region, no region.
    static std::unique_ptr<LblForm> FromResources(const wxString& formName);

    // A one-bit copy of a mask picture by one fixed rule: exactly white opaque
    // pixels are the label area (white), everything else is outside (black).
    // An invalid picture gives an invalid bitmap.
    static wxBitmap MakeOneBitMask(const wxBitmap& picture);

    const wxString& GetName() const { return name; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    wxSize GetSize() const { return wxSize(width, height); }
    // Null when the form has none.
    const wxBitmap* GetMask() const { return mask.get(); }
    const wxBitmap* GetRegion() const { return region.get(); }

private:
    wxString name;
    int width = 0;
    int height = 0;
    std::unique_ptr<wxBitmap> mask;
    std::unique_ptr<wxBitmap> region;

    wxDECLARE_DYNAMIC_CLASS(LblForm);
};
