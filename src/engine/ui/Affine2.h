#pragma once
#include "engine/core/Math.h"

namespace engine {

/// A 2D affine map p -> (a*x + c*y + tx, b*x + d*y + ty): the UI's placement of rectangles, with
/// scale and rotation about z.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotation(float degrees) {
        const float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// This after o: (this * o)(p) = this(o(p)).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// The inverse map; a collapsed map (zero scale) gives one that sends everything to the origin.
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace engine
