#include "engine/LblForm.h"

#include <wx/image.h>
#include <wx/module.h>

#include <vector>

#include "engine/LabelTemplateCatalogue.h"
#include "engine/ResourceBitmapLoader.h"

wxIMPLEMENT_DYNAMIC_CLASS(LblForm, wxObject);

namespace {

std::unique_ptr<wxBitmap> CopyIfValid(const wxBitmap& bitmap) {
    return bitmap.IsOk() ? std::make_unique<wxBitmap>(bitmap) : nullptr;
}

// A form's pictures as decoded from the resources: every label opened or
// chosen needs them, and decoding costs more than the rest of a small label.
// The catalogue's forms only, found pictures only; GUI thread only.
struct DecodedForm {
    wxString name;
    wxBitmap mask;  // already one-bit
    wxBitmap region;
};

std::vector<DecodedForm>& DecodedForms() {
    static std::vector<DecodedForm> forms;
    return forms;
}

// Lets the cached pictures go while the toolkit is still there.
class DecodedFormsModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override { DecodedForms().clear(); }

private:
    wxDECLARE_DYNAMIC_CLASS(DecodedFormsModule);
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(DecodedFormsModule, wxModule);

LblForm::LblForm() : name("No Name") {}

LblForm::LblForm(const wxString& name, const wxSize& size, const wxBitmap& mask,
                 const wxBitmap& region)
    : name(name),
      width(size.x),
      height(size.y),
      mask(CopyIfValid(mask)),
      region(CopyIfValid(region)) {}

LblForm::LblForm(const LblForm& other)
    : wxObject(other),
      name(other.name),
      width(other.width),
      height(other.height),
      mask(other.mask ? std::make_unique<wxBitmap>(*other.mask) : nullptr),
      region(other.region ? std::make_unique<wxBitmap>(*other.region) : nullptr) {}

LblForm::~LblForm() = default;

std::unique_ptr<LblForm> LblForm::FromResources(const wxString& formName) {
    for (const DecodedForm& form : DecodedForms()) {
        if (form.name == formName) {
            return std::make_unique<LblForm>(formName, form.mask.GetSize(), form.mask, form.region);
        }
    }
    const wxBitmap maskPicture =
        LoadResourceBitmap(LabelTemplateCatalogue::GetMaskNameOfForm(formName));
    const wxBitmap regionPicture =
        LoadResourceBitmap(LabelTemplateCatalogue::GetRegionNameOfForm(formName));
    const wxSize size = maskPicture.IsOk() ? maskPicture.GetSize() : wxSize(0, 0);
    const wxBitmap mask = MakeOneBitMask(maskPicture);
    int type = 0;
    int templateNumber = 0;
    if (mask.IsOk() && regionPicture.IsOk() &&
        LabelTemplateCatalogue::ParseFormName(formName, &type, &templateNumber)) {
        DecodedForms().push_back({formName, mask, regionPicture});
    }
    return std::make_unique<LblForm>(formName, size, mask, regionPicture);
}

wxBitmap LblForm::MakeOneBitMask(const wxBitmap& picture) {
    if (!picture.IsOk()) {
        return wxBitmap();
    }
    const wxImage source = picture.ConvertToImage();
    const int w = source.GetWidth();
    const int h = source.GetHeight();
    const unsigned char* rgb = source.GetData();
    const bool masked = source.HasMask() || source.HasAlpha();
    // Black and white only: GTK keeps a "one-bit" bitmap's colours, and a mask
    // made from it treats only pure black as outside, so the rule is applied here.
    wxImage bw(w, h, /*clear=*/true);
    unsigned char* out = bw.GetData();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int i = (y * w + x) * 3;
            const bool white = rgb[i] == 255 && rgb[i + 1] == 255 && rgb[i + 2] == 255;
            if (white && !(masked && source.IsTransparent(x, y))) {
                out[i] = out[i + 1] = out[i + 2] = 255;
            }
        }
    }
    return wxBitmap(bw, 1);
}
