/*
 * Converts between wxWidgets font enums and the small integers stored in label files. Family and
 * encoding numbers are positions in a table plus a first number; style and weight numbers use
 * switches. ToFont and FromFont are the two directions of the conversion. IsValid and
 * ReplaceUnknownNumbers check and repair numbers read from a file with the same To* functions.
 * FromFont can take the numbers previously read for the font and keep them wherever they still
 * produce the same font.
 */
#include "engine/LegacyFontNumbers.h"

#include <algorithm>
#include <iterator>

namespace {

// A family's number is kFirstFamilyNumber plus its position in this table, so the order must not
// change.
constexpr wxFontFamily kFamilies[] = {
    wxFONTFAMILY_DEFAULT, wxFONTFAMILY_DECORATIVE, wxFONTFAMILY_ROMAN,    wxFONTFAMILY_SCRIPT,
    wxFONTFAMILY_SWISS,   wxFONTFAMILY_MODERN,     wxFONTFAMILY_TELETYPE,
};
constexpr int kFirstFamilyNumber = LegacyFontNumbers::kFamilyDefault;

// wx 2.4 numbered the encodings from -1 in this order; later versions slipped
// KOI8-U in after KOI8, CP1258 and CP1361 in before the CP12 end mark, and
// made the Unicode entry after EUC-JP an alias, so the numbers no longer match.
// The end marks are kept too: a file may hold whatever wx 2.4 reported.
constexpr wxFontEncoding kEncodings[] = {
    wxFONTENCODING_SYSTEM,       // -1
    wxFONTENCODING_DEFAULT,      // 0
    wxFONTENCODING_ISO8859_1,    // 1
    wxFONTENCODING_ISO8859_2,    // 2
    wxFONTENCODING_ISO8859_3,    // 3
    wxFONTENCODING_ISO8859_4,    // 4
    wxFONTENCODING_ISO8859_5,    // 5
    wxFONTENCODING_ISO8859_6,    // 6
    wxFONTENCODING_ISO8859_7,    // 7
    wxFONTENCODING_ISO8859_8,    // 8
    wxFONTENCODING_ISO8859_9,    // 9
    wxFONTENCODING_ISO8859_10,   // 10
    wxFONTENCODING_ISO8859_11,   // 11
    wxFONTENCODING_ISO8859_12,   // 12
    wxFONTENCODING_ISO8859_13,   // 13
    wxFONTENCODING_ISO8859_14,   // 14
    wxFONTENCODING_ISO8859_15,   // 15
    wxFONTENCODING_ISO8859_MAX,  // 16
    wxFONTENCODING_KOI8,         // 17
    wxFONTENCODING_ALTERNATIVE,  // 18
    wxFONTENCODING_BULGARIAN,    // 19
    wxFONTENCODING_CP437,        // 20
    wxFONTENCODING_CP850,        // 21
    wxFONTENCODING_CP852,        // 22
    wxFONTENCODING_CP855,        // 23
    wxFONTENCODING_CP866,        // 24
    wxFONTENCODING_CP874,        // 25
    wxFONTENCODING_CP932,        // 26
    wxFONTENCODING_CP936,        // 27
    wxFONTENCODING_CP949,        // 28
    wxFONTENCODING_CP950,        // 29
    wxFONTENCODING_CP1250,       // 30
    wxFONTENCODING_CP1251,       // 31
    wxFONTENCODING_CP1252,       // 32
    wxFONTENCODING_CP1253,       // 33
    wxFONTENCODING_CP1254,       // 34
    wxFONTENCODING_CP1255,       // 35
    wxFONTENCODING_CP1256,       // 36
    wxFONTENCODING_CP1257,       // 37
    wxFONTENCODING_CP12_MAX,     // 38
    wxFONTENCODING_UTF7,         // 39
    wxFONTENCODING_UTF8,         // 40
    wxFONTENCODING_EUC_JP,       // 41
    wxFONTENCODING_UNICODE,      // 42
    wxFONTENCODING_MAX,          // 43
};
// The table starts at -1, so the entry at index i has number i - 1; wxFONTENCODING_DEFAULT is
// number 0.
constexpr int kFirstEncodingNumber = -1;

// On an out-of-range number, returns false and leaves *value unwritten.
template <typename Enum, std::size_t N>
bool FromTable(const Enum (&table)[N], int first, int number, Enum* value) {
    // Widened so that no int, however hostile, overflows the index arithmetic.
    const long long index = static_cast<long long>(number) - first;
    if (index < 0 || index >= static_cast<long long>(N)) {
        return false;
    }
    *value = table[index];
    return true;
}

template <typename Enum, std::size_t N>
int ToTable(const Enum (&table)[N], int first, Enum value, int otherwise) {
    // Returns the first match, so a value that appears more than once in the table maps to its
    // lowest number.
    const auto found = std::find(std::begin(table), std::end(table), value);
    return found == std::end(table) ? otherwise
                                    : first + static_cast<int>(found - std::begin(table));
}

// What this platform reports as the encoding of a font made with the default
// one (GTK: UTF-8, for every font). It tells nothing about the font, so such a
// font is written with the default number.
wxFontEncoding ReportedDefaultEncoding() {
    // Computed once, on first use, from a 10-point font built with the default encoding; the
    // toolkit must already be running by then.
    static const wxFontEncoding reported = wxFont(wxFontInfo(10)).GetEncoding();
    return reported;
}

}  // namespace

bool LegacyFontNumbers::operator==(const LegacyFontNumbers& other) const {
    return pointSize == other.pointSize && family == other.family && style == other.style &&
           weight == other.weight && underlined == other.underlined && faceName == other.faceName &&
           encoding == other.encoding;
}

bool LegacyFontNumbers::IsValid() const {
    wxFontFamily f;
    wxFontStyle s;
    wxFontWeight w;
    wxFontEncoding e;
    // True only when the point size is within bounds and every number is known to its table or
    // switch.
    return pointSize >= kMinPointSize && pointSize <= kMaxPointSize && ToFamily(family, &f) &&
           ToStyle(style, &s) && ToWeight(weight, &w) && ToEncoding(encoding, &e);
}

void LegacyFontNumbers::ReplaceUnknownNumbers() {
    // Clamps the size and resets each unknown number to its default; the face name and underline
    // flag stay as read.
    pointSize = std::clamp(pointSize, kMinPointSize, kMaxPointSize);
    wxFontFamily f;
    wxFontStyle s;
    wxFontWeight w;
    wxFontEncoding e;
    if (!ToFamily(family, &f)) {
        family = kFamilyDefault;
    }
    if (!ToStyle(style, &s)) {
        style = kStyleNormal;
    }
    if (!ToWeight(weight, &w)) {
        weight = kWeightNormal;
    }
    if (!ToEncoding(encoding, &e)) {
        encoding = kEncodingDefault;
    }
}

bool LegacyFontNumbers::ToFont(wxFont* font) const {
    if (!IsValid()) {
        return false;
    }
    wxFontFamily f = wxFONTFAMILY_DEFAULT;
    wxFontStyle s = wxFONTSTYLE_NORMAL;
    wxFontWeight w = wxFONTWEIGHT_NORMAL;
    wxFontEncoding e = wxFONTENCODING_DEFAULT;
    // The results are ignored because IsValid has already passed all four numbers.
    ToFamily(family, &f);
    ToStyle(style, &s);
    ToWeight(weight, &w);
    ToEncoding(encoding, &e);
    const wxFont made(pointSize, f, s, w, underlined, faceName, e);
    // The toolkit may still refuse the combination; *font then stays unchanged.
    if (!made.IsOk()) {
        return false;
    }
    *font = made;
    return true;
}

LegacyFontNumbers LegacyFontNumbers::FromFont(const wxFont& font,
                                              const LegacyFontNumbers* previous) {
    LegacyFontNumbers numbers;
    if (!font.IsOk()) {
        // An invalid font gives default-constructed numbers.
        return numbers;
    }
    numbers.pointSize = std::clamp(font.GetPointSize(), kMinPointSize, kMaxPointSize);
    numbers.family = FamilyNumber(font.GetFamily());
    numbers.style = StyleNumber(font.GetStyle());
    numbers.weight = WeightNumber(font.GetWeight());
    numbers.underlined = font.GetUnderlined();
    numbers.faceName = font.GetFaceName();
    // The platform reports the same default encoding for every font, so such a font is written as
    // 0, the number for wxFONTENCODING_DEFAULT.
    numbers.encoding =
        font.GetEncoding() == ReportedDefaultEncoding() ? 0 : EncodingNumber(font.GetEncoding());
    if (previous == nullptr) {
        return numbers;
    }
    // Family, face and encoding do not depend on the size: probe at the font's.
    LegacyFontNumbers probe = *previous;
    probe.pointSize = numbers.pointSize;
    wxFont shown;
    // Previous numbers that are invalid or that the toolkit refuses are ignored; the fresh numbers
    // stand.
    if (!probe.ToFont(&shown)) {
        return numbers;
    }
    if (shown.GetFamily() == font.GetFamily() && shown.GetFaceName() == font.GetFaceName()) {
        numbers.family = previous->family;
        numbers.faceName = previous->faceName;
    }
    // The encoding is judged separately, so a changed face can still keep the previous encoding
    // number.
    if (shown.GetEncoding() == font.GetEncoding()) {
        numbers.encoding = previous->encoding;
    }
    return numbers;
}

bool LegacyFontNumbers::ToFamily(int number, wxFontFamily* family) {
    return FromTable(kFamilies, kFirstFamilyNumber, number, family);
}

bool LegacyFontNumbers::ToStyle(int number, wxFontStyle* style) {
    // Numbers outside these three leave *style unwritten and return false.
    switch (number) {
        case kStyleNormal:
            *style = wxFONTSTYLE_NORMAL;
            return true;
        case kStyleItalic:
            *style = wxFONTSTYLE_ITALIC;
            return true;
        case kStyleSlant:
            *style = wxFONTSTYLE_SLANT;
            return true;
        default:
            return false;
    }
}

bool LegacyFontNumbers::ToWeight(int number, wxFontWeight* weight) {
    // Numbers outside these three leave *weight unwritten and return false.
    switch (number) {
        case kWeightNormal:
            *weight = wxFONTWEIGHT_NORMAL;
            return true;
        case kWeightLight:
            *weight = wxFONTWEIGHT_LIGHT;
            return true;
        case kWeightBold:
            *weight = wxFONTWEIGHT_BOLD;
            return true;
        default:
            return false;
    }
}

bool LegacyFontNumbers::ToEncoding(int number, wxFontEncoding* encoding) {
    return FromTable(kEncodings, kFirstEncodingNumber, number, encoding);
}

int LegacyFontNumbers::FamilyNumber(wxFontFamily family) {
    // A family missing from the table is written as the first family number, the default family.
    return ToTable(kFamilies, kFirstFamilyNumber, family, kFirstFamilyNumber);
}

int LegacyFontNumbers::StyleNumber(wxFontStyle style) {
    // Any other style, the invalid one included, is written as normal.
    switch (style) {
        case wxFONTSTYLE_ITALIC:
            return kStyleItalic;
        case wxFONTSTYLE_SLANT:
            return kStyleSlant;
        default:
            return kStyleNormal;
    }
}

int LegacyFontNumbers::WeightNumber(wxFontWeight weight) {
    // wx 3 grades weights from 100 to 1000; wx 2.4 knew three of them.
    if (weight == wxFONTWEIGHT_INVALID) {
        return kWeightNormal;
    }
    // For example, weight 300 becomes light, 500 (MEDIUM) stays normal, and 600 becomes bold.
    if (weight < wxFONTWEIGHT_NORMAL) {
        return kWeightLight;
    }
    if (weight > wxFONTWEIGHT_MEDIUM) {
        return kWeightBold;
    }
    return kWeightNormal;
}

int LegacyFontNumbers::EncodingNumber(wxFontEncoding encoding) {
    // An encoding missing from the table is written as kEncodingDefault.
    return ToTable(kEncodings, kFirstEncodingNumber, encoding, kEncodingDefault);
}
