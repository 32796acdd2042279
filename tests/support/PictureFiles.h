#pragma once

// Picture files made by the tests and benchmarks themselves: photographs
// (noise with detail everywhere, so no encoder finds an easy pattern) as
// baseline or progressive JPEG through libjpeg, which wxWidgets' own JPEG
// writer cannot make progressive; CMYK JPEGs; GIFs written by hand; and
// black PNG and TIFF files of any size that take a few hundred kilobytes.

#include <wx/image.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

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

// libjpeg's compressor writing to memory; Bytes() ends the file.
struct JpegMemoryWriter {
    JpegMemoryWriter() {
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &buffer, &size);
    }
    JpegMemoryWriter(const JpegMemoryWriter&) = delete;
    JpegMemoryWriter& operator=(const JpegMemoryWriter&) = delete;
    std::string Bytes() {
        jpeg_finish_compress(&info);
        jpeg_destroy_compress(&info);
        std::string bytes(reinterpret_cast<const char*>(buffer), size);
        std::free(buffer);
        return bytes;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

// The JPEG file of `image` (RGB) at quality 90, baseline or progressive.
inline std::string JpegBytes(const wxImage& image, bool progressive) {
    JpegMemoryWriter writer;
    jpeg_compress_struct& info = writer.info;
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
    return writer.Bytes();
}

// A CMYK JPEG of w x h in one colour, `ink` being the amounts of cyan,
// magenta, yellow and black (255: full). Adobe's encoders store the inks
// inverted and say so with their marker; `adobe` writes it that way, and
// otherwise the inks as they are, without the marker.
inline std::string CmykJpegBytes(const unsigned char ink[4], int w, int h, bool adobe) {
    JpegMemoryWriter writer;
    jpeg_compress_struct& info = writer.info;
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_CMYK);
    info.write_Adobe_marker = adobe ? TRUE : FALSE;
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 4);
    for (int x = 0; x < w; ++x) {
        for (int c = 0; c < 4; ++c) {
            row[4 * x + c] = adobe ? static_cast<unsigned char>(255 - ink[c]) : ink[c];
        }
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    return writer.Bytes();
}

inline std::string BigEndian32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// `v` as `bytes` bytes, the least significant first, as TIFF ("II") and GIF
// files hold their numbers.
inline std::string LittleEndian(std::uint64_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((v >> (8 * i)) & 0xff);
    }
    return out;
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    return BigEndian32(static_cast<std::uint32_t>(data.size())) + body + BigEndian32(crc);
}

// What `z` makes of `count` more zero bytes, flushed as `flush` says.
inline std::string DeflatedZeros(z_stream& z, std::uint64_t count, int flush) {
    std::string input(count, '\0');
    z.next_in = reinterpret_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    std::string produced;
    do {
        char buffer[65536];
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        deflate(&z, flush);
        produced.append(buffer, sizeof buffer - z.avail_out);
    } while (z.avail_out == 0);
    return produced;
}

// A zlib stream of `length` zero bytes, a thousandth of that long. After a
// window of zeros, a deflate block of zeros decodes the same wherever it
// stands, so one block of a mebibyte is written as often as it takes.
inline std::string ZlibOfZeros(std::uint64_t length) {
    z_stream z{};
    deflateInit(&z, 9);
    auto put = [&z](std::uint64_t count, int flush) { return DeflatedZeros(z, count, flush); };
    const std::uint64_t window = 1 << 16;
    const std::uint64_t block = 1 << 20;
    std::string stream;
    if (length <= window + block) {
        stream = put(length, Z_FINISH);
    } else {
        stream = put(window, Z_SYNC_FLUSH);
        const std::string blockBytes = put(block, Z_SYNC_FLUSH);
        for (std::uint64_t i = 0; i < (length - window) / block; ++i) {
            stream += blockBytes;
        }
        stream += put((length - window) % block, Z_FINISH);
        // The checksum of what the stream holds, not of what deflate saw:
        // over zeros Adler-32's first sum stays 1 and the second counts.
        stream.replace(stream.size() - 4, 4,
                       BigEndian32(static_cast<std::uint32_t>((length % 65521) << 16 | 1)));
    }
    deflateEnd(&z);
    return stream;
}

// The seven passes of an interlaced PNG (Adam7): where each starts, and the
// steps between its pixels, across and down.
struct PngPass {
    std::uint32_t x, y, dx, dy;
};
constexpr PngPass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// The passes of a PNG's rows: Adam7's, or one over every pixel.
inline std::vector<PngPass> PngPasses(bool interlaced) {
    return interlaced ? std::vector<PngPass>(std::begin(kAdam7), std::end(kAdam7))
                      : std::vector<PngPass>{{0, 0, 1, 1}};
}

// The pixels across and the rows down of a pass over a w x h picture.
inline std::uint64_t PassSpan(std::uint32_t size, std::uint32_t start, std::uint32_t step) {
    return size > start ? (size - start + step - 1) / step : 0;
}

// A black PNG of w x h, `bits` bits a sample (8 or 16), of colour type
// `colourType` (0: grey, 2: RGB, 4: grey and alpha, 6: RGBA) with `channels`
// samples a pixel, its rows in one pass or interlaced.
inline std::string BlackPng(std::uint32_t w, std::uint32_t h, int colourType, int channels,
                            int bits = 8, bool interlaced = false) {
    std::string ihdr = BigEndian32(w) + BigEndian32(h);
    ihdr += static_cast<char>(bits);
    ihdr += static_cast<char>(colourType);
    ihdr += std::string(2, '\0');  // deflate, adaptive filters
    ihdr += static_cast<char>(interlaced ? 1 : 0);
    // Each row is its filter byte (0: none) and its samples, all zero; a pass
    // with no pixels has no rows.
    const std::uint64_t pixelBytes = static_cast<std::uint64_t>(channels) * bits / 8;
    std::uint64_t length = 0;
    for (const PngPass& p : PngPasses(interlaced)) {
        const std::uint64_t across = PassSpan(w, p.x, p.dx);
        length += across == 0 ? 0 : (across * pixelBytes + 1) * PassSpan(h, p.y, p.dy);
    }
    const std::string stream = ZlibOfZeros(length);
    std::string png = "\x89PNG\r\n\x1a\n";
    png += PngChunk("IHDR", ihdr);
    for (size_t at = 0; at < stream.size(); at += 1 << 20) {
        png += PngChunk("IDAT", stream.substr(at, 1 << 20));
    }
    return png + PngChunk("IEND", "");
}

// The PNG of `image` (RGB, or RGBA where it has alpha), 8 bits a sample,
// unfiltered, its rows in one pass or interlaced.
inline std::string PngOf(const wxImage& image, bool interlaced) {
    const auto w = static_cast<std::uint32_t>(image.GetWidth());
    const auto h = static_cast<std::uint32_t>(image.GetHeight());
    const bool alpha = image.HasAlpha();
    std::string raw;
    for (const PngPass& p : PngPasses(interlaced)) {
        if (PassSpan(w, p.x, p.dx) == 0) {
            continue;
        }
        for (std::uint32_t y = p.y; y < h; y += p.dy) {
            raw += '\0';
            for (std::uint32_t x = p.x; x < w; x += p.dx) {
                raw += static_cast<char>(image.GetRed(x, y));
                raw += static_cast<char>(image.GetGreen(x, y));
                raw += static_cast<char>(image.GetBlue(x, y));
                if (alpha) {
                    raw += static_cast<char>(image.GetAlpha(x, y));
                }
            }
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string stream(size, '\0');
    compress(reinterpret_cast<Bytef*>(stream.data()), &size,
             reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
    stream.resize(size);
    std::string ihdr = BigEndian32(w) + BigEndian32(h);
    ihdr += static_cast<char>(8);
    ihdr += static_cast<char>(alpha ? 6 : 2);
    ihdr += std::string(2, '\0');
    ihdr += static_cast<char>(interlaced ? 1 : 0);
    return "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", ihdr) + PngChunk("IDAT", stream) +
           PngChunk("IEND", "");
}

// A black RGB TIFF of w x h, 8 bits a sample, in deflated strips of
// `rowsPerStrip` rows.
inline std::string BlackTiff(std::uint32_t w, std::uint32_t h, std::uint32_t rowsPerStrip) {
    std::string tiff("II*\0\x08\0\0\0", 8);
    auto u16 = [&tiff](unsigned v) { tiff += LittleEndian(v, 2); };
    auto u32 = [&tiff](std::uint32_t v) { tiff += LittleEndian(v, 4); };
    const std::uint32_t strips = (h + rowsPerStrip - 1) / rowsPerStrip;
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(w) * 3;
    const std::string full = ZlibOfZeros(rowBytes * rowsPerStrip);
    const std::string last = ZlibOfZeros(rowBytes * (h - (strips - 1) * rowsPerStrip));
    // The directory of 10 entries, then the sample sizes, the strips'
    // offsets and sizes, and the strips.
    const std::uint32_t samplesAt = 8 + 2 + 10 * 12 + 4;
    const std::uint32_t offsetsAt = samplesAt + 6;
    const std::uint32_t sizesAt = offsetsAt + 4 * strips;
    const std::uint32_t dataAt = sizesAt + 4 * strips;
    const struct {
        unsigned tag;
        unsigned type;  // 3: 16 bits, 4: 32 bits
        std::uint32_t count;
        std::uint32_t value;
    } entries[] = {
        {256, 4, 1, w},
        {257, 4, 1, h},
        {258, 3, 3, samplesAt},
        {259, 3, 1, 8},  // deflate
        {262, 3, 1, 2},  // RGB
        {273, 4, strips, strips == 1 ? dataAt : offsetsAt},
        {277, 3, 1, 3},
        {278, 4, 1, rowsPerStrip},
        {279, 4, strips, strips == 1 ? static_cast<std::uint32_t>(last.size()) : sizesAt},
        {284, 3, 1, 1},  // samples of a pixel together
    };
    u16(std::size(entries));
    for (const auto& e : entries) {
        u16(e.tag);
        u16(e.type);
        u32(e.count);
        if (e.type == 3 && e.count == 1) {
            u16(e.value);
            u16(0);
        } else {
            u32(e.value);
        }
    }
    u32(0);
    u16(8);
    u16(8);
    u16(8);
    for (std::uint32_t i = 0; i < strips; ++i) {
        u32(dataAt + static_cast<std::uint32_t>(i * full.size()));
    }
    for (std::uint32_t i = 0; i < strips; ++i) {
        u32(static_cast<std::uint32_t>(i + 1 < strips ? full.size() : last.size()));
    }
    for (std::uint32_t i = 0; i + 1 < strips; ++i) {
        tiff += full;
    }
    return tiff + last;
}

// An RGB TIFF of `image` whose Orientation tag says `orientation` (1 to 8),
// in deflated strips of one row or deflated tiles of 16 x 16.
inline std::string TiffOf(const wxImage& image, int orientation, bool tiled) {
    const auto w = static_cast<std::uint32_t>(image.GetWidth());
    const auto h = static_cast<std::uint32_t>(image.GetHeight());
    const std::uint32_t side = 16;
    const std::uint32_t across = tiled ? (w + side - 1) / side : 1;
    const std::uint32_t pieces = tiled ? across * ((h + side - 1) / side) : h;
    // Each piece's pixels; a tile past the picture's edge is padded.
    std::vector<std::string> data(pieces);
    for (std::uint32_t i = 0; i < pieces; ++i) {
        const std::uint32_t left = tiled ? i % across * side : 0;
        const std::uint32_t top = tiled ? i / across * side : i;
        const std::uint32_t pw = tiled ? side : w;
        const std::uint32_t ph = tiled ? side : 1;
        for (std::uint32_t y = top; y < top + ph; ++y) {
            for (std::uint32_t x = left; x < left + pw; ++x) {
                const bool inside = x < w && y < h;
                data[i] += static_cast<char>(inside ? image.GetRed(x, y) : 0);
                data[i] += static_cast<char>(inside ? image.GetGreen(x, y) : 0);
                data[i] += static_cast<char>(inside ? image.GetBlue(x, y) : 0);
            }
        }
        uLongf size = compressBound(static_cast<uLong>(data[i].size()));
        std::string deflated(size, '\0');
        compress(reinterpret_cast<Bytef*>(deflated.data()), &size,
                 reinterpret_cast<const Bytef*>(data[i].data()),
                 static_cast<uLong>(data[i].size()));
        deflated.resize(size);
        data[i] = deflated;
    }
    // The directory, then the sample sizes, the pieces' offsets and sizes,
    // and the pieces; a single offset or size stands in the directory.
    const std::uint32_t count = tiled ? 12 : 11;
    const std::uint32_t samplesAt = 8 + 2 + count * 12 + 4;
    const std::uint32_t offsetsAt = samplesAt + 6;
    const std::uint32_t sizesAt = offsetsAt + 4 * pieces;
    const std::uint32_t dataAt = sizesAt + 4 * pieces;
    const auto firstSize = static_cast<std::uint32_t>(data[0].size());
    struct Entry {
        unsigned tag;
        unsigned type;  // 3: 16 bits, 4: 32 bits
        std::uint32_t count;
        std::uint32_t value;
    };
    std::vector<Entry> entries = {
        {256, 4, 1, w},
        {257, 4, 1, h},
        {258, 3, 3, samplesAt},
        {259, 3, 1, 8},  // deflate
        {262, 3, 1, 2},  // RGB
        {274, 3, 1, static_cast<std::uint32_t>(orientation)},
        {277, 3, 1, 3},
        {284, 3, 1, 1},  // samples of a pixel together
    };
    const std::uint32_t offsets = pieces == 1 ? dataAt : offsetsAt;
    const std::uint32_t sizes = pieces == 1 ? firstSize : sizesAt;
    if (tiled) {
        entries.insert(entries.end(), {{322, 4, 1, side},
                                       {323, 4, 1, side},
                                       {324, 4, pieces, offsets},
                                       {325, 4, pieces, sizes}});
    } else {
        entries.insert(entries.end(),
                       {{273, 4, pieces, offsets}, {278, 4, 1, 1}, {279, 4, pieces, sizes}});
    }
    // Tags in rising order, as readers expect them.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    std::string tiff("II*\0\x08\0\0\0", 8);
    tiff += LittleEndian(entries.size(), 2);
    for (const Entry& e : entries) {
        tiff += LittleEndian(e.tag, 2) + LittleEndian(e.type, 2) + LittleEndian(e.count, 4);
        tiff += e.type == 3 && e.count == 1 ? LittleEndian(e.value, 2) + LittleEndian(0, 2)
                                            : LittleEndian(e.value, 4);
    }
    tiff += LittleEndian(0, 4);
    tiff += LittleEndian(8, 2) + LittleEndian(8, 2) + LittleEndian(8, 2);
    std::string sizeList;
    std::string pixels;
    for (std::uint32_t i = 0; i < pieces; ++i) {
        tiff += LittleEndian(dataAt + pixels.size(), 4);
        sizeList += LittleEndian(data[i].size(), 4);
        pixels += data[i];
    }
    return tiff + sizeList + pixels;
}

// A GIF of `image` (at most 256 colours) without compression: 9-bit codes
// with a clear code often enough that the code width never grows.
inline std::string GifOf(const wxImage& image) {
    std::vector<unsigned long> palette;
    std::vector<unsigned char> indexes;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const unsigned long rgb =
                (image.GetRed(x, y) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y);
            auto found = std::find(palette.begin(), palette.end(), rgb);
            if (found == palette.end()) {
                palette.push_back(rgb);
                found = palette.end() - 1;
            }
            indexes.push_back(static_cast<unsigned char>(found - palette.begin()));
        }
    }
    palette.resize(256);
    std::string out = "GIF89a";
    auto u16 = [&out](int v) { out += LittleEndian(static_cast<std::uint64_t>(v), 2); };
    u16(image.GetWidth());
    u16(image.GetHeight());
    out += '\xf7';  // global palette of 256 entries
    out += '\0';
    out += '\0';
    for (unsigned long rgb : palette) {
        out += static_cast<char>(rgb >> 16);
        out += static_cast<char>(rgb >> 8);
        out += static_cast<char>(rgb);
    }
    out += ',';
    u16(0);
    u16(0);
    u16(image.GetWidth());
    u16(image.GetHeight());
    out += '\0';
    out += '\x08';  // minimum code size
    std::string codes;
    unsigned long bits = 0;
    int count = 0;
    auto put = [&](unsigned code) {
        bits |= static_cast<unsigned long>(code) << count;
        count += 9;
        while (count >= 8) {
            codes += static_cast<char>(bits & 0xff);
            bits >>= 8;
            count -= 8;
        }
    };
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (i % 250 == 0) {
            put(256);
        }
        put(indexes[i]);
    }
    put(257);
    if (count > 0) {
        codes += static_cast<char>(bits & 0xff);
    }
    for (size_t at = 0; at < codes.size(); at += 255) {
        const std::string block = codes.substr(at, 255);
        out += static_cast<char>(block.size());
        out += block;
    }
    out += '\0';
    out += ';';
    return out;
}

}  // namespace testsupport
