#pragma once

#include <wx/bitmap.h>

#include "engine/ImageObject.h"

// The label-shape overlay: the form's region picture scaled to the canvas, in
// the editor's top layer, combined with everything below it by a logical AND
// (white leaves the label as it is, the guide lines darken it). It is drawn at
// its bitmap's own pixel size whatever its box says, and never saved.
class ShapeMaskObject : public ImageObject {
public:
    // The box is the bitmap's size, centred on the bitmap's middle.
    explicit ShapeMaskObject(const wxBitmap& bitmap);

    void Draw(bool highQuality) override;
    // A plain picture object with the same bitmaps.
    LabelObject* Clone() const override;
};
