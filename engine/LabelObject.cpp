/*
 * Implements what every label object shares: its geometry (centre, box, angle and mirror flags),
 * hit testing and picture drawing on the global drawing surface, its place in the layer's doubly
 * linked z-order, and saving and loading of the common fields. A layer runs from `*layerHead`
 * (topmost) down through `next`, with `prev` pointing up, and each reordering keeps both
 * directions and the head in step. Rotate, Flip, Resize and the reorderings each record an
 * ObjectCommand in the global command history and set the global redraw flag. ApplyTransform sets
 * the surface's world transform before any drawing or hit test.
 */
#include "engine/LabelObject.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/CommandHistory.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelFileReader.h"
#include "engine/LabelFileWriter.h"
#include "engine/ObjectCommand.h"
#include "engine/SafeConversion.h"
#include "platform/DrawingSurface.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kTwoPiSingle = 6.2831855f;
// Beyond this many turns the angle is first brought back with a remainder, so
// the subtraction below ends for any value; closer angles keep the exact
// single-precision steps.
constexpr double kWrapLimit = 64.0 * kTwoPi;
// The largest centre coordinate and box side a label file may give an object,
// in canvas pixels: far beyond any screen, well inside every integer type the
// drawing and the toolkit use.
constexpr double kMaxFileCoordinate = 1 << 20;
constexpr std::int32_t kMaxFileSide = 1 << 16;

// Brings an angle into 0..2π by steps of kTwoPiSingle: 7.0 becomes about 0.7168 after one
// subtraction, and -1.0 becomes about 5.2832. A negative fmod result is fixed by the second loop.
float WrapAngle(float a) {
    if (std::fabs(a) > kWrapLimit) {
        a = static_cast<float>(
            std::fmod(static_cast<double>(a), static_cast<double>(kTwoPiSingle)));
    }
    while (a > kTwoPi) {
        a -= kTwoPiSingle;
    }
    while (a < 0.0f) {
        a += kTwoPiSingle;
    }
    return a;
}

}  // namespace

LabelObject::LabelObject() = default;

LabelObject::LabelObject(wxWindow*, int id, const wxPoint& centre, const wxSize& size)
    : id(id), centreX(centre.x), centreY(centre.y), width(size.x), height(size.y) {}

// Only the id and the geometry are taken from `other`; the list links are not copied.
LabelObject::LabelObject(const LabelObject& other)
    : id(other.id),
      centreX(other.centreX),
      centreY(other.centreY),
      width(other.width),
      height(other.height),
      mirrorY(other.mirrorY),
      mirrorX(other.mirrorX),
      angle(other.angle) {}

// Clears the global selection if it points here, then unlinks, so neither the editor nor the layer
// keeps a pointer to a deleted object.
LabelObject::~LabelObject() {
    if (selectedObject == this) {
        selectedObject = nullptr;
    }
    redrawNeeded = true;
    Unlink();
}

// Transforms are left-multiplied, so points are mirrored first in the object's own axes, then
// rotated and moved to the centre, then mapped by the base transform.
void LabelObject::ApplyTransform(bool skipMirror) {
    drawingDC->SetWorldTransform(baseTransform);
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    drawingDC->LeftMultiplyWorldTransform(
        platform::WorldTransform::FromFloats(c, s, -s, c, ToSingle(centreX), ToSingle(centreY)));
    if (!skipMirror) {
        drawingDC->LeftMultiplyWorldTransform(platform::WorldTransform::FromFloats(
            mirrorX ? -1.0f : 1.0f, 0.0f, 0.0f, mirrorY ? -1.0f : 1.0f, 0.0f, 0.0f));
    }
}

bool LabelObject::HitTest(int x, int y) {
    if (!drawingDC) {
        return false;
    }
    // The box is symmetric, so the mirror cannot change the answer.
    ApplyTransform(true);
    const wxPoint p = drawingDC->DeviceToLogical(wxPoint(x, y));
    // Resetting means the next user of the surface starts from the identity rather than from this
    // object's placement.
    drawingDC->ResetWorldTransform();
    // Halves use integer division: a width of 5 gives w = 2 and accepts x from -2 to 1, which is
    // four columns.
    const int w = width / 2;
    const int h = height / 2;
    return -w <= p.x && p.x < w && -h <= p.y && p.y < h;
}

void LabelObject::Scale(float fx, float fy) {
    centreX *= fx;
    centreY *= fy;
    width = TruncateToInt(width * static_cast<double>(fx));
    height = TruncateToInt(height * static_cast<double>(fy));
}

void LabelObject::Rotate(float degrees) {
    const float oldAngle = angle;
    const double turned = angle + degrees * kRadiansPerDegree;
    if (!std::isfinite(turned)) {
        // No turn is defined; leave the object as it is.
        return;
    }
    // The wrapped angle is stored while the command keeps the unwrapped old one, so undo restores
    // the exact previous value.
    angle = WrapAngle(ToSingle(turned));
    commandHistory.Add(ObjectCommand::Rotation(this, oldAngle));
    redrawNeeded = true;
}

void LabelObject::Flip(bool horizontal) {
    if (horizontal) {
        mirrorX = !mirrorX;
    } else {
        mirrorY = !mirrorY;
    }
    commandHistory.Add(ObjectCommand::Mirroring(this, horizontal));
    redrawNeeded = true;
}

void LabelObject::Resize(float factor) {
    const double oldCentreX = centreX;
    const double oldCentreY = centreY;
    const int oldWidth = width;
    const int oldHeight = height;
    // The unrotated top-left corner stays where it was, in whole pixels.
    const long long left = static_cast<long long>(TruncateToInt(centreX)) - width / 2;
    const long long top = static_cast<long long>(TruncateToInt(centreY)) - height / 2;
    width = TruncateToInt(width * static_cast<double>(factor));
    height = TruncateToInt(height * static_cast<double>(factor));
    // Example: centre 50 and width 20 give left 40; a factor of 1.5 makes width 30 and puts the
    // centre at 40 + 15 = 55. The long long sums keep the int arithmetic from overflowing.
    centreX = static_cast<double>(left + width / 2);
    centreY = static_cast<double>(top + height / 2);
    commandHistory.Add(ObjectCommand::Resizing(this, oldCentreX, oldCentreY, oldWidth, oldHeight));
    redrawNeeded = true;
}

void LabelObject::DrawPictureOverBox(const wxBitmap& picture) {
    if (!drawingDC || width <= 0 || height <= 0 || !picture.IsOk()) {
        return;
    }
    ApplyTransform(false);
    // Picture pixels are scaled onto the box, then the box is centred.
    drawingDC->LeftMultiplyWorldTransform(
        platform::WorldTransform::FromFloats(1, 0, 0, 1, -(width / 2), -(height / 2)));
    drawingDC->LeftMultiplyWorldTransform(platform::WorldTransform::FromFloats(
        static_cast<float>(width) / picture.GetWidth(), 0, 0,
        static_cast<float>(height) / picture.GetHeight(), 0, 0));
    drawingDC->DrawBitmap(picture, 0, 0, picture.GetMask() != nullptr);
}

// Patches the neighbours around this object and, when it was topmost, moves the layer head down to
// `next`. Its own links are cleared, so a second Unlink changes nothing.
void LabelObject::Unlink() {
    if (next) {
        next->prev = prev;
    }
    if (prev) {
        prev->next = next;
    } else if (layerHead && *layerHead == this) {
        *layerHead = next;
    }
    next = nullptr;
    prev = nullptr;
}

void LabelObject::BringToFront(LabelObjectList* list) {
    // Already on top, or not in a layer: nothing changes and no command is recorded.
    if (!prev || !layerHead) {
        return;
    }
    redrawNeeded = true;
    LabelObject* const oldPrev = prev;
    LabelObject* const oldNext = next;
    oldPrev->next = oldNext;
    if (oldNext) {
        oldNext->prev = oldPrev;
    }
    LabelObject* const oldHead = *layerHead;
    prev = nullptr;
    next = oldHead;
    if (oldHead) {
        oldHead->prev = this;
    }
    *layerHead = this;
    // The old neighbours go into the command so that undo can put the object back between them.
    commandHistory.Add(ObjectCommand::ZOrder(this, oldPrev, oldNext, list));
}

void LabelObject::SendToBack(LabelObjectList* list) {
    if (!next) {
        return;
    }
    drawMode = kDrawSelectionAtDepth;
    redrawNeeded = true;
    LabelObject* const oldPrev = prev;
    LabelObject* const oldNext = next;
    // The bottom object is found first, and the object is appended below it after leaving its
    // place; oldNext is non-null here because of the early return.
    LabelObject* bottom = oldNext;
    while (bottom->next) {
        bottom = bottom->next;
    }
    oldNext->prev = oldPrev;
    if (oldPrev) {
        oldPrev->next = oldNext;
    } else if (layerHead && *layerHead == this) {
        *layerHead = oldNext;
    }
    prev = bottom;
    next = nullptr;
    bottom->next = this;
    commandHistory.Add(ObjectCommand::ZOrder(this, oldPrev, oldNext, list));
}

void LabelObject::BringForward(LabelObjectList* list) {
    if (!prev) {
        return;
    }
    drawMode = kDrawSelectionAtDepth;
    redrawNeeded = true;
    // Swaps places with the object just above, so for A, B, C from top to bottom, bringing C
    // forward gives A, C, B.
    LabelObject* const above = prev;
    LabelObject* const oldNext = next;
    // Out from between `above` and the object below.
    above->next = oldNext;
    if (oldNext) {
        oldNext->prev = above;
    }
    // In just above `above`.
    LabelObject* const overAbove = above->prev;
    next = above;
    above->prev = this;
    prev = overAbove;
    if (overAbove) {
        overAbove->next = this;
    } else if (layerHead) {
        *layerHead = this;
    }
    commandHistory.Add(ObjectCommand::ZOrder(this, above, oldNext, list));
}

void LabelObject::SendBackward(LabelObjectList* list) {
    if (!next) {
        return;
    }
    // Moving one step down is the same as moving the object below one step up, so the command
    // recorded is that neighbour's.
    next->BringForward(list);
}

bool LabelObject::Save(LabelFileWriter& out) {
    return SaveBase(out);
}

bool LabelObject::Load(LabelFileReader& in) {
    return LoadBase(in);
}

bool LabelObject::SaveBase(LabelFileWriter& out) {
    // The field order must match LoadBase: centre, box, angle, then the vertical mirror before the
    // horizontal one. Writes after a failure do nothing, so the single check at the end covers all
    // of them.
    out.WriteExt80(centreX);
    out.WriteExt80(centreY);
    out.WriteInt32(width);
    out.WriteInt32(height);
    out.WriteExt80(angle);
    out.WriteInt32(mirrorY ? 1 : 0);
    out.WriteInt32(mirrorX ? 1 : 0);
    return !out.Failed();
}

bool LabelObject::LoadBase(LabelFileReader& in) {
    double x = 0.0;
    double y = 0.0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    double a = 0.0;
    std::int32_t flipY = 0;
    std::int32_t flipX = 0;
    const bool read = in.ReadExt80(&x) && in.ReadExt80(&y) && in.ReadInt32(&w) &&
                      in.ReadInt32(&h) && in.ReadExt80(&a) && in.ReadInt32(&flipY) &&
                      in.ReadInt32(&flipX);
    // An infinite position or angle has no place on a label; such a record is
    // damaged, not a design. Nor has a box no window could hold: its size goes
    // straight to a text object's editor control.
    if (!read || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(a) ||
        std::fabs(a) > FLT_MAX || std::fabs(x) > kMaxFileCoordinate ||
        std::fabs(y) > kMaxFileCoordinate || w < 0 || w > kMaxFileSide || h < 0 ||
        h > kMaxFileSide) {
        return false;
    }
    // The fields are set only after every check passes, so a rejected record leaves the object
    // unchanged. The FLT_MAX bound keeps the float cast of the angle finite.
    centreX = x;
    centreY = y;
    width = w;
    height = h;
    angle = static_cast<float>(a);
    mirrorY = flipY != 0;
    mirrorX = flipX != 0;
    return true;
}
