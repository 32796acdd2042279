#include "engine/Ext80.h"

#include <cmath>

namespace {

constexpr int kBias = 16383;
constexpr std::uint16_t kExponentAllOnes = 0x7FFF;
constexpr std::uint16_t kSignBit = 0x8000;

void PutWord(Ext80::Bytes& bytes, int at, std::uint32_t word) {
    bytes[at] = static_cast<std::uint8_t>(word >> 24);
    bytes[at + 1] = static_cast<std::uint8_t>(word >> 16);
    bytes[at + 2] = static_cast<std::uint8_t>(word >> 8);
    bytes[at + 3] = static_cast<std::uint8_t>(word);
}

std::uint32_t GetWord(const Ext80::Bytes& bytes, int at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

}  // namespace

Ext80::Bytes Ext80::Encode(double value) {
    Bytes bytes{};
    std::uint16_t head = 0;
    if (value < 0) {
        head = kSignBit;
        value = -value;
    }
    if (value == 0) {
        return bytes;  // also negative zero: `value < 0` is false for it
    }
    if (!std::isfinite(value)) {
        head |= kExponentAllOnes;
        bytes[0] = static_cast<std::uint8_t>(head >> 8);
        bytes[1] = static_cast<std::uint8_t>(head);
        return bytes;
    }
    // value = f * 2^e with f in [0.5, 1). A double's e lies in [-1073, 1024], so
    // the biased field e + 16382 is always a positive 15-bit number here.
    int e = 0;
    const double f = std::frexp(value, &e);
    head |= static_cast<std::uint16_t>(e + kBias - 1);
    // Both products are exact: f has at most 53 significant bits.
    const double scaled = std::ldexp(f, 32);
    const double upper = std::floor(scaled);
    const double lower = std::floor(std::ldexp(scaled - upper, 32));
    bytes[0] = static_cast<std::uint8_t>(head >> 8);
    bytes[1] = static_cast<std::uint8_t>(head);
    PutWord(bytes, 2, static_cast<std::uint32_t>(upper));
    PutWord(bytes, 6, static_cast<std::uint32_t>(lower));
    return bytes;
}

double Ext80::Decode(const Bytes& bytes) {
    const std::uint16_t head = static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
    const bool negative = (head & kSignBit) != 0;
    const int exponent = head & kExponentAllOnes;
    const std::uint32_t upper = GetWord(bytes, 2);
    const std::uint32_t lower = GetWord(bytes, 6);
    double value;
    if (exponent == 0 && upper == 0 && lower == 0) {
        return 0.0;
    } else if (exponent == kExponentAllOnes) {
        value = HUGE_VAL;
    } else {
        // ldexp saturates to infinity or flushes to zero outside a double's
        // range, so a hostile exponent cannot misbehave.
        value = std::ldexp(static_cast<double>(upper), exponent - kBias - 31) +
                std::ldexp(static_cast<double>(lower), exponent - kBias - 63);
    }
    return negative ? -value : value;
}
