#pragma once

#include <wx/bitmap.h>

#include <memory>

#include "engine/LabelFileLimits.h"

class LabelFileReader;
class LabelFileWriter;

// The picture part of an object record in the label file: width, height,
// depth, byte count (width x height x 3), the RGB pixels row by row, a mask
// flag and, when set, a second block of pixels that is white where the picture
// is opaque. Background and picture objects write it after the common part.
class PictureRecord {
public:
    // No side may exceed this: larger pictures cannot be drawn here anyway.
    static constexpr int kMaxSide = LabelFileLimits::kMaxPictureSide;

    // Writes `picture`; null or an invalid bitmap writes an empty 0 x 0 record,
    // so a picture that never loaded is not saved as if it had. False when the
    // stream took fewer bytes than it was given, or, before anything is
    // written, when a side exceeds kMaxSide.
    static bool Write(LabelFileWriter& out, const wxBitmap* picture);
    // Reads one record into `picture` (null for an empty record). False, with
    // `picture` untouched, when the record is cut short or its sizes disagree.
    static bool Read(LabelFileReader& in, std::unique_ptr<wxBitmap>* picture);
};
