/*
 * Converts between Euler angles, quaternions and matrices, and builds and inverts the 4x4 matrices
 * that carry points from object to world, view and clip space. Matrices multiply column vectors,
 * so the right-hand factor acts first and a full chain reads Perspective or Ortho, times View,
 * times TRS. TRS and View use the rotation as given, so it must be of unit length. A zero forward
 * vector or a singular matrix gives the identity instead of dividing by zero.
 */
#include "engine/math/math.h"

namespace engine {

Vec3 Quat::EulerAngles() const {
  // Inverse of Ry * Rx * Rz.
  Quat q = Normalized();
  // This is the sine of the pitch. Rounding can carry it just past 1, where asin would give NaN,
  // hence the clamp.
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  sinX = Clamp(sinX, -1.0f, 1.0f);
  float ex = std::asin(sinX);
  float ey, ez;
  // Beyond about 89.2 degrees of pitch, yaw and roll turn about nearly the same axis and cannot be
  // told apart. The other branch then puts the whole turn into yaw and sets roll to 0.
  if (std::fabs(sinX) < 0.9999f) {
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  } else {
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0.0f;
  }
  // Brings negative angles up by a full turn, so a pitch of -30 is returned as 330.
  auto wrap = [](float rad) {
    float d = std::fmod(rad * kRadToDeg, 360.0f);
    return d < 0 ? d + 360.0f : d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  // Normalized gives zero for a vector too short to have a direction, and that ends here as no
  // rotation.
  if (f.LengthSq() < 1e-12f) return Quat::Identity();
  Vec3 r = Cross(up, f);
  if (r.LengthSq() < 1e-12f) r = Cross(Vec3{0, 0, -1}, f);  // looking straight up or down
  r = r.Normalized();
  Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times one quaternion component, and the tests choose one that is
  // not near zero. The identity has tr = 3, so s = 4 and w = 1. A half turn about Y has tr = -1
  // and m11 largest, so s = 4 and the result is (0, 1, 0, 0).
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

float Angle(Quat a, Quat b) {
  // The dot product is the cosine of half the angle. Its sign is dropped because q and -q are the
  // same rotation, so the result lies in 0 to 180; the min below keeps rounding from giving acos
  // more than 1.
  float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  // Also keeps the division below from meeting a zero angle.
  if (angle < 1e-4f) return to;
  // The step is a share of the remaining angle: 30 of 90 degrees gives t = 1/3. A limit larger
  // than the angle stops at the target, and a negative one leaves the rotation where it is, as
  // Nlerp clamps t.
  return Nlerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
      r.At(row, c) = s;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  Vec4 v = *this * Vec4{p.x, p.y, p.z, 1};
  // Affine matrices leave w at 1 and skip the division. A projection's result is divided by w,
  // except where w is 0, which has no finite point.
  return v.w != 0 && v.w != 1 ? Vec3{v.x / v.w, v.y / v.w, v.z / v.w} : Vec3{v.x, v.y, v.z};
}

// Leaves out the translation column, so it suits directions and offsets. Scale still applies, and
// a unit vector may come out with another length.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
          At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
          At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
}

// Computes the matrix of cofactors, already transposed, and divides it by the determinant. It
// works straight on the flat array, which is sound in either storage order because the inverse of
// a transpose is the transpose of the inverse.
Mat4 Mat4::Inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A singular matrix gives the identity. The limit is absolute: a uniform scale of 1e-7 has a
  // determinant of 1e-21 and counts as singular.
  if (std::fabs(det) < 1e-20f) return r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

// Scales first, then rotates, then moves: each rotation column is multiplied by its own axis's
// scale. With no rotation, scale (2, 1, 1) and t (5, 0, 0), the point (1, 0, 0) goes to (7, 0, 0).
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.At(0, 0) = (1 - 2 * (yy + zz)) * s.x;
  r.At(1, 0) = (2 * (xy + wz)) * s.x;
  r.At(2, 0) = (2 * (xz - wy)) * s.x;
  r.At(0, 1) = (2 * (xy - wz)) * s.y;
  r.At(1, 1) = (1 - 2 * (xx + zz)) * s.y;
  r.At(2, 1) = (2 * (yz + wx)) * s.y;
  r.At(0, 2) = (2 * (xz + wy)) * s.z;
  r.At(1, 2) = (2 * (yz - wx)) * s.z;
  r.At(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r.At(0, 3) = t.x;
  r.At(1, 3) = t.y;
  r.At(2, 3) = t.z;
  return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
  Mat4 r;
  float t = 1.0f / std::tan(fovYDeg * kDegToRad * 0.5f);
  // The default identity has a 1 in the last corner, which would be added to w, so everything is
  // cleared first.
  for (float& v : r.m) v = 0;
  r.At(0, 0) = t / aspect;
  r.At(1, 1) = t;
  r.At(2, 2) = (f + n) / (n - f);
  r.At(2, 3) = 2 * f * n / (n - f);
  // Makes w the distance in front of the camera. With n = 1 and f = 3 the depth row is -2, -3: z =
  // -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 = 1. n and f must differ.
  r.At(3, 2) = -1;
  return r;
}

// Maps the box to -1..1 on each axis with w left at 1. For l = 0 and rt = 200, x = 50 gives 0.5 -
// 1 = -0.5. Opposite edges must differ.
Mat4 Mat4::Ortho(float l, float rt, float b, float t, float n, float f) {
  Mat4 r;
  r.At(0, 0) = 2 / (rt - l);
  r.At(1, 1) = 2 / (t - b);
  r.At(2, 2) = -2 / (f - n);
  r.At(0, 3) = -(rt + l) / (rt - l);
  r.At(1, 3) = -(t + b) / (t - b);
  r.At(2, 3) = -(f + n) / (f - n);
  return r;
}

Mat4 Mat4::View(Vec3 eye, Quat rot) {
  Vec3 s = rot * Vec3::Right(), u = rot * Vec3::Up(), f = rot * Vec3::Forward();
  Mat4 r;
  r.At(0, 0) = s.x; r.At(0, 1) = s.y; r.At(0, 2) = s.z;
  r.At(1, 0) = u.x; r.At(1, 1) = u.y; r.At(1, 2) = u.z;
  r.At(2, 0) = -f.x; r.At(2, 1) = -f.y; r.At(2, 2) = -f.z;
  // Moves the eye to the origin as measured along the camera's own axes. For an eye at (0, 0, -10)
  // with no rotation, the world origin gets view z = -10, ten units in front.
  r.At(0, 3) = -Dot(s, eye);
  r.At(1, 3) = -Dot(u, eye);
  r.At(2, 3) = Dot(f, eye);
  return r;
}

}  // namespace engine
