#pragma once

// Picture files made by the tests and benchmarks themselves: photographs
// (noise with detail everywhere, so no encoder finds an easy pattern) as
// baseline or progressive JPEG through libjpeg, which wxWidgets' own JPEG
// writer cannot make progressive.

#include <wx/image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

// libjpeg's header needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace testsupport {

// A width x height picture of smooth gradients crossed by noise.
inline wxImage PhotoLike(int width, int height, bool alpha) {
    wxImage image(width, height, /*clear=*/false);
    unsigned char* p = image.GetData();
    unsigned int seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p += 3) {
            seed = seed * 1103515245u + 12345u;
            const int noise = static_cast<int>((seed >> 16) & 31);
            p[0] = static_cast<unsigned char>(std::min(255, x * 224 / width + noise));
            p[1] = static_cast<unsigned char>(std::min(255, y * 224 / height + noise));
            p[2] =
                static_cast<unsigned char>(std::min(255, (x + y) * 127 / (width + height) + noise));
        }
    }
    if (alpha) {
        image.InitAlpha();
        unsigned char* a = image.GetAlpha();
        // Fading in over the left quarter, opaque from there on.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                *a++ = static_cast<unsigned char>(std::min(255, x * 4 * 255 / width));
            }
        }
    }
    return image;
}

// The JPEG file of `image` (RGB) at quality 90, baseline or progressive.
inline std::string JpegBytes(const wxImage& image, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.GetWidth());
    info.image_height = static_cast<JDIMENSION>(image.GetHeight());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    const int stride = image.GetWidth() * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = image.GetData() + static_cast<long>(info.next_scanline) * stride;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

}  // namespace testsupport
