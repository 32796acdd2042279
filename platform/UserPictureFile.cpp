#include "platform/UserPictureFile.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <png.h>
#include <tiffio.h>
#include <time.h>

#include <algorithm>
#include <csetjmp>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/PictureRowReducer.h"

// libjpeg's header needs FILE and size_t declared before it.
#include <jpeglib.h>
// After jpeglib.h: the message codes.
#include <jerror.h>

namespace platform {

namespace {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Sizes a file claims are up to 2^32 a side: their products saturate rather
// than wrap round to a small number that fits the budget.
std::uint64_t Times(std::uint64_t a, std::uint64_t b) {
    std::uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? UINT64_MAX : product;
}

std::uint64_t Plus(std::uint64_t a, std::uint64_t b) {
    std::uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? UINT64_MAX : sum;
}

// The size a picture of w x h takes at most kMaxUserPictureSide a side,
// aspect kept; itself when it fits.
wxSize FittedSize(int w, int h) {
    const int longest = std::max(w, h);
    if (longest <= kMaxUserPictureSide) {
        return wxSize(w, h);
    }
    const double scale = static_cast<double>(kMaxUserPictureSide) / longest;
    return wxSize(std::max(1, static_cast<int>(w * scale + 0.5)),
                  std::max(1, static_cast<int>(h * scale + 0.5)));
}

// Every decoder but libjpeg's goes through each pixel of the file at its
// full size: past a gigabyte of them at four bytes a pixel (16384 x 16384)
// that is seconds of work, so such a picture is refused at its header, not
// after the processor budget has been spent on it.
constexpr std::uint64_t kMaxFullSizePixels = kUserPictureMemoryBudget / 4;

// Whether a picture of w x h may be decoded by a decoder that holds
// `working` bytes of its own beside the reduced picture.
UserPictureRefusal Admit(std::uint64_t w, std::uint64_t h, std::uint64_t working,
                         bool fullSizePixels = true) {
    if (w == 0 || h == 0) {
        return UserPictureRefusal::kUnreadable;
    }
    if (w > INT32_MAX || h > INT32_MAX || (fullSizePixels && Times(w, h) > kMaxFullSizePixels)) {
        return UserPictureRefusal::kTooLarge;
    }
    const wxSize source(static_cast<int>(w), static_cast<int>(h));
    const std::uint64_t bytes =
        Plus(PictureRowReducer::BytesFor(source, FittedSize(source.x, source.y)), working);
    return bytes <= kUserPictureMemoryBudget ? UserPictureRefusal::kNone
                                             : UserPictureRefusal::kTooLarge;
}

UserPicture Refused(UserPictureRefusal refusal, wxSize fileSize) {
    UserPicture refused;
    refused.refusal = refusal;
    refused.fileSize = fileSize;
    return refused;
}

UserPicture Decoded(PictureRowReducer& reducer, wxSize fileSize) {
    UserPicture result;
    result.fileSize = fileSize;
    result.image = reducer.Finish();
    result.refusal =
        result.image.IsOk() ? UserPictureRefusal::kNone : UserPictureRefusal::kUnreadable;
    return result;
}

// --- JPEG, straight through libjpeg ---------------------------------------

// A real encoder writes a few dozen scans at most (one per component and band
// of coefficients, refined a few times); each scan costs a pass over the whole
// picture, so a file with thousands is made to keep the decoder busy.
constexpr int kMaxJpegScans = 256;

struct JpegDecode {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    UserPictureRefusal refusal = UserPictureRefusal::kUnreadable;
    UserPictureBudget* budget = nullptr;
    // Kept here, not on the stack, so that a jump back finds them intact.
    wxSize fileSize;
    PictureRowReducer reducer;
    std::vector<unsigned char> row;
    std::vector<unsigned char> rgb;
};

JpegDecode& DecodeOf(j_common_ptr info) {
    return *static_cast<JpegDecode*>(info->client_data);
}

[[noreturn]] void JpegFailed(j_common_ptr info) {
    JpegDecode& decode = DecodeOf(info);
    const int code = info->err->msg_code;
    // Past the memory budget libjpeg asks for a backing store it does not have.
    decode.refusal = code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY
                         ? UserPictureRefusal::kTooLarge
                         : UserPictureRefusal::kUnreadable;
    std::longjmp(decode.jump, 1);
}

// A file whose data ends before its picture does is damaged: libjpeg would
// fill the rest with grey. Other warnings (stray bytes before a marker, odd
// markers) leave a picture to show.
void JpegWarned(j_common_ptr info, int level) {
    const int code = info->err->msg_code;
    if (level == -1 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) {
        DecodeOf(info).refusal = UserPictureRefusal::kUnreadable;
        std::longjmp(DecodeOf(info).jump, 1);
    }
}

[[noreturn]] void JpegTooSlow(JpegDecode& decode) {
    decode.refusal = UserPictureRefusal::kTooSlow;
    std::longjmp(decode.jump, 1);
}

void JpegProgress(j_common_ptr info) {
    JpegDecode& decode = DecodeOf(info);
    const auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->input_scan_number > kMaxJpegScans || decode.budget->Spent()) {
        JpegTooSlow(decode);
    }
}

// The smallest reduction libjpeg can make while decoding (in eighths) that
// brings both sides within the limit; an eighth when none does.
int JpegScaleEighths(int w, int h) {
    for (int eighths = 8; eighths > 1; --eighths) {
        const long long sw = (static_cast<long long>(w) * eighths + 7) / 8;
        const long long sh = (static_cast<long long>(h) * eighths + 7) / 8;
        if (std::max(sw, sh) <= kMaxUserPictureSide) {
            return eighths;
        }
    }
    return 1;
}

// A CMYK row as RGB. Adobe's encoders (and whoever copies them, saying so
// with Adobe's marker) store the inks inverted, 255 for no ink; the others
// store the ink itself.
void CmykToRgb(const unsigned char* cmyk, unsigned char* rgb, int w, bool inverted) {
    for (int x = 0; x < w; ++x, cmyk += 4, rgb += 3) {
        const int k = inverted ? cmyk[3] : 255 - cmyk[3];
        for (int c = 0; c < 3; ++c) {
            const int ink = inverted ? cmyk[c] : 255 - cmyk[c];
            rgb[c] = static_cast<unsigned char>(ink * k / 255);
        }
    }
}

UserPicture DecodeJpeg(std::FILE* file, UserPictureBudget& budget) {
    auto decode = std::make_unique<JpegDecode>();
    decode->budget = &budget;
    decode->info.err = jpeg_std_error(&decode->errors);
    decode->errors.error_exit = JpegFailed;
    decode->errors.emit_message = JpegWarned;
    decode->progress.progress_monitor = JpegProgress;
    decode->info.client_data = decode.get();
    if (setjmp(decode->jump) != 0) {
        jpeg_destroy_decompress(&decode->info);
        return Refused(decode->refusal, decode->fileSize);
    }
    jpeg_create_decompress(&decode->info);
    jpeg_decompress_struct& info = decode->info;
    info.progress = &decode->progress;
    info.mem->max_memory_to_use = static_cast<long>(kUserPictureMemoryBudget);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    decode->fileSize =
        wxSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    info.scale_num =
        static_cast<unsigned>(JpegScaleEighths(decode->fileSize.x, decode->fileSize.y));
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    const int w = static_cast<int>(info.output_width);
    const int h = static_cast<int>(info.output_height);
    const std::uint64_t rowBytes = Times(w, info.output_components);
    // libjpeg counts its own memory against max_memory_to_use, and its
    // reduction by eighths costs a fraction of the full picture's work.
    decode->refusal = Admit(w, h, Times(rowBytes, 2), /*fullSizePixels=*/false);
    if (decode->refusal != UserPictureRefusal::kNone ||
        !decode->reducer.Start(wxSize(w, h), FittedSize(w, h), /*alpha=*/false)) {
        decode->refusal = UserPictureRefusal::kTooLarge;
        std::longjmp(decode->jump, 1);
    }
    decode->refusal = UserPictureRefusal::kUnreadable;
    decode->row.resize(rowBytes);
    if (cmyk) {
        decode->rgb.resize(static_cast<std::size_t>(w) * 3);
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {decode->row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        if (cmyk) {
            CmykToRgb(decode->row.data(), decode->rgb.data(), w, info.saw_Adobe_marker);
        }
        decode->reducer.AddRow(cmyk ? decode->rgb.data() : decode->row.data(), 3);
        if (decode->budget->SpentAfter(static_cast<std::uint64_t>(w))) {
            JpegTooSlow(*decode);
        }
    }
    // What follows the last row (further scans, trailing data) is not read.
    jpeg_destroy_decompress(&info);
    return Decoded(decode->reducer, decode->fileSize);
}

// --- PNG, straight through libpng -------------------------------------------

// libpng's progressive reader: the file goes in piece by piece and the rows
// come out as they are inflated, so the decode stops once the last row is
// out, whatever data follows it, and the clock is looked at between pieces
// and rows.
struct PngDecode {
    png_structp png = nullptr;
    png_infop info = nullptr;
    UserPictureRefusal refusal = UserPictureRefusal::kUnreadable;
    UserPictureBudget* budget = nullptr;
    wxSize fileSize;
    int channels = 3;
    bool started = false;
    bool interlaced = false;
    bool ended = false;
    std::uint64_t rowBytes = 0;
    PictureRowReducer reducer;
    // The even rows where it is interlaced. The first six passes fill in
    // more of each even row, and only those; the last pass holds the odd
    // rows whole, so an odd row goes to the reducer as it comes, after the
    // even row above it, which no pass changes any more.
    std::vector<unsigned char> evenRows;
    int nextRow = 0;  // the next row the reducer takes
    // Here, not on the stack, where a jump back from libpng would leave it.
    std::vector<unsigned char> chunk = std::vector<unsigned char>(64 * 1024);
};

PngDecode& DecodeOf(png_structp png) {
    return *static_cast<PngDecode*>(png_get_progressive_ptr(png));
}

[[noreturn]] void PngFailed(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void PngWarned(png_structp, png_const_charp) {}

void PngInfo(png_structp png, png_infop info) {
    PngDecode& decode = DecodeOf(png);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    decode.fileSize = wxSize(static_cast<int>(std::min<png_uint_32>(w, INT32_MAX)),
                             static_cast<int>(std::min<png_uint_32>(h, INT32_MAX)));
    const int colour = png_get_color_type(png, info);
    const bool alpha =
        (colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    decode.channels = alpha ? 4 : 3;
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    decode.interlaced = png_set_interlace_handling(png) > 1;
    png_read_update_info(png, info);
    // libpng's own rows: the row being filtered and the one before, at up
    // to eight bytes a pixel.
    const std::uint64_t ownRows = Times(w, 16);
    decode.rowBytes = Times(w, decode.channels);
    const std::uint64_t held = decode.interlaced ? Times(decode.rowBytes, h / 2 + h % 2) : 0;
    decode.refusal = Admit(w, h, Plus(ownRows, held));
    if (decode.refusal == UserPictureRefusal::kNone &&
        !decode.reducer.Start(decode.fileSize, FittedSize(decode.fileSize.x, decode.fileSize.y),
                              alpha)) {
        decode.refusal = UserPictureRefusal::kTooLarge;
    }
    if (decode.refusal != UserPictureRefusal::kNone ||
        png_get_rowbytes(png, info) != decode.rowBytes) {
        png_error(png, "not decoded");
    }
    decode.refusal = UserPictureRefusal::kUnreadable;
    decode.evenRows.resize(held);
    decode.started = true;
}

// Hands the finished even rows before row `end` to the reducer; stops at
// an odd row, which only the last pass brings.
void AddEvenRowsBefore(PngDecode& decode, int end) {
    while (decode.nextRow < end && decode.nextRow % 2 == 0) {
        decode.reducer.AddRow(decode.evenRows.data() + decode.nextRow / 2 * decode.rowBytes,
                              decode.channels);
        ++decode.nextRow;
    }
}

// The last of the seven passes of an interlaced picture.
constexpr int kLastPngPass = 6;

void PngRow(png_structp png, png_bytep row, png_uint_32 y, int pass) {
    PngDecode& decode = DecodeOf(png);
    const int height = decode.fileSize.y;
    if (!row || y >= static_cast<png_uint_32>(height)) {
        return;
    }
    if (!decode.interlaced) {
        decode.reducer.AddRow(row, decode.channels);
    } else if (y % 2 == 0) {
        png_progressive_combine_row(png, decode.evenRows.data() + y / 2 * decode.rowBytes, row);
    } else if (pass == kLastPngPass) {
        AddEvenRowsBefore(decode, static_cast<int>(y));
        decode.reducer.AddRow(row, decode.channels);
        decode.nextRow = static_cast<int>(y) + 1;
        // A last even row has no odd row below to bring it.
        if (decode.nextRow == height - 1) {
            AddEvenRowsBefore(decode, height);
        }
    }
    if (decode.budget->SpentAfter(static_cast<std::uint64_t>(decode.fileSize.x))) {
        decode.refusal = UserPictureRefusal::kTooSlow;
        png_error(png, "too slow");
    }
}

void PngEnd(png_structp png, png_infop) {
    DecodeOf(png).ended = true;
}

UserPicture DecodePng(std::FILE* file, UserPictureBudget& budget) {
    auto decode = std::make_unique<PngDecode>();
    decode->budget = &budget;
    decode->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, decode.get(), PngFailed, PngWarned);
    if (!decode->png) {
        return Refused(UserPictureRefusal::kUnreadable, wxSize());
    }
    decode->info = png_create_info_struct(decode->png);
    if (!decode->info || setjmp(png_jmpbuf(decode->png)) != 0) {
        png_destroy_read_struct(&decode->png, &decode->info, nullptr);
        return Refused(decode->refusal, decode->fileSize);
    }
    png_set_progressive_read_fn(decode->png, decode.get(), PngInfo, PngRow, PngEnd);
    // The budgets decide what is too large, not libpng's default limit of a
    // million pixels a side.
    png_set_user_limits(decode->png, 0x7fffffff, 0x7fffffff);
    std::vector<unsigned char>& chunk = decode->chunk;
    while (!decode->ended && !(decode->started && decode->reducer.Complete())) {
        const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), file);
        if (n == 0) {
            break;
        }
        png_process_data(decode->png, decode->info, chunk.data(), n);
        if (decode->budget->Spent()) {
            decode->refusal = UserPictureRefusal::kTooSlow;
            png_error(decode->png, "too slow");
        }
    }
    // A picture of one row has no last pass.
    if (decode->interlaced && decode->ended) {
        AddEvenRowsBefore(*decode, decode->fileSize.y);
    }
    // What follows the last row (text, an endless stream of data) is not read.
    png_destroy_read_struct(&decode->png, &decode->info, nullptr);
    return Decoded(decode->reducer, decode->fileSize);
}

// --- TIFF, straight through libtiff ---------------------------------------

struct TiffClose {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffClose>;

struct TiffOptionsFree {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

struct TiffState {
    bool failed = false;
    bool pastMemoryLimit = false;
};

int TiffError(TIFF*, void* data, const char*, const char* format, va_list) {
    auto* state = static_cast<TiffState*>(data);
    state->failed = true;
    // libtiff's words when an allocation goes past the limit it was given.
    state->pastMemoryLimit = state->pastMemoryLimit || std::strstr(format, "limit") != nullptr;
    return 1;
}

int TiffWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// What the file says of its pixels, for the row-by-row reading of the
// plain layouts.
struct TiffLayout {
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    std::uint16_t bits = 1;
    std::uint16_t samples = 1;
    std::uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    std::uint16_t colourSamples = 1;
    bool alpha = false;
    bool premultiplied = false;
    const std::uint16_t* palette[3] = {};
    int paletteShift = 8;  // some writers store 8-bit palettes
};

// Whether the strips hold whole rows of one of the layouts converted below,
// which libtiff decodes a row at a time (TIFFReadScanline), however tall
// the strip; the rest go through libtiff's RGBA reader a strip or a row of
// tiles at a time.
bool ReadLayout(TIFF* tiff, TiffLayout& layout) {
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    std::uint16_t format = SAMPLEFORMAT_UINT;
    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &layout.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &layout.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &layout.photometric) || TIFFIsTiled(tiff) ||
        (planar != PLANARCONFIG_CONTIG && layout.samples > 1) || format != SAMPLEFORMAT_UINT ||
        compression == COMPRESSION_JPEG || compression == COMPRESSION_OJPEG) {
        return false;
    }
    const bool grey = layout.photometric == PHOTOMETRIC_MINISBLACK ||
                      layout.photometric == PHOTOMETRIC_MINISWHITE;
    const bool bitsOk =
        layout.bits == 8 || (layout.bits == 16 && layout.photometric != PHOTOMETRIC_PALETTE) ||
        ((layout.bits == 1 || layout.bits == 2 || layout.bits == 4) && layout.samples == 1 &&
         (grey || layout.photometric == PHOTOMETRIC_PALETTE));
    layout.colourSamples = layout.photometric == PHOTOMETRIC_RGB ? 3 : 1;
    if (!bitsOk || layout.samples < layout.colourSamples ||
        !(grey || layout.photometric == PHOTOMETRIC_RGB ||
          layout.photometric == PHOTOMETRIC_PALETTE)) {
        return false;
    }
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    if (layout.samples > layout.colourSamples &&
        TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extraCount > 0) {
        // An unspecified fourth sample is alpha, multiplied in, as libtiff's
        // own reader takes it (wxWidgets writes its alpha so).
        const bool unspecified = extra[0] == EXTRASAMPLE_UNSPECIFIED && layout.samples > 3;
        layout.alpha =
            unspecified || extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA;
        layout.premultiplied = unspecified || extra[0] == EXTRASAMPLE_ASSOCALPHA;
    }
    if (layout.photometric == PHOTOMETRIC_PALETTE) {
        std::uint16_t* r = nullptr;
        std::uint16_t* g = nullptr;
        std::uint16_t* b = nullptr;
        if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &r, &g, &b)) {
            return false;
        }
        layout.palette[0] = r;
        layout.palette[1] = g;
        layout.palette[2] = b;
        layout.paletteShift = 0;
        for (int i = 0; i < (1 << layout.bits); ++i) {
            if (r[i] > 255 || g[i] > 255 || b[i] > 255) {
                layout.paletteShift = 8;
            }
        }
    }
    return true;
}

// Sample `s` of pixel `x` of a decoded row, as 8 bits.
unsigned SampleOf(const TiffLayout& layout, const unsigned char* row, std::uint32_t x, int s) {
    const std::uint64_t i = static_cast<std::uint64_t>(x) * layout.samples + s;
    switch (layout.bits) {
        case 8:
            return row[i];
        case 16: {
            std::uint16_t v = 0;
            std::memcpy(&v, row + 2 * i, 2);  // in the machine's order already
            return v >> 8;
        }
        default: {
            const std::uint64_t bit = i * layout.bits;
            const unsigned max = (1u << layout.bits) - 1;
            return (row[bit / 8] >> (8 - layout.bits - bit % 8)) & max;
        }
    }
}

void TiffRowToRgba(const TiffLayout& layout, const unsigned char* row, unsigned char* rgba) {
    const unsigned max = layout.bits < 8 ? (1u << layout.bits) - 1 : 255;
    for (std::uint32_t x = 0; x < layout.w; ++x, rgba += 4) {
        const unsigned v = SampleOf(layout, row, x, 0);
        switch (layout.photometric) {
            case PHOTOMETRIC_RGB:
                rgba[0] = static_cast<unsigned char>(v);
                rgba[1] = static_cast<unsigned char>(SampleOf(layout, row, x, 1));
                rgba[2] = static_cast<unsigned char>(SampleOf(layout, row, x, 2));
                break;
            case PHOTOMETRIC_PALETTE:
                for (int c = 0; c < 3; ++c) {
                    rgba[c] =
                        static_cast<unsigned char>(layout.palette[c][v] >> layout.paletteShift);
                }
                break;
            default: {
                const unsigned grey = v * 255 / max;
                rgba[0] = rgba[1] = rgba[2] = static_cast<unsigned char>(
                    layout.photometric == PHOTOMETRIC_MINISWHITE ? 255 - grey : grey);
            }
        }
        rgba[3] = layout.alpha
                      ? static_cast<unsigned char>(SampleOf(layout, row, x, layout.colourSamples))
                      : 255;
    }
}

// Colours stored multiplied by their alpha, as they were before.
void Unpremultiply(unsigned char* rgba, std::uint32_t w) {
    for (std::uint32_t x = 0; x < w; ++x, rgba += 4) {
        const unsigned a = rgba[3];
        if (a != 0 && a != 255) {
            for (int c = 0; c < 3; ++c) {
                rgba[c] = static_cast<unsigned char>(std::min(255u, (rgba[c] * 255u + a / 2) / a));
            }
        }
    }
}

UserPicture DecodeTiffRows(TIFF* tiff, const TiffState& state, TiffLayout& layout, wxSize size,
                           int orientation, UserPictureBudget& budget) {
    const std::uint64_t scanline = TIFFScanlineSize64(tiff);
    const bool direct = layout.bits == 8 && layout.photometric == PHOTOMETRIC_RGB &&
                        layout.samples == (layout.alpha ? 4 : 3) && !layout.premultiplied;
    const std::uint64_t rgbaRow = Times(layout.w, 4);
    const UserPictureRefusal admitted = Admit(layout.w, layout.h, Plus(scanline, rgbaRow));
    PictureRowReducer reducer;
    if (admitted != UserPictureRefusal::kNone) {
        return Refused(admitted, size);
    }
    if (scanline == 0 ||
        !reducer.Start(size, FittedSize(size.x, size.y), layout.alpha, orientation)) {
        return Refused(UserPictureRefusal::kTooLarge, size);
    }
    std::vector<unsigned char> row(scanline);
    std::vector<unsigned char> rgba(direct ? 0 : rgbaRow);
    for (std::uint32_t y = 0; y < layout.h; ++y) {
        if (TIFFReadScanline(tiff, row.data(), y, 0) < 0 || state.failed) {
            return Refused(state.pastMemoryLimit ? UserPictureRefusal::kTooLarge
                                                 : UserPictureRefusal::kUnreadable,
                           size);
        }
        if (direct) {
            reducer.AddRow(row.data(), layout.samples);
        } else {
            TiffRowToRgba(layout, row.data(), rgba.data());
            if (layout.premultiplied) {
                Unpremultiply(rgba.data(), layout.w);
            }
            reducer.AddRow(rgba.data(), 4);
        }
        if (budget.SpentAfter(layout.w)) {
            return Refused(UserPictureRefusal::kTooSlow, size);
        }
    }
    return Decoded(reducer, size);
}

struct RgbaImageEnd {
    void operator()(TIFFRGBAImage* image) const { TIFFRGBAImageEnd(image); }
};

// The other layouts (tiles, JPEG inside, CMYK, YCbCr, separate planes) through
// libtiff's RGBA reader, a strip or a row of tiles at a time.
UserPicture DecodeTiffBands(TIFF* tiff, const TiffState& state, wxSize size, int orientation,
                            UserPictureBudget& budget) {
    char message[1024] = {};
    TIFFRGBAImage rgbaImage{};
    if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&rgbaImage, tiff, 0, message)) {
        return Refused(UserPictureRefusal::kUnreadable, size);
    }
    const std::unique_ptr<TIFFRGBAImage, RgbaImageEnd> ended(&rgbaImage);
    // The rows as they are stored: libtiff would turn each band on its own,
    // not the picture, and never turns one a quarter.
    rgbaImage.req_orientation = rgbaImage.orientation;
    const std::uint32_t w = rgbaImage.width;
    const std::uint32_t h = rgbaImage.height;
    std::uint32_t band = 0;
    std::uint64_t decoderBytes = 0;
    if (TIFFIsTiled(tiff)) {
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &band);
        decoderBytes = TIFFTileSize64(tiff);
    } else {
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &band);
        decoderBytes = TIFFStripSize64(tiff);
    }
    band = std::max<std::uint32_t>(1, std::min(band, h));
    const std::uint64_t bandBytes = Times(Times(w, band), 4);
    const UserPictureRefusal admitted = Admit(w, h, Plus(Times(decoderBytes, 2), bandBytes));
    if (admitted != UserPictureRefusal::kNone) {
        return Refused(admitted, size);
    }
    const bool alpha = rgbaImage.alpha != 0;
    PictureRowReducer reducer;
    if (!reducer.Start(size, FittedSize(size.x, size.y), alpha, orientation)) {
        return Refused(UserPictureRefusal::kTooLarge, size);
    }
    std::vector<std::uint32_t> raster(Times(w, band));
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * 4);
    for (std::uint32_t top = 0; top < h; top += band) {
        const std::uint32_t rows = std::min(band, h - top);
        rgbaImage.row_offset = static_cast<int>(top);
        rgbaImage.col_offset = 0;
        if (!TIFFRGBAImageGet(&rgbaImage, raster.data(), w, rows) || state.failed) {
            return Refused(state.pastMemoryLimit ? UserPictureRefusal::kTooLarge
                                                 : UserPictureRefusal::kUnreadable,
                           size);
        }
        for (std::uint32_t r = 0; r < rows; ++r) {
            const std::uint32_t* p = raster.data() + static_cast<std::size_t>(r) * w;
            for (std::uint32_t x = 0; x < w; ++x) {
                rgba[4 * x] = static_cast<unsigned char>(TIFFGetR(p[x]));
                rgba[4 * x + 1] = static_cast<unsigned char>(TIFFGetG(p[x]));
                rgba[4 * x + 2] = static_cast<unsigned char>(TIFFGetB(p[x]));
                rgba[4 * x + 3] = static_cast<unsigned char>(TIFFGetA(p[x]));
            }
            // libtiff hands every alpha over multiplied into the colours.
            if (alpha) {
                Unpremultiply(rgba.data(), w);
            }
            reducer.AddRow(rgba.data(), 4);
            if (budget.SpentAfter(w)) {
                return Refused(UserPictureRefusal::kTooSlow, size);
            }
        }
    }
    return Decoded(reducer, size);
}

UserPicture DecodeTiff(const wxString& path, UserPictureBudget& budget) {
    TiffState state;
    const std::unique_ptr<TIFFOpenOptions, TiffOptionsFree> options(TIFFOpenOptionsAlloc());
    // None of libtiff's own buffers may take the whole budget.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kUserPictureMemoryBudget / 4);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), TiffError, &state);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), TiffWarning, &state);
    // "m": read, not mapped, so that the file's pages count as what they cost.
    const TiffHandle tiff(TIFFOpenExt(path.fn_str(), "rm", options.get()));
    if (!tiff) {
        return Refused(
            state.pastMemoryLimit ? UserPictureRefusal::kTooLarge : UserPictureRefusal::kUnreadable,
            wxSize());
    }
    TiffLayout layout;
    if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &layout.w) ||
        !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &layout.h)) {
        return Refused(UserPictureRefusal::kUnreadable, wxSize());
    }
    const wxSize size(static_cast<int>(std::min<std::uint32_t>(layout.w, INT32_MAX)),
                      static_cast<int>(std::min<std::uint32_t>(layout.h, INT32_MAX)));
    const UserPictureRefusal admitted = Admit(layout.w, layout.h, 0);
    if (admitted != UserPictureRefusal::kNone) {
        return Refused(admitted, size);
    }
    // How the stored rows lie in the picture: the reduced picture is turned
    // upright as it is made, so turning it costs nothing of the full one.
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
    return ReadLayout(tiff.get(), layout)
               ? DecodeTiffRows(tiff.get(), state, layout, size, orientation, budget)
               : DecodeTiffBands(tiff.get(), state, size, orientation, budget);
}

// --- GIF and BMP, through gdk-pixbuf's loader ------------------------------

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using LoaderHandle = std::unique_ptr<GdkPixbufLoader, GObjectUnref>;

struct LoaderState {
    UserPictureRefusal refusal = UserPictureRefusal::kNone;
    wxSize size;
    // The rows the decoder has filled in, from the first to the last; a
    // bottom-up BMP fills them in from the bottom.
    int firstRowDone = INT32_MAX;
    int rowsDoneEnd = 0;
};

// Told the real size before the decoder allocates: a picture past the budget
// is stopped (a size of 0 x 0 makes every loader give up). The loader holds
// the whole picture at four bytes a pixel.
void OnSizePrepared(GdkPixbufLoader* loader, int w, int h, gpointer data) {
    auto* state = static_cast<LoaderState*>(data);
    state->size = wxSize(w, h);
    if (w <= 0 || h <= 0) {
        return;
    }
    state->refusal =
        Admit(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(h), Times(Times(w, h), 4));
    if (state->refusal != UserPictureRefusal::kNone) {
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

void OnAreaUpdated(GdkPixbufLoader*, int, int y, int, int height, gpointer data) {
    auto* state = static_cast<LoaderState*>(data);
    state->firstRowDone = std::min(state->firstRowDone, y);
    state->rowsDoneEnd = std::max(state->rowsDoneEnd, y + height);
}

const char* LoaderTypeOf(wxBitmapType type) {
    switch (type) {
        case wxBITMAP_TYPE_GIF:
            return "gif";
        case wxBITMAP_TYPE_BMP:
            return "bmp";
        default:
            return nullptr;
    }
}

UserPicture DecodeWithLoader(std::FILE* file, const char* loaderType, UserPictureBudget& budget) {
    UserPicture result;
    result.refusal = UserPictureRefusal::kUnreadable;
    LoaderHandle loader(gdk_pixbuf_loader_new_with_type(loaderType, nullptr));
    if (!loader) {
        return result;
    }
    LoaderState state;
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(OnSizePrepared), &state);
    g_signal_connect(loader.get(), "area-updated", G_CALLBACK(OnAreaUpdated), &state);
    // Small enough that the budget is looked at often, large enough that a
    // photograph takes a few hundred writes.
    std::vector<unsigned char> chunk(64 * 1024);
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), file);
        if (n == 0) {
            break;
        }
        if (!gdk_pixbuf_loader_write(loader.get(), chunk.data(), n, nullptr)) {
            ok = false;
            break;
        }
        if (budget.Spent()) {
            state.refusal = UserPictureRefusal::kTooSlow;
            break;
        }
    }
    // Some loaders decode only here; a loader is closed before it goes in
    // any case.
    ok = gdk_pixbuf_loader_close(loader.get(), nullptr) && ok;
    result.fileSize = state.size;
    if (state.refusal != UserPictureRefusal::kNone) {
        result.refusal = state.refusal;
        return result;
    }
    GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    if (!pixbuf) {
        return result;
    }
    const int w = gdk_pixbuf_get_width(pixbuf);
    const int h = gdk_pixbuf_get_height(pixbuf);
    // A BMP whose data ends early leaves the rows it did not reach as they
    // were allocated, which is damage, not a picture. A GIF's first frame
    // may cover only part of its screen: the rest is transparent, and the
    // loader itself fails a GIF that ends early.
    const bool allRows = state.firstRowDone <= 0 && state.rowsDoneEnd >= h;
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    if ((std::strcmp(loaderType, "gif") != 0 && !allRows) ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || (channels != 3 && channels != 4)) {
        return result;
    }
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf) && channels == 4;
    PictureRowReducer reducer;
    if (!reducer.Start(wxSize(w, h), FittedSize(w, h), alpha)) {
        result.refusal = UserPictureRefusal::kTooLarge;
        return result;
    }
    const unsigned char* pixels = gdk_pixbuf_read_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < h; ++y) {
        reducer.AddRow(pixels + static_cast<std::size_t>(y) * stride, channels);
        if (budget.SpentAfter(static_cast<std::uint64_t>(w))) {
            result.refusal = UserPictureRefusal::kTooSlow;
            return result;
        }
    }
    return Decoded(reducer, result.fileSize);
}

}  // namespace

UserPictureBudget::UserPictureBudget(double limit) : start(ThreadSeconds()), seconds(limit) {}

bool UserPictureBudget::Spent() const {
    return ThreadSeconds() - start > seconds;
}

bool UserPictureBudget::SpentAfter(std::uint64_t pixels) {
    sinceLastLook += pixels;
    if (sinceLastLook < (std::uint64_t{1} << 18)) {
        return false;
    }
    sinceLastLook = 0;
    return Spent();
}

UserPicture DecodeUserPictureFile(const wxString& path, wxBitmapType type,
                                  UserPictureBudget& budget) {
    UserPicture result;
    result.refusal = UserPictureRefusal::kUnreadable;
    if (type == wxBITMAP_TYPE_TIF) {
        return DecodeTiff(path, budget);
    }
    const FileHandle file(std::fopen(path.fn_str(), "rb"));
    if (!file) {
        return result;
    }
    if (type == wxBITMAP_TYPE_JPEG) {
        return DecodeJpeg(file.get(), budget);
    }
    if (type == wxBITMAP_TYPE_PNG) {
        return DecodePng(file.get(), budget);
    }
    const char* loaderType = LoaderTypeOf(type);
    return loaderType ? DecodeWithLoader(file.get(), loaderType, budget) : result;
}

UserPicture DecodeUserPictureFile(const wxString& path, wxBitmapType type) {
    UserPictureBudget budget;
    return DecodeUserPictureFile(path, type, budget);
}

wxString UserPictureRefusalMessage(const UserPicture& picture) {
    switch (picture.refusal) {
        case UserPictureRefusal::kTooLarge:
            return wxString::Format(
                "The picture is too large!\nIts %d x %d pixels would need more than %d MB of "
                "memory to load.",
                picture.fileSize.x, picture.fileSize.y,
                static_cast<int>(kUserPictureMemoryBudget >> 20));
        case UserPictureRefusal::kTooSlow:
            return wxString::Format(
                "The picture takes too long to load!\nIt would need more than %g seconds of "
                "work.",
                kUserPictureCpuSeconds);
        default:
            return "Invalid Graphic File Format!\nCould not load image file!";
    }
}

}  // namespace platform
