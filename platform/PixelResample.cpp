/*
 * Resizes buffers of 8-bit pixels in two separable passes. MakeTaps builds, once per axis, the
 * source pixels and fixed-point weights behind each target pixel: exact area coverage when
 * shrinking, and two neighbours interpolated linearly when enlarging or keeping the size. Resample
 * applies the row taps to whole source rows in a 32-bit accumulator row and rounds it to 8
 * fractional bits. It then applies the column taps to that row and rounds back to bytes.
 * ResamplePixelsNearest uses no weights: it copies the source pixel whose span holds each target
 * centre.
 */
#include "platform/PixelResample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// With 14 weight bits the sums fit in 32 bits: a vertical sum is at most 255 × 2^14, and after it
// is cut to 8 fractional bits a horizontal sum is at most 255 × 2^8 × 2^14, about 2^30.
constexpr int kWeightBits = 14;
constexpr int kOne = 1 << kWeightBits;

// The source pixels and their weights that make up each target pixel along one axis.
struct Taps {
    // The taps of target i are index[first[i]] to index[first[i] + count[i] - 1], with the weights
    // at the same positions; all targets share the flat vectors.
    std::vector<int> first;   // per target pixel: index into index/weight
    std::vector<int> count;   // per target pixel
    std::vector<int> index;   // source pixel
    std::vector<int> weight;  // fixed point, each target's weights sum to kOne
};

// Shrinking 5 to 2 gives scale 2.5. Target 0 spans [0, 2.5) and takes pixels 0, 1 and 2 with cover
// 1, 1 and 0.5, so weights 0.4, 0.4 and 0.2. Target 1 spans [2.5, 5) and takes pixels 2, 3 and 4
// with 0.2, 0.4 and 0.4.
Taps MakeTaps(int srcSize, int dstSize) {
    Taps t;
    t.first.resize(dstSize);
    t.count.resize(dstSize);
    std::vector<double> w;
    for (int i = 0; i < dstSize; ++i) {
        const int start = static_cast<int>(t.index.size());
        w.clear();
        // Equal sizes take the interpolation branch; there s comes out as i, f is 0, and each
        // target copies one source pixel with weight one.
        if (dstSize < srcSize) {
            // Box filter: the exact share of each source pixel in the target's span.
            const double scale = static_cast<double>(srcSize) / dstSize;
            const double lo = i * scale;
            // Capping hi at srcSize keeps floating-point rounding in the last target from reaching
            // past the last source pixel.
            const double hi = std::min<double>((i + 1) * scale, srcSize);
            // Starting at floor(lo) takes in a partly covered first pixel; the cover test drops a
            // pixel that only touches the span at its edge.
            for (int j = static_cast<int>(std::floor(lo)); j < hi && j < srcSize; ++j) {
                const double cover = std::min<double>(j + 1, hi) - std::max<double>(j, lo);
                if (cover > 0) {
                    t.index.push_back(j);
                    w.push_back(cover / scale);
                }
            }
        } else {
            // Linear interpolation between the two source pixels around the centre.
            const double s = (i + 0.5) * srcSize / dstSize - 0.5;
            const int j0 = static_cast<int>(std::floor(s));
            const double f = s - j0;
            const int a = std::clamp(j0, 0, srcSize - 1);
            const int b = std::clamp(j0 + 1, 0, srcSize - 1);
            t.index.push_back(a);
            w.push_back(1.0 - f);
            if (b != a && f > 0) {
                t.index.push_back(b);
                w.push_back(f);
            } else {
                // When both taps clamp to the same pixel, or f is 0, the single tap takes the
                // whole weight instead of 1 - f.
                w.back() = 1.0;
            }
        }
        // Fixed-point weights that sum to exactly one, so flat areas stay flat.
        int sum = 0;
        // The rounding error is added to the largest weight. For 0.4, 0.4 and 0.2, the rounded
        // values are 6554, 6554 and 3277, which sum to 16385. The first 0.4 keeps the place
        // because the comparison is strict, so it drops to 6553.
        std::size_t largest = 0;
        for (std::size_t k = 0; k < w.size(); ++k) {
            const int q = static_cast<int>(std::lround(w[k] * kOne));
            t.weight.push_back(q);
            sum += q;
            if (w[k] > w[largest]) {
                largest = k;
            }
        }
        if (!w.empty()) {
            t.weight[start + largest] += kOne - sum;
        }
        t.first[i] = start;
        t.count[i] = static_cast<int>(w.size());
    }
    return t;
}

// Only the first width × kChannels bytes of each row are read or written, so padding bytes past
// them stay untouched. kChannels is a template parameter, which gives the per-pixel loops a fixed
// length.
template <int kChannels>
void Resample(const std::uint8_t* src, int srcWidth, int srcHeight, int srcStride,
              std::uint8_t* dst, int dstWidth, int dstHeight, int dstStride) {
    const Taps rows = MakeTaps(srcHeight, dstHeight);
    const Taps cols = MakeTaps(srcWidth, dstWidth);
    // The accumulator holds a whole source row, sized by the source width, because the vertical
    // pass runs before any horizontal resizing.
    const int values = srcWidth * kChannels;

    // Vertical pass first over whole rows (contiguous, vectorises), then the
    // horizontal pass on the already shortened rows.
    std::vector<std::uint32_t> acc(values);
    for (int y = 0; y < dstHeight; ++y) {
        // The accumulator is cleared for each target row.
        std::fill(acc.begin(), acc.end(), 0u);
        for (int k = 0; k < rows.count[y]; ++k) {
            const std::uint8_t* row =
                src + static_cast<std::size_t>(rows.index[rows.first[y] + k]) * srcStride;
            const std::uint32_t wt = static_cast<std::uint32_t>(rows.weight[rows.first[y] + k]);
            for (int c = 0; c < values; ++c) {
                acc[c] += wt * row[c];
            }
        }
        // Keep 8 bits of fraction so the second pass cannot overflow 32 bits.
        for (int c = 0; c < values; ++c) {
            // Rounds 14 fractional bits down to 8 by adding half of 2^6 and shifting by 6. A flat
            // row of 200 becomes 200 × 16384 and then 51200, which is 200 × 256.
            acc[c] = (acc[c] + (1u << (kWeightBits - 9))) >> (kWeightBits - 8);
        }
        std::uint8_t* out = dst + static_cast<std::size_t>(y) * dstStride;
        for (int x = 0; x < dstWidth; ++x) {
            std::uint32_t sum[kChannels] = {};
            for (int k = 0; k < cols.count[x]; ++k) {
                const std::uint32_t* p =
                    &acc[static_cast<std::size_t>(cols.index[cols.first[x] + k]) * kChannels];
                const std::uint32_t wt = static_cast<std::uint32_t>(cols.weight[cols.first[x] + k]);
                for (int c = 0; c < kChannels; ++c) {
                    sum[c] += wt * p[c];
                }
            }
            // 22 fraction bits are left in total; for the flat 200, 51200 × 16384 shifted by 22
            // gives 200 again.
            constexpr int shift = kWeightBits + 8;
            for (int c = 0; c < kChannels; ++c) {
                const std::uint32_t v = (sum[c] + (1u << (shift - 1))) >> shift;
                // The cap at 255 stops a value above 255 from wrapping when it is cast to a byte.
                out[x * kChannels + c] = static_cast<std::uint8_t>(std::min<std::uint32_t>(v, 255));
            }
        }
    }
}

}  // namespace

void ResamplePixels(const std::uint8_t* src, int srcWidth, int srcHeight, int srcStride,
                    std::uint8_t* dst, int dstWidth, int dstHeight, int dstStride, int channels) {
    // With a size below 1 or a channel count other than 3 or 4, dst is left untouched.
    if (srcWidth < 1 || srcHeight < 1 || dstWidth < 1 || dstHeight < 1) {
        return;
    }
    if (channels == 3) {
        Resample<3>(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride);
    } else if (channels == 4) {
        Resample<4>(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride);
    }
}

void ResamplePixelsNearest(const std::uint8_t* src, int srcWidth, int srcHeight, int srcStride,
                           std::uint8_t* dst, int dstWidth, int dstHeight, int dstStride,
                           int channels) {
    if (srcWidth < 1 || srcHeight < 1 || dstWidth < 1 || dstHeight < 1 ||
        (channels != 3 && channels != 4)) {
        return;
    }
    // Byte offsets of the source columns are worked out once and shared by every target row.
    std::vector<int> colIndex(dstWidth);
    for (int x = 0; x < dstWidth; ++x) {
        // This is the floor of the target centre (x + 0.5) × srcWidth / dstWidth, doubled to stay
        // in integers and computed in 64 bits. Shrinking 3 to 2 picks columns 3/4 = 0 and 9/4 = 2.
        const long long s = (2LL * x + 1) * srcWidth / (2LL * dstWidth);
        colIndex[x] = static_cast<int>(std::min<long long>(s, srcWidth - 1)) * channels;
    }
    for (int y = 0; y < dstHeight; ++y) {
        const long long sy =
            std::min<long long>((2LL * y + 1) * srcHeight / (2LL * dstHeight), srcHeight - 1);
        // sy is 64-bit, so the row offset is computed without int overflow.
        const std::uint8_t* in = src + sy * srcStride;
        std::uint8_t* out = dst + static_cast<std::size_t>(y) * dstStride;
        for (int x = 0; x < dstWidth; ++x) {
            // Whole pixels are copied byte for byte, so no value is blended or altered.
            std::memcpy(out + x * channels, in + colIndex[x], channels);
        }
    }
}

}  // namespace platform
