#pragma once

#include <array>
#include <cstdint>

// The label file's real numbers: IEEE 754 80-bit extended precision, stored
// big-endian (sign and 15-bit exponent, then the 64-bit significand with its
// integer bit explicit). Our own codec, so the file's bytes never depend on
// how a library happens to serialise doubles.
class Ext80 {
public:
    using Bytes = std::array<std::uint8_t, 10>;

    // Negative zero is written as zero; infinity and NaN become the all-ones
    // exponent with a zero significand (NaN keeps no sign).
    static Bytes Encode(double value);
    // Zero exponent with zero significand is 0; the all-ones exponent is an
    // infinity of the stored sign, whatever its significand (so a stored NaN
    // reads as infinity). Values beyond the range of a double read as
    // infinity, values below it as 0. Every byte sequence decodes.
    static double Decode(const Bytes& bytes);
};
