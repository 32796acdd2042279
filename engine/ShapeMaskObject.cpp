/*
 * Copies a valid bitmap as the object's full front picture, then draws it by ANDing it onto the
 * surface under the object's transform.
 */
#include "engine/ShapeMaskObject.h"

#include "engine/EditorGlobals.h"
#include "platform/DrawingSurface.h"

ShapeMaskObject::ShapeMaskObject(const wxBitmap& bitmap) {
    // An invalid bitmap leaves no picture, so Draw does nothing.
    if (!bitmap.IsOk()) {
        return;
    }
    frontBitmap = std::make_unique<wxBitmap>(bitmap);
    frontIsFullPicture = true;
    width = bitmap.GetWidth();
    height = bitmap.GetHeight();
    centreX = width * 0.5;
    centreY = height * 0.5;
}

void ShapeMaskObject::Draw(bool) {
    if (!HasPicture() || !drawingDC) {
        return;
    }
    ApplyTransform(true);
    drawingDC->AndBitmap(*frontBitmap, -(width / 2), -(height / 2));
}

LabelObject* ShapeMaskObject::Clone() const {
    return new ImageObject(*this);
}
