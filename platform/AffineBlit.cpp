#include "platform/AffineBlit.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr int kFracBits = 16;
constexpr std::int64_t kOne = std::int64_t(1) << kFracBits;

inline std::uint32_t Row(const PixelBuffer& b, int y, int x) {
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(b.pixels) +
                                                  static_cast<std::size_t>(y) * b.stride)[x];
}

// Blends two pixels with weights wa + wb = 256, two channels at a time.
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t wb) {
    const std::uint32_t wa = 256 - wb;
    const std::uint32_t rb = ((a & 0x00ff00ffu) * wa + (b & 0x00ff00ffu) * wb) >> 8;
    const std::uint32_t ag = ((a >> 8) & 0x00ff00ffu) * wa + ((b >> 8) & 0x00ff00ffu) * wb;
    return (rb & 0x00ff00ffu) | (ag & 0xff00ff00u);
}

// Bilinear sample at whole index (iu, iv) with fractions wu, wv out of 256;
// (iu + 1, iv + 1) must lie inside the picture.
inline std::uint32_t Bilinear(const PixelBuffer& b, int iu, int iv, std::uint32_t wu,
                              std::uint32_t wv) {
    const auto* top =
        reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(b.pixels) +
                                               static_cast<std::size_t>(iv) * b.stride) +
        iu;
    const auto* bottom = reinterpret_cast<const std::uint32_t*>(
        reinterpret_cast<const std::uint8_t*>(top) + b.stride);
#if defined(__SSE2__)
    // Both pixels of a row in one load; channels widened to 16 bits.
    const __m128i zero = _mm_setzero_si128();
    const __m128i t =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
    const __m128i d =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero);
    const __m128i v = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(t, _mm_set1_epi16(static_cast<short>(256 - wv))),
                      _mm_mullo_epi16(d, _mm_set1_epi16(static_cast<short>(wv)))),
        8);
    const __m128i weights =
        _mm_set_epi16(short(wu), short(wu), short(wu), short(wu), short(256 - wu), short(256 - wu),
                      short(256 - wu), short(256 - wu));
    const __m128i h = _mm_mullo_epi16(v, weights);
    const __m128i sum = _mm_srli_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), 8);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
#else
    return Lerp(Lerp(top[0], top[1], wu), Lerp(bottom[0], bottom[1], wu), wv);
#endif
}

// Multiplies all four channels by k / 256.
inline std::uint32_t Scale(std::uint32_t p, std::uint32_t k) {
    const std::uint32_t rb = ((p & 0x00ff00ffu) * k) >> 8;
    const std::uint32_t ag = ((p >> 8) & 0x00ff00ffu) * k;
    return (rb & 0x00ff00ffu) | (ag & 0xff00ff00u);
}

// Premultiplied OVER.
inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = src >> 24;
    if (a == 255) {
        return src;
    }
    if (a == 0 && src == 0) {
        return dst;
    }
    const std::uint32_t k = 255 - a;
    // dst * (255 - a) / 255, rounded, two channels at a time.
    std::uint32_t rb = (dst & 0x00ff00ffu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    std::uint32_t ag = ((dst >> 8) & 0x00ff00ffu) * k + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return src + (rb | ag);
}

// The x interval (pixel centres) of a row where lo <= f(x) <= hi for f(x) = a * x + b.
void Limit(double a, double b, double lo, double hi, double* from, double* to) {
    if (a == 0) {
        if (b < lo || b > hi) {
            *from = 1;
            *to = 0;
        }
        return;
    }
    double x1 = (lo - b) / a;
    double x2 = (hi - b) / a;
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    *from = std::max(*from, x1);
    *to = std::min(*to, x2);
}

// The picture coordinate at the centre of pixel x of a row.
inline double AtCentre(double du, double bu, int x) {
    return du * (x + 0.5) + bu;
}

// Pixels x from..to of a row, with edge coverage and clamped sampling.
void EdgePixels(const PixelBuffer& picture, double u, double v, double du, double dv, double su,
                double sv, bool bilinear, std::uint32_t* out, int from, int to) {
    const int w = picture.width;
    const int h = picture.height;
    for (int x = from; x <= to; ++x, u += du, v += dv) {
        const double edge = std::min(std::min(u, w - u) * su, std::min(v, h - v) * sv) + 0.5;
        if (edge <= 0) {
            continue;
        }
        std::uint32_t p;
        if (bilinear) {
            const double su0 = u - 0.5;
            const double sv0 = v - 0.5;
            const double fu = std::floor(su0);
            const double fv = std::floor(sv0);
            const auto wu = static_cast<std::uint32_t>((su0 - fu) * 256) & 255;
            const auto wv = static_cast<std::uint32_t>((sv0 - fv) * 256) & 255;
            const int ua = static_cast<int>(std::clamp(fu, 0.0, w - 1.0));
            const int ub = static_cast<int>(std::clamp(fu + 1, 0.0, w - 1.0));
            const int va = static_cast<int>(std::clamp(fv, 0.0, h - 1.0));
            const int vb = static_cast<int>(std::clamp(fv + 1, 0.0, h - 1.0));
            p = Lerp(Lerp(Row(picture, va, ua), Row(picture, va, ub), wu),
                     Lerp(Row(picture, vb, ua), Row(picture, vb, ub), wu), wv);
        } else {
            const int iu = static_cast<int>(std::clamp(std::floor(u), 0.0, w - 1.0));
            const int iv = static_cast<int>(std::clamp(std::floor(v), 0.0, h - 1.0));
            p = Row(picture, iv, iu);
        }
        if (edge < 1) {
            p = Scale(p, static_cast<std::uint32_t>(edge * 256));
        }
        out[x] = Over(p, out[x]);
    }
}

}  // namespace

void BlitAffine(const PixelBuffer& picture, const WorldTransform& toDevice,
                const PixelBuffer& target, PixelRect clip, bool bilinear) {
    const int w = picture.width;
    const int h = picture.height;
    if (w <= 0 || h <= 0 || !picture.pixels || !target.pixels) {
        return;
    }
    WorldTransform inv;
    if (!toDevice.Inverted(&inv)) {
        return;
    }
    clip.left = std::max(clip.left, 0);
    clip.top = std::max(clip.top, 0);
    clip.right = std::min(clip.right, target.width);
    clip.bottom = std::min(clip.bottom, target.height);

    // Target pixels per picture pixel along each picture axis: turns distances
    // to the picture's edges into target pixels for the edge coverage.
    const double su = std::hypot(toDevice.m11, toDevice.m12);
    const double sv = std::hypot(toDevice.m21, toDevice.m22);
    const double padU = 0.5 / su;
    const double padV = 0.5 / sv;

    // The device bounding box of the picture, half a pixel wider for the edges.
    double minY = HUGE_VAL, maxY = -HUGE_VAL;
    for (const PointD c :
         {PointD{0, 0}, PointD{double(w), 0}, PointD{0, double(h)}, PointD{double(w), double(h)}}) {
        const PointD d = toDevice.Map(c);
        minY = std::min(minY, d.y);
        maxY = std::max(maxY, d.y);
    }
    const int y0 = std::max(clip.top, static_cast<int>(std::floor(minY - 0.5)));
    const int y1 = std::min(clip.bottom, static_cast<int>(std::ceil(maxY + 0.5)));

    // Read the picture through once in memory order: the turned walk below
    // jumps between its rows, and a picture not yet in the cache would then
    // cost a full memory latency per cache line instead of a streamed read.
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(picture.pixels);
        const std::size_t size = static_cast<std::size_t>(picture.stride) * h;
        std::uint32_t sink = 0;
        for (std::size_t i = 0; i < size; i += 64) {
            sink += bytes[i];
        }
        volatile std::uint32_t keep = sink;
        (void)keep;
    }

    // Picture coordinates along a row: u = inv.m11 * x + (inv.m21 * y + inv.dx).
    const double du = inv.m11;
    const double dv = inv.m12;
    for (int y = y0; y < y1; ++y) {
        const double yc = y + 0.5;
        const double bu = inv.m21 * yc + inv.dx;
        const double bv = inv.m22 * yc + inv.dy;
        double from = clip.left + 0.5;
        double to = clip.right - 0.5;
        Limit(du, bu, -padU, w + padU, &from, &to);
        Limit(dv, bv, -padV, h + padV, &from, &to);
        if (from > to) {
            continue;
        }
        const int x0 = std::max(clip.left, static_cast<int>(std::ceil(from - 0.5)));
        const int x1 = std::min(clip.right - 1, static_cast<int>(std::floor(to - 0.5)));
        auto* out =
            reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target.pixels) +
                                             static_cast<std::size_t>(y) * target.stride);
        // Pixels whose samples lie wholly inside the picture and which are
        // wholly covered take the fast loop; the few at the edges the careful one.
        double innerFrom = x0 + 0.5;
        double innerTo = x1 + 0.5;
        const double margin = 0.02;  // fixed-point drift along a row stays far below this
        const double loU = std::max(bilinear ? 0.5 : 0.0, 0.5 / su) + margin;
        const double hiU = std::min(bilinear ? w - 0.5 : double(w), w - 0.5 / su) - margin;
        const double loV = std::max(bilinear ? 0.5 : 0.0, 0.5 / sv) + margin;
        const double hiV = std::min(bilinear ? h - 0.5 : double(h), h - 0.5 / sv) - margin;
        Limit(du, bu, loU, hiU, &innerFrom, &innerTo);
        Limit(dv, bv, loV, hiV, &innerFrom, &innerTo);
        int i0 = x1 + 1;
        int i1 = x1;
        if (innerFrom <= innerTo) {
            i0 = std::max(x0, static_cast<int>(std::ceil(innerFrom - 0.5)));
            i1 = std::min(x1, static_cast<int>(std::floor(innerTo - 0.5)));
        }
        if (i0 > i1) {
            i0 = x1 + 1;
            i1 = x1;
        }
        EdgePixels(picture, AtCentre(du, bu, x0), AtCentre(dv, bv, x0), du, dv, su, sv, bilinear,
                   out, x0, i0 - 1);
        const double uc = AtCentre(du, bu, i0) - (bilinear ? 0.5 : 0.0);
        const double vc = AtCentre(dv, bv, i0) - (bilinear ? 0.5 : 0.0);
        std::int64_t fu = std::llround(uc * kOne);
        std::int64_t fv = std::llround(vc * kOne);
        const std::int64_t fdu = std::llround(du * kOne);
        const std::int64_t fdv = std::llround(dv * kOne);
        if (bilinear) {
            for (int x = i0; x <= i1; ++x, fu += fdu, fv += fdv) {
                const std::uint32_t p = Bilinear(
                    picture, static_cast<int>(fu >> kFracBits), static_cast<int>(fv >> kFracBits),
                    static_cast<std::uint32_t>((fu >> (kFracBits - 8)) & 255),
                    static_cast<std::uint32_t>((fv >> (kFracBits - 8)) & 255));
                out[x] = Over(p, out[x]);
            }
        } else {
            for (int x = i0; x <= i1; ++x, fu += fdu, fv += fdv) {
                out[x] = Over(Row(picture, static_cast<int>(fv >> kFracBits),
                                  static_cast<int>(fu >> kFracBits)),
                              out[x]);
            }
        }
        EdgePixels(picture, AtCentre(du, bu, i1 + 1), AtCentre(dv, bv, i1 + 1), du, dv, su, sv,
                   bilinear, out, i1 + 1, x1);
    }
}

}  // namespace platform
