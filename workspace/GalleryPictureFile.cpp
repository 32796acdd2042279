#include "workspace/GalleryPictureFile.h"

#include <wx/ffile.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/PictureFile.h"

namespace {

// Enough of PNG, GIF and BMP to reach the size, and of TIFF for its header.
constexpr size_t kHeaderBytes = 64;

using Bytes = std::vector<unsigned char>;

std::uint32_t Big16(const unsigned char* b) {
    return (b[0] << 8) | b[1];
}
std::uint32_t Big32(const unsigned char* b) {
    return (Big16(b) << 16) | Big16(b + 2);
}
std::uint32_t Little16(const unsigned char* b) {
    return b[0] | (b[1] << 8);
}
std::uint32_t Little32(const unsigned char* b) {
    return Little16(b) | (Little16(b + 2) << 16);
}

// Reads a file front to back through a buffer, so a scan of many small
// fields costs one system call per buffer, not one per field.
class BufferedScan {
public:
    explicit BufferedScan(wxFFile& file) : file(file), buffer(kBufferBytes) {}

    bool Seek(wxFileOffset offset) {
        if (offset < 0) {
            return false;
        }
        if (offset >= bufferStart && offset <= bufferStart + static_cast<wxFileOffset>(filled)) {
            at = static_cast<size_t>(offset - bufferStart);
            return true;
        }
        if (!file.Seek(offset)) {
            return false;
        }
        bufferStart = offset;
        filled = 0;
        at = 0;
        return true;
    }
    bool Read(unsigned char* out, size_t count) {
        while (count > 0) {
            if (at == filled && !Refill()) {
                return false;
            }
            const size_t n = std::min(count, filled - at);
            std::copy(buffer.data() + at, buffer.data() + at + n, out);
            at += n;
            out += n;
            count -= n;
        }
        return true;
    }
    bool Skip(wxFileOffset count) { return Seek(Tell() + count); }
    wxFileOffset Tell() const { return bufferStart + static_cast<wxFileOffset>(at); }

private:
    static constexpr size_t kBufferBytes = 64 * 1024;

    bool Refill() {
        bufferStart += static_cast<wxFileOffset>(filled);
        if (!file.Seek(bufferStart)) {
            return false;
        }
        filled = file.Read(buffer.data(), buffer.size());
        at = 0;
        return filled > 0;
    }

    wxFFile& file;
    Bytes buffer;
    wxFileOffset bufferStart = 0;
    size_t filled = 0;
    size_t at = 0;
};

// What decoding the file costs: the size of the picture it gives, the
// largest side of anything the decoder allocates for, and the pixels it
// allocates for, weighted by how much more than an 8-bit RGB pixel each
// costs the decoder in memory and time.
struct DecodeCost {
    long long width = 0;
    long long height = 0;
    long long largestSide = 0;
    long long weightedPixels = 0;

    void Add(long long w, long long h, long long weight) {
        largestSide = std::max({largestSide, w, h});
        // A side past the limit is refused on its own; its product with the
        // other might not even fit the count.
        if (w <= kMaxPictureSide && h <= kMaxPictureSide) {
            weightedPixels += w * h * weight;
        }
    }
};

bool PngCost(const Bytes& b, DecodeCost* cost) {
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 29 || !std::equal(kSignature, kSignature + 8, b.begin()) || b[12] != 'I' ||
        b[13] != 'H' || b[14] != 'D' || b[15] != 'R') {
        return false;
    }
    cost->width = Big32(&b[16]);
    cost->height = Big32(&b[20]);
    // 16-bit samples are decoded at 16 bits and narrowed afterwards, an
    // interlaced picture is passed over seven times, and an alpha channel
    // (grey or colour with alpha) is carried through the decode and turned
    // into a mask after it: measured at five times the cost of colour alone.
    const bool alpha = b[25] == 4 || b[25] == 6;
    const long long weight = (b[24] == 16 ? 2 : 1) * (b[28] != 0 ? 2 : 1) * (alpha ? 5 : 1);
    cost->Add(cost->width, cost->height, weight);
    return true;
}

// Skips a chain of GIF data sub-blocks (a length byte, then that many bytes,
// ending with a zero length).
bool SkipGifSubBlocks(BufferedScan& scan) {
    for (;;) {
        unsigned char length = 0;
        if (!scan.Read(&length, 1)) {
            return false;
        }
        if (length == 0) {
            return true;
        }
        if (!scan.Skip(length)) {
            return false;
        }
    }
}

// The decoder reads every frame of an animation into memory, each at its own
// size, whatever the logical screen says: each frame is counted.
bool GifCost(BufferedScan& scan, DecodeCost* cost) {
    unsigned char head[13];
    if (!scan.Seek(0) || !scan.Read(head, sizeof head) || head[0] != 'G' || head[1] != 'I' ||
        head[2] != 'F') {
        return false;
    }
    if ((head[10] & 0x80) != 0 && !scan.Skip(3 * (2 << (head[10] & 7)))) {
        return false;
    }
    bool frames = false;
    for (;;) {
        unsigned char kind = 0;
        if (!scan.Read(&kind, 1)) {
            return frames;  // a file cut short keeps the frames before the cut
        }
        if (kind == 0x2c) {
            unsigned char frame[9];
            if (!scan.Read(frame, sizeof frame)) {
                return frames;
            }
            const long long w = Little16(frame + 4);
            const long long h = Little16(frame + 6);
            if (!frames) {
                cost->width = w;
                cost->height = h;
            }
            cost->Add(w, h, 1);
            frames = true;
            if ((frame[8] & 0x80) != 0 && !scan.Skip(3 * (2 << (frame[8] & 7)))) {
                return frames;
            }
            if (!scan.Skip(1) || !SkipGifSubBlocks(scan)) {
                return frames;
            }
        } else if (kind == 0x21) {
            if (!scan.Skip(1) || !SkipGifSubBlocks(scan)) {
                return frames;
            }
        } else {
            return frames;  // the trailer, or anything the decoder stops at
        }
    }
}

bool BmpCost(const Bytes& b, DecodeCost* cost) {
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') {
        return false;
    }
    if (Little32(&b[14]) == 12) {  // the old OS/2 header has 16-bit sides
        cost->width = Little16(&b[18]);
        cost->height = Little16(&b[20]);
    } else {
        // The height is negative for top-down pictures.
        cost->width = std::llabs(static_cast<std::int32_t>(Little32(&b[18])));
        cost->height = std::llabs(static_cast<std::int32_t>(Little32(&b[22])));
    }
    // 32 bits a pixel carry alpha, which costs as a PNG's does.
    cost->Add(cost->width, cost->height, Little16(&b[28]) == 32 ? 5 : 1);
    return true;
}

// The frame header may follow long metadata blocks: the blocks are skipped
// by their lengths, never read whole.
bool JpegCost(BufferedScan& scan, DecodeCost* cost) {
    unsigned char b[9];
    if (!scan.Seek(0) || !scan.Read(b, 2) || b[0] != 0xff || b[1] != 0xd8) {
        return false;
    }
    for (;;) {
        if (!scan.Read(b, 2) || b[0] != 0xff) {
            return false;
        }
        unsigned char marker = b[1];
        while (marker == 0xff) {  // fill bytes
            if (!scan.Read(&marker, 1)) {
                return false;
            }
        }
        if (!scan.Read(b + 2, 2)) {
            return false;
        }
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (!scan.Read(b + 4, 5)) {
                return false;
            }
            cost->height = Big16(b + 5);
            cost->width = Big16(b + 7);
            // A progressive picture keeps every coefficient until its last
            // scan: two bytes per sample, three samples a pixel.
            const bool progressive =
                marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
            cost->Add(cost->width, cost->height, progressive ? 3 : 1);
            return true;
        }
        const std::uint32_t length = Big16(b + 2);
        if (length < 2 || !scan.Skip(length - 2)) {
            return false;
        }
    }
}

// The decoder reads the first directory, yet every directory's size is
// checked: a picture that holds one too large for the label is refused.
bool TiffCost(BufferedScan& scan, const Bytes& b, DecodeCost* cost) {
    if (b.size() < 8) {
        return false;
    }
    const bool little = b[0] == 'I' && b[1] == 'I' && b[2] == 42 && b[3] == 0;
    const bool big = b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 42;
    if (!little && !big) {
        return false;
    }
    auto u16 = [little](const unsigned char* d) { return little ? Little16(d) : Big16(d); };
    auto u32 = [little](const unsigned char* d) { return little ? Little32(d) : Big32(d); };
    // A chain that loops, or runs on longer than any real file's, is damage.
    constexpr int kMaxDirectories = 1000;
    std::vector<std::uint32_t> seen;
    std::uint32_t next = u32(&b[4]);
    for (int d = 0; next != 0 && d < kMaxDirectories; ++d) {
        if (std::find(seen.begin(), seen.end(), next) != seen.end()) {
            break;
        }
        seen.push_back(next);
        unsigned char count[2];
        if (!scan.Seek(next) || !scan.Read(count, 2)) {
            return d > 0;
        }
        long long w = -1;
        long long h = -1;
        unsigned char entry[12];
        for (std::uint32_t e = 0; e < u16(count); ++e) {
            if (!scan.Read(entry, sizeof entry)) {
                return d > 0;
            }
            const std::uint32_t tag = u16(entry);
            // SHORT (3) values sit in the first two bytes of the value field.
            const long long value = u16(entry + 2) == 3 ? u16(entry + 8) : u32(entry + 8);
            if (tag == 256) {
                w = value;
            } else if (tag == 257) {
                h = value;
            }
        }
        unsigned char link[4];
        next = scan.Read(link, 4) ? u32(link) : 0;
        if (d == 0) {
            if (w < 0 || h < 0) {
                return false;
            }
            cost->width = w;
            cost->height = h;
            // The decoder reads through a 4-byte raster and converts each
            // pixel again: measured at three times a PNG's cost.
            cost->Add(w, h, 3);
        } else {
            cost->largestSide = std::max({cost->largestSide, w, h});
        }
    }
    return !seen.empty();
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

    BufferedScan scan(file);
    DecodeCost cost;
    bool known = false;
    switch (type) {
        case wxBITMAP_TYPE_PNG:
            known = PngCost(bytes, &cost);
            break;
        case wxBITMAP_TYPE_GIF:
            known = GifCost(scan, &cost);
            break;
        case wxBITMAP_TYPE_BMP:
            known = BmpCost(bytes, &cost);
            break;
        case wxBITMAP_TYPE_JPEG:
            known = JpegCost(scan, &cost);
            break;
        case wxBITMAP_TYPE_TIF:
            known = TiffCost(scan, bytes, &cost);
            break;
        default:
            break;
    }
    if (!known || cost.width <= 0 || cost.height <= 0) {
        return PictureFileVerdict::kUnreadable;
    }
    if (size) {
        *size = wxSize(static_cast<int>(std::min<long long>(cost.width, INT32_MAX)),
                       static_cast<int>(std::min<long long>(cost.height, INT32_MAX)));
    }
    if (cost.largestSide > kMaxPictureSide || cost.weightedPixels > kMaxPicturePixels) {
        return PictureFileVerdict::kTooLarge;
    }
    return PictureFileVerdict::kAccepted;
}
