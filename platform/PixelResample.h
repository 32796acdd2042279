#pragma once

// Resampling of 32-bit pixels (four 8-bit channels per word, in any channel
// order) to a new size. Shrinking averages each target pixel over the exact
// source area it covers, which is what halftone stretching approximates and
// what keeps fine patterns from turning into moiré; enlarging interpolates
// linearly between neighbours. Pixels with alpha must be premultiplied.
// Pure arithmetic: safe on any thread for buffers that thread owns.

#include <cstdint>

namespace platform {

// `srcStride` and `dstStride` are in bytes. Sizes below 1 do nothing.
void ResamplePixels(const std::uint32_t* src, int srcWidth, int srcHeight, int srcStride,
                    std::uint32_t* dst, int dstWidth, int dstHeight, int dstStride);

// Nearest neighbour: every target pixel takes the source pixel under its centre.
// For one-bit pictures and masks, whose values must stay exactly what they were.
void ResamplePixelsNearest(const std::uint32_t* src, int srcWidth, int srcHeight, int srcStride,
                           std::uint32_t* dst, int dstWidth, int dstHeight, int dstStride);

}  // namespace platform
