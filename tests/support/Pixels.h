#pragma once

// Comparing pictures pixel for pixel.
#include <wx/bitmap.h>
#include <wx/image.h>

#include <algorithm>

namespace testsupport {

// Whether two pictures are both there, of one size and alike in every pixel
// (colour only; alpha is not compared).
inline bool SamePixels(const wxImage& a, const wxImage& b) {
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

inline bool SamePixels(const wxBitmap& a, const wxBitmap& b) {
    return a.IsOk() && b.IsOk() && SamePixels(a.ConvertToImage(), b.ConvertToImage());
}

}  // namespace testsupport
