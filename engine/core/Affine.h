#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// A 2D affine map (rotation, scale, translation in the plane) with z carried along scaled:
// x' = a x + c y + tx, y' = b x + d y + ty, z' = sz z + tz.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float sz = 1, tz = 0;

    static Affine translation(Vec3 t) { return {1, 0, 0, 1, t.x, t.y, 1, t.z}; }
    static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0, 1, 0}; }
    // Translate · rotate about z (degrees) · scale.
    static Affine trs(Vec3 position, float degreesZ, Vec3 scale) {
        const float rad = degreesZ * kDegToRad;
        // Most objects are not turned: the same values as cos and sin of ±0 without calling them.
        const float cs = rad == 0 ? 1.0f : std::cos(rad), sn = rad == 0 ? rad : std::sin(rad);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y, scale.z, position.z};
    }

    Vec3 apply(Vec3 v) const { return {a * v.x + c * v.y + tx, b * v.x + d * v.y + ty, sz * v.z + tz}; }
    Vec2 apply(Vec2 v) const { return {a * v.x + c * v.y + tx, b * v.x + d * v.y + ty}; }
    // this ∘ inner: first inner, then this.
    Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty,
                sz * inner.sz, sz * inner.tz + tz};
    }
    Vec3 applyInverse(Vec3 v) const {
        const float det = a * d - b * c;
        if (det == 0 || sz == 0) return {};
        const float x = v.x - tx, y = v.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det, (v.z - tz) / sz};
    }
    // Average length one local unit takes after the map (for sizes of text and outlines).
    float uniformScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

}  // namespace engine
