#include "workspace/GalleryPictureFile.h"

#include <wx/ffile.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/PictureFile.h"
#include "engine/PictureRecord.h"

namespace {

// Enough of PNG, GIF and BMP to reach the size, and of TIFF for its header.
constexpr size_t kHeaderBytes = 64;

using Bytes = std::vector<unsigned char>;

std::uint32_t Big16(const Bytes& b, size_t at) {
    return (b[at] << 8) | b[at + 1];
}
std::uint32_t Big32(const Bytes& b, size_t at) {
    return (Big16(b, at) << 16) | Big16(b, at + 2);
}
std::uint32_t Little16(const Bytes& b, size_t at) {
    return b[at] | (b[at + 1] << 8);
}
std::uint32_t Little32(const Bytes& b, size_t at) {
    return Little16(b, at) | (Little16(b, at + 2) << 16);
}

bool PngSize(const Bytes& b, long long* w, long long* h) {
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 24 || !std::equal(kSignature, kSignature + 8, b.begin()) || b[12] != 'I' ||
        b[13] != 'H' || b[14] != 'D' || b[15] != 'R') {
        return false;
    }
    *w = Big32(b, 16);
    *h = Big32(b, 20);
    return true;
}

bool GifSize(const Bytes& b, long long* w, long long* h) {
    if (b.size() < 10 || b[0] != 'G' || b[1] != 'I' || b[2] != 'F') {
        return false;
    }
    *w = Little16(b, 6);
    *h = Little16(b, 8);
    return true;
}

bool BmpSize(const Bytes& b, long long* w, long long* h) {
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') {
        return false;
    }
    if (Little32(b, 14) == 12) {  // the old OS/2 header has 16-bit sides
        *w = Little16(b, 18);
        *h = Little16(b, 20);
        return true;
    }
    // The height is negative for top-down pictures.
    *w = static_cast<std::int32_t>(Little32(b, 18));
    *h = static_cast<std::int32_t>(Little32(b, 22));
    *w = *w < 0 ? -*w : *w;
    *h = *h < 0 ? -*h : *h;
    return true;
}

// The frame header may follow long metadata blocks: the blocks are skipped
// by their lengths, never read whole.
bool JpegSize(wxFFile& file, long long* w, long long* h) {
    Bytes b(9);
    if (!file.Seek(0) || file.Read(b.data(), 2) != 2 || b[0] != 0xff || b[1] != 0xd8) {
        return false;
    }
    wxFileOffset at = 2;
    for (;;) {
        if (!file.Seek(at) || file.Read(b.data(), 4) != 4 || b[0] != 0xff) {
            return false;
        }
        const unsigned char marker = b[1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (file.Read(b.data() + 4, 5) != 5) {
                return false;
            }
            *h = Big16(b, 5);
            *w = Big16(b, 7);
            return true;
        }
        const std::uint32_t length = Big16(b, 2);
        if (length < 2) {
            return false;
        }
        at += 2 + length;
    }
}

// The first directory of a TIFF file may lie anywhere in it, often after the
// pixels: it is read where the header says.
bool TiffSize(wxFFile& file, const Bytes& b, long long* w, long long* h) {
    if (b.size() < 8) {
        return false;
    }
    const bool little = b[0] == 'I' && b[1] == 'I' && b[2] == 42 && b[3] == 0;
    const bool big = b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 42;
    if (!little && !big) {
        return false;
    }
    auto u16 = [little](const Bytes& d, size_t at) {
        return little ? Little16(d, at) : Big16(d, at);
    };
    auto u32 = [little](const Bytes& d, size_t at) {
        return little ? Little32(d, at) : Big32(d, at);
    };
    Bytes count(2);
    if (!file.Seek(u32(b, 4)) || file.Read(count.data(), 2) != 2) {
        return false;
    }
    Bytes entries(12 * static_cast<size_t>(u16(count, 0)));
    if (file.Read(entries.data(), entries.size()) != entries.size()) {
        return false;
    }
    bool haveWidth = false;
    bool haveHeight = false;
    for (size_t e = 0; e < entries.size(); e += 12) {
        const std::uint32_t tag = u16(entries, e);
        // SHORT (3) values sit in the first two bytes of the value field.
        const long long value =
            u16(entries, e + 2) == 3 ? u16(entries, e + 8) : u32(entries, e + 8);
        if (tag == 256) {
            *w = value;
            haveWidth = true;
        } else if (tag == 257) {
            *h = value;
            haveHeight = true;
        }
    }
    return haveWidth && haveHeight;
}

}  // namespace

wxString PictureTooLargeMessage() {
    return wxString::Format(
        "The picture is too large!\nA picture may be at most %d pixels wide and high and hold at "
        "most %lld million pixels.",
        kMaxPictureSide, kMaxPicturePixels / 1000000);
}

PictureFileVerdict CheckPictureFile(const wxString& path, wxSize* size) {
    const wxBitmapType type = GetPictureFileType(path);
    if (type == wxBITMAP_TYPE_INVALID) {
        return PictureFileVerdict::kUnknownType;
    }
    wxLogNull quiet;  // a file that cannot be opened is an answer here, not an error
    wxFFile file(path, "rb");
    if (!file.IsOpened()) {
        return PictureFileVerdict::kUnreadable;
    }
    Bytes bytes(kHeaderBytes);
    bytes.resize(file.Read(bytes.data(), bytes.size()));

    long long w = 0;
    long long h = 0;
    bool known = false;
    switch (type) {
        case wxBITMAP_TYPE_PNG:
            known = PngSize(bytes, &w, &h);
            break;
        case wxBITMAP_TYPE_GIF:
            known = GifSize(bytes, &w, &h);
            break;
        case wxBITMAP_TYPE_BMP:
            known = BmpSize(bytes, &w, &h);
            break;
        case wxBITMAP_TYPE_JPEG:
            known = JpegSize(file, &w, &h);
            break;
        case wxBITMAP_TYPE_TIF:
            known = TiffSize(file, bytes, &w, &h);
            break;
        default:
            break;
    }
    if (!known || w <= 0 || h <= 0) {
        return PictureFileVerdict::kUnreadable;
    }
    if (size) {
        *size = wxSize(static_cast<int>(std::min<long long>(w, INT32_MAX)),
                       static_cast<int>(std::min<long long>(h, INT32_MAX)));
    }
    if (w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels) {
        return PictureFileVerdict::kTooLarge;
    }
    return PictureFileVerdict::kAccepted;
}
