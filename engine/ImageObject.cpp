#include "engine/ImageObject.h"

#include <wx/image.h>

#include <algorithm>
#include <utility>

#include "engine/EditorGlobals.h"
#include "engine/PictureFile.h"
#include "engine/PictureRecord.h"
#include "engine/SafeConversion.h"
#include "platform/DrawingSurface.h"
#include "platform/PictureStore.h"
#include "platform/PixelResample.h"

namespace {

// Colours are area-averaged (over every pixel, transparent ones too); the mask
// is scaled nearest-neighbour so it stays exactly opaque or transparent and the
// preview keeps the picture's holes.
wxBitmap MakePreview(const wxBitmap& full, const wxSize& size) {
    // A picture without alpha is averaged straight from the store it is
    // drawn from, and its mask read from the mask's: a pass over the full
    // picture, no copy of it.
    const wxImage shrunk = platform::ShrinkOpaquePicture(full, size);
    if (shrunk.IsOk() && !full.GetMask()) {
        return wxBitmap(shrunk);
    }
    const wxImage shrunkMask = shrunk.IsOk() ? platform::ShrinkMask(full, size) : wxImage();
    if (shrunkMask.IsOk()) {
        return MakeMaskedBitmap(shrunk, shrunkMask);
    }
    const wxImage image = platform::ImageOfPicture(full);
    const bool transparent = image.HasMask() || image.HasAlpha();
    const wxImage opacity = transparent ? OpacityOf(image, size) : wxImage();
    // The program's own averaging: several times faster than wxImage::Scale's
    // box filter, which dominated opening a label with a few photographs.
    wxImage colours(size.x, size.y, /*clear=*/false);
    platform::ResamplePixels(image.GetData(), image.GetWidth(), image.GetHeight(),
                             image.GetWidth() * 3, colours.GetData(), size.x, size.y, size.x * 3,
                             3);
    return transparent ? MakeMaskedBitmap(colours, opacity) : wxBitmap(colours);
}

std::unique_ptr<wxBitmap> CopyOf(const std::unique_ptr<wxBitmap>& bitmap) {
    return bitmap ? std::make_unique<wxBitmap>(*bitmap) : nullptr;
}

}  // namespace

ImageObject::ImageObject() = default;

ImageObject::ImageObject(const wxString& name, wxWindow* parent, int id, const wxPoint& position,
                         const wxSize& size, int sourceKind)
    : ImageObject(LoadPicture(name, sourceKind), parent, id, position, size) {}

ImageObject::ImageObject(std::unique_ptr<wxBitmap> picture, wxWindow* parent, int id,
                         const wxPoint& position, const wxSize& size)
    : LabelObject(parent, id, position, size),
      frontBitmap(std::move(picture)),
      frontIsFullPicture(frontBitmap != nullptr) {
    BuildPreview(true);
    redrawNeeded = true;
}

ImageObject::ImageObject(const wxBitmap& bitmap) {
    if (!bitmap.IsOk()) {
        return;
    }
    frontBitmap = std::make_unique<wxBitmap>(WithAlphaAsMask(bitmap));
    frontIsFullPicture = true;
    width = bitmap.GetWidth();
    height = bitmap.GetHeight();
    centreX = width / 2;
    centreY = height / 2;
}

ImageObject::ImageObject(const ImageObject& other)
    : LabelObject(other),
      frontBitmap(CopyOf(other.frontBitmap)),
      backBitmap(CopyOf(other.backBitmap)),
      frontIsFullPicture(other.frontIsFullPicture) {}

ImageObject::~ImageObject() = default;

wxSize ImageObject::PreviewSize(const wxSize& picture) {
    const long long w = picture.x;
    const long long h = picture.y;
    if (w <= 0 || h <= 0) {
        return wxSize(1, 1);
    }
    // A sliver (1000 x 3) would truncate to nothing: keep one pixel.
    if (w > h) {
        return wxSize(kPreviewSide, static_cast<int>(std::max(1LL, h * kPreviewSide / w)));
    }
    return wxSize(static_cast<int>(std::max(1LL, w * kPreviewSide / h)), kPreviewSide);
}

void ImageObject::SwapBitmaps() {
    std::swap(frontBitmap, backBitmap);
    frontIsFullPicture = !frontIsFullPicture;
}

void ImageObject::BuildPreview(bool fitBox) {
    // Work from the full picture even when a preview is in front, so building
    // again never throws the full picture away.
    if (backBitmap && !frontIsFullPicture) {
        SwapBitmaps();
    }
    if (!frontBitmap || !frontBitmap->IsOk()) {
        return;
    }
    backBitmap.reset();
    frontIsFullPicture = true;
    const wxSize full = frontBitmap->GetSize();
    if (full.x > kPreviewSide || full.y > kPreviewSide) {
        backBitmap = std::move(frontBitmap);
        frontBitmap = std::make_unique<wxBitmap>(MakePreview(*backBitmap, PreviewSize(full)));
        frontIsFullPicture = false;
    }
    if (fitBox) {
        // The top-left corner stays put, in whole pixels.
        const long long left = static_cast<long long>(TruncateToInt(centreX)) - width / 2;
        const long long top = static_cast<long long>(TruncateToInt(centreY)) - height / 2;
        width = frontBitmap->GetWidth();
        height = frontBitmap->GetHeight();
        centreX = static_cast<double>(left + width / 2);
        centreY = static_cast<double>(top + height / 2);
    }
}

void ImageObject::SetFrontBitmap(const wxBitmap& bitmap) {
    frontBitmap = bitmap.IsOk() ? std::make_unique<wxBitmap>(bitmap) : nullptr;
    backBitmap.reset();
    frontIsFullPicture = true;
}

bool ImageObject::HasPicture() const {
    return frontBitmap && frontBitmap->IsOk();
}

const wxBitmap* ImageObject::GetFullPicture() const {
    return frontIsFullPicture ? frontBitmap.get() : backBitmap.get();
}

const wxBitmap* ImageObject::GetPreview() const {
    if (!backBitmap) {
        return nullptr;
    }
    return frontIsFullPicture ? backBitmap.get() : frontBitmap.get();
}

void ImageObject::Draw(bool highQuality) {
    if (backBitmap) {
        const bool wantFull = highQuality || width > kFullPictureBox || height > kFullPictureBox;
        if (wantFull != frontIsFullPicture) {
            SwapBitmaps();
        }
    }
    if (HasPicture()) {
        DrawPictureOverBox(*frontBitmap);
    }
}

LabelObject* ImageObject::Clone() const {
    return new ImageObject(*this);
}

bool ImageObject::Save(LabelFileWriter& out) {
    return SaveBase(out) && PictureRecord::Write(out, GetFullPicture());
}

bool ImageObject::Load(LabelFileReader& in) {
    std::unique_ptr<wxBitmap> picture;
    if (!LoadBase(in) || !PictureRecord::Read(in, &picture)) {
        return false;
    }
    frontBitmap = std::move(picture);
    backBitmap.reset();
    frontIsFullPicture = frontBitmap != nullptr;
    BuildPreview(false);
    return true;
}
