#pragma once

// The affine mapping from logical units (an object's own space) to device units,
// in the six-number form the editor and the label objects compose: a logical
// point (x, y) lands at (x*m11 + y*m21 + dx, x*m12 + y*m22 + dy).
// Pure arithmetic in double precision; needs no display.

namespace platform {

struct PointD {
    double x = 0.0;
    double y = 0.0;
};

// The one rounding rule wherever a whole pixel is needed.
int RoundToPixel(double v);

struct WorldTransform {
    double m11 = 1.0;
    double m12 = 0.0;
    double m21 = 0.0;
    double m22 = 1.0;
    double dx = 0.0;
    double dy = 0.0;

    static WorldTransform Identity() { return WorldTransform{}; }
    // Entries given in single precision, as the label objects keep them.
    static WorldTransform FromFloats(float m11, float m12, float m21, float m22, float dx,
                                     float dy);

    PointD Map(PointD p) const;
    // False when the transform is singular (a zero scale); `out` is then untouched.
    bool Inverted(WorldTransform* out) const;
    // Logical point for a device point; a singular transform gives the point unchanged.
    PointD InverseMap(PointD p) const;

    // The composition in which `given` acts on points first and this transform after.
    WorldTransform LeftMultiplied(const WorldTransform& given) const;

    bool IsIdentity() const;
    bool operator==(const WorldTransform& o) const;
    bool operator!=(const WorldTransform& o) const { return !(*this == o); }
};

}  // namespace platform
