#include "engine/PictureFile.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/ResourceBitmapLoader.h"
#include "platform/ErrorBox.h"
#include "platform/PictureStore.h"
#include "platform/UserPictureFile.h"

namespace {

struct FileType {
    const char* extension;
    wxBitmapType type;
};

constexpr FileType kFileTypes[] = {
    {"bmp", wxBITMAP_TYPE_BMP},  {"gif", wxBITMAP_TYPE_GIF},   {"png", wxBITMAP_TYPE_PNG},
    {"jpg", wxBITMAP_TYPE_JPEG}, {"jpeg", wxBITMAP_TYPE_JPEG}, {"tif", wxBITMAP_TYPE_TIF},
    {"tiff", wxBITMAP_TYPE_TIF},
};

}  // namespace

wxBitmapType GetPictureFileType(const wxString& path) {
    const wxString extension = path.AfterLast('.').Lower();
    for (const FileType& f : kFileTypes) {
        if (extension == f.extension) {
            return f.type;
        }
    }
    return wxBITMAP_TYPE_INVALID;
}

std::unique_ptr<wxBitmap> LoadPicture(const wxString& name, int sourceKind) {
    wxBitmap picture;
    if (sourceKind == kPictureFromFile) {
        const wxBitmapType type = GetPictureFileType(name);
        if (type == wxBITMAP_TYPE_INVALID) {
            platform::ShowErrorBox("File Error",
                                   "Invalid Graphic File Format!\nCould not load image file!");
            return nullptr;
        }
        return ReadUserPictureFile(name, nullptr);
    } else if (sourceKind == kPictureFromResource) {
        picture = LoadResourceBitmap(name);
    } else {
        platform::ShowErrorBox("File Error", "Invalid Image Type!\nCould not load image!");
        return nullptr;
    }
    if (!picture.IsOk()) {
        return nullptr;
    }
    return std::make_unique<wxBitmap>(WithAlphaAsMask(picture));
}

namespace {

// The bitmap a picture object keeps of a decoded picture: its colours in the
// bitmap's own store, its alpha as a mask in the mask's, one pass over the
// pixels within what is left of the budget. Invalid and `refusal` set when
// the budget runs out or the stores cannot be made.
wxBitmap PictureOfDecoded(const wxImage& image, platform::UserPictureBudget& budget,
                          platform::UserPictureRefusal* refusal) {
    const int width = image.GetWidth();
    const unsigned char* next = image.GetData();
    bool tooSlow = false;
    wxBitmap picture =
        platform::ReadOpaquePicture(width, image.GetHeight(), [&](unsigned char* rgb, int count) {
            const std::size_t bytes = static_cast<std::size_t>(width) * 3 * count;
            std::memcpy(rgb, next, bytes);
            next += bytes;
            tooSlow = budget.SpentAfter(static_cast<std::uint64_t>(width) * count);
            return !tooSlow;
        });
    if (picture.IsOk() && image.HasAlpha() &&
        !platform::SetMaskFromAlpha(picture, image.GetAlpha())) {
        picture = wxBitmap();
    }
    tooSlow = tooSlow || budget.Spent();
    if (!picture.IsOk() || tooSlow) {
        *refusal = tooSlow ? platform::UserPictureRefusal::kTooSlow
                           : platform::UserPictureRefusal::kTooLarge;
        return wxBitmap();
    }
    return picture;
}

}  // namespace

std::unique_ptr<wxBitmap> ReadUserPictureFile(const wxString& path, wxString* refusal) {
    const wxBitmapType type = GetPictureFileType(path);
    platform::UserPicture decoded;
    decoded.refusal = platform::UserPictureRefusal::kUnreadable;
    // One budget from the file to the picture ready to place: a picture is
    // on the label within it or refused.
    platform::UserPictureBudget budget;
    if (type != wxBITMAP_TYPE_INVALID) {
        decoded = platform::DecodeUserPictureFile(path, type, budget);
    }
    if (decoded.image.IsOk()) {
        const wxBitmap picture = PictureOfDecoded(decoded.image, budget, &decoded.refusal);
        decoded.image = wxImage();
        if (picture.IsOk()) {
            return std::make_unique<wxBitmap>(picture);
        }
    }
    if (refusal) {
        *refusal = platform::UserPictureRefusalMessage(decoded);
    }
    return nullptr;
}

wxBitmap WithAlphaAsMask(const wxBitmap& picture) {
    if (!picture.IsOk() || !picture.HasAlpha()) {
        return picture;
    }
    const wxImage image = picture.ConvertToImage();
    return MakeMaskedBitmap(image, OpacityOf(image));
}

wxBitmap MakeMaskedBitmap(const wxImage& colours, const wxImage& opacity) {
    if (!colours.IsOk() || !opacity.IsOk() || opacity.GetSize() != colours.GetSize()) {
        return wxBitmap();
    }
    // The bitmap copies the pixels it is made from: the colours' own serve,
    // without their alpha. A fresh copy of a camera photograph costs more in
    // page faults than the copying.
    const wxImage rgb(colours.GetWidth(), colours.GetHeight(), colours.GetData(),
                      /*static_data=*/true);
    wxBitmap bitmap(rgb);
    // A mask from a one-bit bitmap is transparent exactly where the bitmap is
    // black: only white is opaque. An opacity of black and white only (as
    // OpacityOf makes) is that already.
    const unsigned char* in = opacity.GetData();
    const long n = static_cast<long>(opacity.GetWidth()) * opacity.GetHeight() * 3;
    bool blackAndWhite = true;
    for (long i = 0; i < n && blackAndWhite; i += 3) {
        blackAndWhite = in[i] == in[i + 1] && in[i] == in[i + 2] && (in[i] == 0 || in[i] == 255);
    }
    if (blackAndWhite) {
        bitmap.SetMask(new wxMask(wxBitmap(opacity, 1)));
        return bitmap;
    }
    wxImage bw(opacity.GetWidth(), opacity.GetHeight(), /*clear=*/true);
    unsigned char* out = bw.GetData();
    for (long i = 0; i < n; i += 3) {
        if (in[i] == 255 && in[i + 1] == 255 && in[i + 2] == 255) {
            out[i] = out[i + 1] = out[i + 2] = 255;
        }
    }
    bitmap.SetMask(new wxMask(wxBitmap(bw, 1)));
    return bitmap;
}

wxImage OpacityOf(const wxImage& image) {
    return OpacityOf(image, image.GetSize());
}

wxImage OpacityOf(const wxImage& image, const wxSize& size) {
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    if (!image.IsOk() || size.x <= 0 || size.y <= 0) {
        return wxImage();
    }
    wxImage opacity(size.x, size.y, /*clear=*/false);
    unsigned char* out = opacity.GetData();
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    const bool keyed = image.HasMask();
    const unsigned char mr = image.GetMaskRed();
    const unsigned char mg = image.GetMaskGreen();
    const unsigned char mb = image.GetMaskBlue();
    // Source column of each target column: the pixel under its centre.
    std::vector<long> column(size.x);
    for (int x = 0; x < size.x; ++x) {
        column[x] = (2L * x + 1) * w / (2L * size.x);
    }
    for (int y = 0; y < size.y; ++y) {
        const long row = (2L * y + 1) * h / (2L * size.y) * w;
        for (int x = 0; x < size.x; ++x) {
            const long p = row + column[x];
            const unsigned char* c = rgb + 3 * p;
            // The same rule as wxImage::IsTransparent, without a call per pixel.
            const bool transparent = (alpha && alpha[p] < wxIMAGE_ALPHA_THRESHOLD) ||
                                     (keyed && c[0] == mr && c[1] == mg && c[2] == mb);
            const unsigned char v = transparent ? 0 : 255;
            *out++ = v;
            *out++ = v;
            *out++ = v;
        }
    }
    return opacity;
}
