#pragma once
#include <cmath>

namespace engine {

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
inline constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    /// The unit vector of the same direction; the zero vector stays zero (never NaN).
    Vec2 Normalized() const {
        const float len = Length();
        return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

/// A rotation. Euler angles are in degrees and composed as the editor shows them: about z first,
/// then x, then y (so a y of 180 mirrors a side-view sprite without touching its z tilt).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    static Quat FromEuler(Vec3 degrees);
    static Quat AngleAxis(float degrees, Vec3 axis);
    /// Euler angles in degrees, each in [0, 360), as the editor reports them.
    Vec3 ToEuler() const;
    /// Inline, so that products with constant factors (the axes a matrix is built from) fold their
    /// multiplications by one; the rounding of every remaining operation stays as written.
    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w,
                w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 Rotate(Vec3 v) const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
};

/// A column-major 4x4 affine matrix: world = parent * local.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 TRS(Vec3 position, const Quat& rotation, Vec3 scale);
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    /// The inverse of an affine matrix; a singular one (a zero scale) gives the identity.
    Mat4 InverseAffine() const;
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
};

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
/// The angle from the +x axis to the vector, in degrees within (-180, 180].
inline float AngleDegrees(Vec2 v) { return std::atan2(v.y, v.x) * kRadToDeg; }

}  // namespace engine
