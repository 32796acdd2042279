#include "platform/UserPictureFile.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <time.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

// libjpeg's header needs FILE and size_t declared before it.
#include <jpeglib.h>
// After jpeglib.h: the message codes.
#include <jerror.h>

namespace platform {

namespace {

// Processor time this thread has spent since the decode began.
class CpuBudget {
public:
    CpuBudget() : start(Now()) {}
    bool Spent() const { return Now() - start > kUserPictureCpuSeconds; }

private:
    static double Now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    double start;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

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

// A picture that still has a side past the limit, reduced to fit; the rest
// as they are.
wxImage Fitted(wxImage image) {
    const wxSize fitted = FittedSize(image.GetWidth(), image.GetHeight());
    if (fitted != image.GetSize()) {
        image.Rescale(fitted.x, fitted.y, wxIMAGE_QUALITY_BOX_AVERAGE);
    }
    return image;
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
    CpuBudget budget;
    // Kept here, not on the stack, so that a jump back finds them intact.
    wxSize fileSize;
    wxImage image;
    std::vector<unsigned char> row;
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

void JpegProgress(j_common_ptr info) {
    JpegDecode& decode = DecodeOf(info);
    const auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->input_scan_number > kMaxJpegScans || decode.budget.Spent()) {
        decode.refusal = UserPictureRefusal::kTooSlow;
        std::longjmp(decode.jump, 1);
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

UserPicture DecodeJpeg(std::FILE* file) {
    auto decode = std::make_unique<JpegDecode>();
    decode->info.err = jpeg_std_error(&decode->errors);
    decode->errors.error_exit = JpegFailed;
    decode->errors.emit_message = JpegWarned;
    decode->progress.progress_monitor = JpegProgress;
    decode->info.client_data = decode.get();
    if (setjmp(decode->jump) != 0) {
        jpeg_destroy_decompress(&decode->info);
        UserPicture refused;
        refused.refusal = decode->refusal;
        refused.fileSize = decode->fileSize;
        return refused;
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
    wxImage& image = decode->image;
    image.Create(w, h, /*clear=*/false);
    if (!image.IsOk()) {
        decode->refusal = UserPictureRefusal::kTooLarge;
        std::longjmp(decode->jump, 1);
    }
    std::vector<unsigned char>& row = decode->row;
    row.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(info.output_components));
    unsigned char* out = image.GetData();
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        if (cmyk) {
            // Adobe's CMYK JPEGs store the inks inverted: 255 is no ink.
            for (int x = 0; x < w; ++x, out += 3) {
                const unsigned char* p = &row[static_cast<std::size_t>(x) * 4];
                out[0] = static_cast<unsigned char>(p[0] * p[3] / 255);
                out[1] = static_cast<unsigned char>(p[1] * p[3] / 255);
                out[2] = static_cast<unsigned char>(p[2] * p[3] / 255);
            }
        } else {
            std::copy(row.begin(), row.end(), out);
            out += row.size();
        }
    }
    // What follows the last row (further scans, trailing data) is not read.
    jpeg_destroy_decompress(&info);
    UserPicture result;
    result.fileSize = decode->fileSize;
    result.image = Fitted(std::move(image));
    return result;
}

// --- the other types, through gdk-pixbuf's loader -------------------------

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using LoaderHandle = std::unique_ptr<GdkPixbufLoader, GObjectUnref>;

struct LoaderState {
    UserPictureRefusal refusal = UserPictureRefusal::kNone;
    wxSize size;
    int rowsDone = 0;  // the lowest row the decoder has filled in, plus one
};

// The decoder's allocation for a picture of w x h: four bytes a pixel, and
// the reduced copy beside it when it is reduced.
bool FitsMemoryBudget(long long w, long long h) {
    const wxSize fitted = FittedSize(static_cast<int>(std::min<long long>(w, INT32_MAX)),
                                     static_cast<int>(std::min<long long>(h, INT32_MAX)));
    const long long bytes = 4 * (w * h + static_cast<long long>(fitted.x) * fitted.y);
    return bytes <= static_cast<long long>(kUserPictureMemoryBudget);
}

// Told the real size before the decoder allocates: a picture past the memory
// budget is stopped (a size of 0 x 0 makes every loader give up).
void OnSizePrepared(GdkPixbufLoader* loader, int w, int h, gpointer data) {
    auto* state = static_cast<LoaderState*>(data);
    state->size = wxSize(w, h);
    if (w <= 0 || h <= 0) {
        return;
    }
    if (!FitsMemoryBudget(w, h)) {
        state->refusal = UserPictureRefusal::kTooLarge;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

// Loaders fill the picture in from the top; one whose data ends early
// leaves the rows below as they were allocated, which is damage, not a
// picture.
void OnAreaUpdated(GdkPixbufLoader*, int, int y, int, int height, gpointer data) {
    auto* state = static_cast<LoaderState*>(data);
    state->rowsDone = std::max(state->rowsDone, y + height);
}

wxImage ImageOfPixbuf(GdkPixbuf* pixbuf) {
    const int w = gdk_pixbuf_get_width(pixbuf);
    const int h = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf) && channels == 4;
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || (channels != 3 && channels != 4)) {
        return wxImage();
    }
    const unsigned char* pixels = gdk_pixbuf_read_pixels(pixbuf);
    bool opaque = true;
    if (alpha) {
        for (int y = 0; y < h && opaque; ++y) {
            const unsigned char* p = pixels + static_cast<std::size_t>(y) * stride;
            for (int x = 0; x < w; ++x) {
                opaque = opaque && p[4 * x + 3] == 255;
            }
        }
    }
    wxImage image(w, h, /*clear=*/false);
    if (!image.IsOk()) {
        return image;
    }
    // Loaders give every picture that may have transparency an alpha
    // channel; an opaque one is kept without, as the cheaper picture it is.
    if (!opaque) {
        image.InitAlpha();
    }
    unsigned char* rgb = image.GetData();
    unsigned char* a = opaque ? nullptr : image.GetAlpha();
    for (int y = 0; y < h; ++y) {
        const unsigned char* p = pixels + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < w; ++x, p += channels) {
            *rgb++ = p[0];
            *rgb++ = p[1];
            *rgb++ = p[2];
            if (a) {
                *a++ = p[3];
            }
        }
    }
    return image;
}

const char* LoaderTypeOf(wxBitmapType type) {
    switch (type) {
        case wxBITMAP_TYPE_PNG:
            return "png";
        case wxBITMAP_TYPE_GIF:
            return "gif";
        case wxBITMAP_TYPE_BMP:
            return "bmp";
        case wxBITMAP_TYPE_TIF:
            return "tiff";
        default:
            return nullptr;
    }
}

UserPicture DecodeWithLoader(std::FILE* file, const char* loaderType) {
    UserPicture result;
    result.refusal = UserPictureRefusal::kUnreadable;
    LoaderHandle loader(gdk_pixbuf_loader_new_with_type(loaderType, nullptr));
    if (!loader) {
        return result;
    }
    LoaderState state;
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(OnSizePrepared), &state);
    g_signal_connect(loader.get(), "area-updated", G_CALLBACK(OnAreaUpdated), &state);
    const CpuBudget budget;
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
    if (!pixbuf || state.rowsDone < gdk_pixbuf_get_height(pixbuf)) {
        return result;
    }
    // Reduced here rather than by the loader, which would then no longer
    // say which rows it filled in.
    const wxSize fitted = FittedSize(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf));
    std::unique_ptr<GdkPixbuf, GObjectUnref> reduced;
    if (fitted != wxSize(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf))) {
        reduced.reset(gdk_pixbuf_scale_simple(pixbuf, fitted.x, fitted.y, GDK_INTERP_BILINEAR));
        loader.reset();  // the full picture goes before the copy is made
        pixbuf = reduced.get();
        if (!pixbuf) {
            result.refusal = UserPictureRefusal::kTooLarge;
            return result;
        }
    }
    result.image = ImageOfPixbuf(pixbuf);
    result.refusal =
        result.image.IsOk() ? UserPictureRefusal::kNone : UserPictureRefusal::kUnreadable;
    return result;
}

}  // namespace

UserPicture DecodeUserPictureFile(const wxString& path, wxBitmapType type) {
    UserPicture result;
    result.refusal = UserPictureRefusal::kUnreadable;
    const FileHandle file(std::fopen(path.fn_str(), "rb"));
    if (!file) {
        return result;
    }
    if (type == wxBITMAP_TYPE_JPEG) {
        return DecodeJpeg(file.get());
    }
    const char* loaderType = LoaderTypeOf(type);
    return loaderType ? DecodeWithLoader(file.get(), loaderType) : result;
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
