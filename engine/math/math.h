// Small vector maths for the engine: vectors, colours, quaternions, 4x4 matrices.
// Euler angles are in degrees and applied Z first, then X, then Y (roll, pitch, yaw),
// so a rotation of (x, y, z) is Ry * Rx * Rz. World up is +Y, forward is +Z.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

// If lo is above hi, hi wins, because the upper limit is applied last.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Goes past the ends when t leaves 0..1: from 10 to 20 with t = 1.5 this gives 25, where Lerp
// stops at 20.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of a division by zero. A falling range works too: from 10 to 0, the
// value 2.5 gives 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float cur, float target, float maxDelta) {
  // Landing exactly on the target avoids overshoot: from 5 to 9 in steps of 3 the values are 8,
  // then 9.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares components exactly, with no tolerance, so results of different calculations may
  // differ by rounding.
  bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  bool operator==(const Vec3&) const = default;
  // Index 0 is x and 1 is y; every other index gives z, with no range check.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  // Saves the square root where only a comparison is needed; limits must then be squared as well.
  float LengthSq() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(LengthSq()); }
  Vec3 Normalized() const {
    float l = Length();
    // A vector of almost no length gives zero, not infinities, so callers that need a direction
    // must test for it, as LookRotation does.
    return l > 1e-8f ? *this / l : Vec3{};
  }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
};
inline Vec3 operator*(float s, Vec3 v) { return v * s; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters, since swapping the arguments flips the sign. Up cross Forward is Right, the
// order in which LookRotation builds its axes.
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
inline Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
inline Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
  Vec3 d = target - cur;
  float l = d.Length();
  // The second test keeps a tiny distance out of the division below, even when maxDelta is
  // negative.
  if (l <= maxDelta || l < 1e-8f) return target;
  // Steps along the straight line, not per axis: from the origin towards (3, 4, 0) with maxDelta
  // 2.5 the result is (1.5, 2, 0).
  return cur + d / l * maxDelta;
}

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  bool operator==(const Vec4&) const = default;
};

// Insets of the screen's safe area (a notch, a status bar, a home bar), in pixels from each edge.
struct ScreenInsets {
  float top = 0, bottom = 0, left = 0, right = 0;
  bool operator==(const ScreenInsets&) const = default;
};

// Linear colour with alpha, components 0..1.
struct Color {
  // A default colour is opaque white, which leaves anything multiplied by it unchanged.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  // Alpha is scaled too, and neither this nor the sum clamps, so components can leave 0..1.
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB.
  static constexpr Color Hex(uint32_t rgb, float a = 1.0f) {
    // Takes one byte per channel: 0xFF8000 gives 1, 128 / 255 = about 0.502, and 0. Bits above the
    // lowest 24 are ignored, so alpha comes only from the second argument.
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
  }
};
inline Color Lerp(Color a, Color b, float t) {
  // Clamped once here for all four channels; alpha is blended like the rest.
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

struct Quat {
  // The default is no rotation. Rotating vectors and taking the conjugate as inverse both rely on
  // unit length, which the constructor does not enforce.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  bool operator==(const Quat&) const = default;
  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  // The product applies q first and then this rotation, so the order cannot be swapped freely.
  Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates without building a matrix. For 90 degrees about Y, u = (0, 0.707, 0) and w = 0.707;
  // Forward gives t = (1.414, 0, 0), and the sum (0, 0, 1) + (1, 0, 0) + (0, 0, -1) is Right.
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
  }
  // The inverse rotation, as long as the quaternion is of unit length.
  Quat Conjugate() const { return {-x, -y, -z, w}; }
  Quat Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Falls back to the identity, since an all-zero quaternion stands for no rotation at all.
    return l > 1e-8f ? Quat{x / l, y / l, z / l, w / l} : Identity();
  }
  static Quat AxisAngle(Vec3 axis, float degrees) {
    Vec3 a = axis.Normalized();
    // A quaternion holds half the angle: 90 degrees about Y gives y = w = about 0.707. The axis
    // may have any length above zero; a zero axis leaves only w, which turns no vector.
    float h = degrees * kDegToRad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  // Degrees; Z, then X, then Y.
  static Quat Euler(Vec3 deg) {
    // Read from right to left, the factors turn about Z, then X, then Y. EulerAngles undoes
    // exactly this order, so the two must change together.
    return AxisAngle({0, 1, 0}, deg.y) * AxisAngle({1, 0, 0}, deg.x) * AxisAngle({0, 0, 1}, deg.z);
  }
  static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
  Vec3 EulerAngles() const;  // inverse of Euler, degrees in [0, 360)
};
inline float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Normalised linear interpolation along the shorter arc.
inline Quat Nlerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  // A quaternion and its negative are the same rotation. Flipping one when they lie on opposite
  // sides makes the blend take the short way round.
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}
Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
float Angle(Quat a, Quat b);  // degrees
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

// Column-major 4x4 matrix, as GL expects.
struct Mat4 {
  // Starts as the identity, and TRS, Ortho and View set only the elements they need, so this
  // default must stay.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Columns are stored one after another, so the translation, column 3, sits in m[12] to m[14].
  // Indexes are not checked and must be 0 to 3.
  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }
  Mat4 operator*(const Mat4& o) const;
  // Includes the translation and divides by w where needed; MultiplyVector does neither.
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  Vec4 operator*(Vec4 v) const;
  // Gives the identity for a matrix that cannot be inverted, with no other sign of failure.
  Mat4 Inverse() const;
  static Mat4 Identity() { return {}; }
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  // The field of view is the vertical one; aspect is width over height and narrows x. The planes
  // are positive distances in front of the camera.
  static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
  // World-to-view for a camera at eye with rotation rot. The world is left-handed (X right,
  // Y up, Z forward); view space is GL's (camera looks down -Z), so this flips handedness
  // and front faces wind clockwise in view space.
  static Mat4 View(Vec3 eye, Quat rot);
};

}  // namespace engine
