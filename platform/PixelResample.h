#pragma once

// Resampling of pixels of 8-bit channels (3 per pixel, as in wxImage, or 4, as
// in cairo's 32-bit formats; any channel order) to a new size. Shrinking averages each target pixel
// over the exact source area it covers, which is what halftone stretching approximates and what
// keeps fine patterns from turning into moiré; enlarging interpolates linearly between neighbours.
// Pixels with alpha must be premultiplied. Pure arithmetic: safe on any thread for buffers that
// thread owns.

#include <cstdint>

namespace platform {

// `srcStride` and `dstStride` are in bytes; `channels` is 3 or 4. Sizes below
// 1, or another channel count, do nothing.
void ResamplePixels(const std::uint8_t* src, int srcWidth, int srcHeight, int srcStride,
                    std::uint8_t* dst, int dstWidth, int dstHeight, int dstStride, int channels);

// Nearest neighbour: every target pixel takes the source pixel under its centre.
// For one-bit pictures and masks, whose values must stay exactly what they were.
void ResamplePixelsNearest(const std::uint8_t* src, int srcWidth, int srcHeight, int srcStride,
                           std::uint8_t* dst, int dstWidth, int dstHeight, int dstStride,
                           int channels);

}  // namespace platform
