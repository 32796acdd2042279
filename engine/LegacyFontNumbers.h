#pragma once

#include <wx/font.h>
#include <wx/fontenc.h>
#include <wx/string.h>

// A text object's font as the label file keeps it, in wx 2.4's numbering:
// families 70 default, 71 decorative, 72 roman, 73 script, 74 swiss, 75 modern,
// 76 teletype; styles 90 normal, 93 italic, 94 slant; weights 90 normal,
// 91 light, 92 bold; encodings in wx 2.4's font-encoding order (0 default).
//
// A GTK font forgets some of these (decorative and script read back as
// default, an empty face name as the face fontconfig chose, every encoding as
// UTF-8), so whoever reads a font from a file keeps its numbers and hands them
// back to FromFont when writing.
class LegacyFontNumbers {
public:
    static constexpr int kMinPointSize = 1;
    static constexpr int kMaxPointSize = 1638;
    static constexpr int kFamilyDefault = 70;
    static constexpr int kStyleNormal = 90;
    static constexpr int kStyleItalic = 93;
    static constexpr int kStyleSlant = 94;
    static constexpr int kWeightNormal = 90;
    static constexpr int kWeightLight = 91;
    static constexpr int kWeightBold = 92;
    static constexpr int kEncodingDefault = 0;

    int pointSize = 10;
    int family = kFamilyDefault;
    int style = kStyleNormal;
    int weight = kWeightNormal;
    bool underlined = false;
    wxString faceName;
    int encoding = kEncodingDefault;

    bool operator==(const LegacyFontNumbers& other) const;
    bool operator!=(const LegacyFontNumbers& other) const { return !(*this == other); }

    // Every number lies in the range the file format allows.
    bool IsValid() const;
    // Family, style, weight and encoding numbers that no writer of the format
    // produces become the default of their field; the point size is held to
    // its range. Afterwards IsValid() holds.
    void ReplaceUnknownNumbers();
    // The font these numbers describe. False, with `font` untouched, when any
    // number is out of range. Needs the GUI (GTK fonts need a display).
    bool ToFont(wxFont* font) const;
    // The numbers to write for `font`. `previous`, when given, is what the font
    // was last built from: the numbers GTK cannot report (family, face name,
    // encoding) are taken from it as long as the font still shows them the
    // same way. The point size is held to the range the reader accepts.
    static LegacyFontNumbers FromFont(const wxFont& font,
                                      const LegacyFontNumbers* previous = nullptr);

    // One field each way. The `To...` maps fail for a number no file can hold;
    // the `...Number` maps give the nearest number for a value wx 2.4 lacked.
    static bool ToFamily(int number, wxFontFamily* family);
    static bool ToStyle(int number, wxFontStyle* style);
    static bool ToWeight(int number, wxFontWeight* weight);
    static bool ToEncoding(int number, wxFontEncoding* encoding);
    static int FamilyNumber(wxFontFamily family);
    static int StyleNumber(wxFontStyle style);
    static int WeightNumber(wxFontWeight weight);
    static int EncodingNumber(wxFontEncoding encoding);
};
