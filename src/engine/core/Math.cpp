#include "engine/core/Math.h"

#include <bit>
#include <cstdint>

namespace engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const float len = axis.Length();
    if (len < 1e-6f) return {};
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::FromEuler(Vec3 d) {
    // Nearly every object turns only in the plane. A turn of +0 about x or y is exactly the identity,
    // and identity times identity is exactly the identity, so those factors are left out; a -0 still
    // takes the general path, whose signed zeros differ.
    const bool planar = std::bit_cast<std::uint32_t>(d.x) == 0 && std::bit_cast<std::uint32_t>(d.y) == 0;
    if (planar) return Quat{} * AngleAxis(d.z, {0, 0, 1});
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

namespace {

// Both always inlined, so that the constant factors of each caller fold.
[[gnu::always_inline]] inline Vec3 RotateBy(const Quat& q, Vec3 v) {
    const Quat p{v.x, v.y, v.z, 0};
    const Quat r = q * p * q.Inverse();
    return {r.x, r.y, r.z};
}

[[gnu::always_inline]] inline Mat4 BuildTRS(Vec3 t, const Quat& q, Vec3 s) {
    const Vec3 ax = RotateBy(q, {1, 0, 0}) * s.x;
    const Vec3 ay = RotateBy(q, {0, 1, 0}) * s.y;
    const Vec3 az = RotateBy(q, {0, 0, 1}) * s.z;
    Mat4 r;
    r.m[0] = ax.x; r.m[1] = ax.y; r.m[2] = ax.z; r.m[3] = 0;
    r.m[4] = ay.x; r.m[5] = ay.y; r.m[6] = ay.z; r.m[7] = 0;
    r.m[8] = az.x; r.m[9] = az.y; r.m[10] = az.z; r.m[11] = 0;
    r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z; r.m[15] = 1;
    return r;
}

}  // namespace

Vec3 Quat::Rotate(Vec3 v) const { return RotateBy(*this, v); }

namespace {
float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9999f) a = 0;
    return a;
}
}  // namespace

Vec3 Quat::ToEuler() const {
    // Inverse of R = Ry * Rx * Rz: x from the matrix's (2,1) element, then y and z from their pairs.
    const float m21 = 2 * (y * z - w * x);
    const float sinX = Clamp(-m21, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) < 0.99999f) {
        ex = std::asin(sinX);
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
        // Looking straight up or down: y and z turn about the same axis, so all of it goes to y.
        ex = sinX > 0 ? 3.14159265f / 2 : -3.14159265f / 2;
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

Mat4 Mat4::TRS(Vec3 t, const Quat& q, Vec3 s) {
    // A turn about z alone, with x and y exactly +0 as FromEuler makes it, is built with those zeros as
    // constants: the compiler folds only the products whose results it knows exactly, signed zeros
    // included, so the matrix is the same bit for bit at half the work.
    const bool planar = std::bit_cast<std::uint32_t>(q.x) == 0 && std::bit_cast<std::uint32_t>(q.y) == 0;
    if (planar) return BuildTRS(t, Quat{0.0f, 0.0f, q.z, q.w}, s);
    return BuildTRS(t, q, s);
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
            m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::InverseAffine() const {
    // Invert the 3x3 linear part by cofactors, then move the translation through it.
    const float a = m[0], b = m[4], c = m[8];
    const float d = m[1], e = m[5], f = m[9];
    const float g = m[2], h = m[6], i = m[10];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    if (std::fabs(det) < 1e-12f) return {};
    const float inv = 1.0f / det;
    Mat4 r;
    r.m[0] = A * inv;                 r.m[4] = -(b * i - c * h) * inv; r.m[8] = (b * f - c * e) * inv;
    r.m[1] = B * inv;                 r.m[5] = (a * i - c * g) * inv;  r.m[9] = -(a * f - c * d) * inv;
    r.m[2] = C * inv;                 r.m[6] = -(a * h - b * g) * inv; r.m[10] = (a * e - b * d) * inv;
    const Vec3 t = r.MultiplyVector({m[12], m[13], m[14]});
    r.m[12] = -t.x; r.m[13] = -t.y; r.m[14] = -t.z;
    return r;
}

}  // namespace engine
