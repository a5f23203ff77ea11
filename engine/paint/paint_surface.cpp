/*
 * Finds where a world segment first crosses a plane, quad or box and which texture UV lies there.
 * Intersect takes the segment into local space with the inverse that SetWorldMatrix caches,
 * HitFace tests each face as a flat rectangle, and the nearest crossing goes back to world space.
 * The fraction t survives an affine transform, so it can be compared between faces and, in
 * IntersectSurfaces, between surfaces.
 */
#include "engine/paint/paint_surface.h"

#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Picks the extent along the axis whatever its sign: {0, 0, -1} with size {2, 3, 4} gives 4.
float SizeAlong(Vec3 axis, Vec3 size) {
  return std::fabs(axis.x) * size.x + std::fabs(axis.y) * size.y + std::fabs(axis.z) * size.z;
}

float Det3(const Mat4& m) {
  return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
         m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
         m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

FaceFrame BoxFaceFrame(BoxFace face) {
  switch (face) {
    case BoxFace::PosX: return {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    case BoxFace::NegX: return {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}};
    case BoxFace::PosY: return {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    case BoxFace::NegY: return {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}};
    case BoxFace::PosZ: return {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}};
    case BoxFace::NegZ: return {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}};
  }
  return {};
}

UvRect DefaultBoxFaceRect(BoxFace face) {
  int i = static_cast<int>(face);
  // Integer division gives the row and the remainder the column: PosZ is 4, so it starts at u 1/3,
  // v 0.5.
  float u0 = (i % 3) / 3.0f, v0 = (i / 3) * 0.5f;
  return {{u0, v0}, {u0 + 1.0f / 3.0f, v0 + 0.5f}};
}

PaintSurface::PaintSurface(SurfaceKind kind, std::shared_ptr<PaintTexture> texture)
    : kind_(kind), texture_(std::move(texture)) {
  for (int f = 0; f < 6; ++f)
    faceRects_[f] = kind == SurfaceKind::Box ? DefaultBoxFaceRect(static_cast<BoxFace>(f)) : UvRect{};
}

void PaintSurface::SetWorldMatrix(const Mat4& world) {
  // Painters set it before every segment: a surface that did not move keeps its inverse.
  if (worldSet_ && std::memcmp(&world, &world_, sizeof(Mat4)) == 0) return;
  worldSet_ = true;
  world_ = world;
  // Intersect must test this flag before it uses inverse_, which is stored even for a flat matrix.
  invertible_ = std::fabs(Det3(world)) > 1e-12f;
  inverse_ = world.Inverse();
}

void PaintSurface::SetFaceRect(int face, UvRect rect) {
  if (face >= 0 && face < FaceCount()) faceRects_[face] = rect;
}

UvRect PaintSurface::FaceRect(int face) const {
  return face >= 0 && face < FaceCount() ? faceRects_[face] : UvRect{};
}

PaintSurface::LocalFace PaintSurface::Face(int face) const {
  switch (kind_) {
    case SurfaceKind::Plane:
      return {BoxFaceFrame(BoxFace::PosY), {}, {size_.x * 0.5f, size_.z * 0.5f}};
    case SurfaceKind::Quad:
      return {BoxFaceFrame(BoxFace::NegZ), {}, {size_.x * 0.5f, size_.y * 0.5f}};
    case SurfaceKind::Box: break;
  }
  FaceFrame fr = BoxFaceFrame(static_cast<BoxFace>(face));
  // With size {2, 4, 6}, PosX gets centre {1, 0, 0} and half {3, 2}, since its u runs along z and
  // its v along y.
  return {fr, fr.normal * (SizeAlong(fr.normal, size_) * 0.5f),
          {SizeAlong(fr.u, size_) * 0.5f, SizeAlong(fr.v, size_) * 0.5f}};
}

bool PaintSurface::HitFace(int face, Vec3 p, Vec3 d, float& t, Vec2& uv) const {
  LocalFace f = Face(face);
  // Written as a negation so a NaN extent fails too; a zero extent would divide by zero further
  // down.
  if (!(f.half.x > 0 && f.half.y > 0)) return false;
  float denom = Dot(d, f.frame.normal);
  // A segment parallel to the face has no single crossing, and denom > 0 means it leaves through
  // the front from behind.
  if (std::fabs(denom) < 1e-12f || (!twoSided_ && denom > 0)) return false;
  float tt = Dot(f.centre - p, f.frame.normal) / denom;
  if (!(tt >= 0.0f && tt <= 1.0f)) return false;
  Vec3 q = p + d * tt - f.centre;
  // The slack keeps rounding from opening a crack at an edge shared by two box faces; Clamp01 then
  // holds the UV within this face's atlas rectangle.
  const float slack = 1.0f + 1e-5f;
  float lu = Dot(q, f.frame.u), lv = Dot(q, f.frame.v);
  if (std::fabs(lu) > f.half.x * slack || std::fabs(lv) > f.half.y * slack) return false;
  UvRect r = faceRects_[face];
  float fu = Clamp01(lu / (2 * f.half.x) + 0.5f), fv = Clamp01(lv / (2 * f.half.y) + 0.5f);
  uv = {r.min.x + (r.max.x - r.min.x) * fu, r.min.y + (r.max.y - r.min.y) * fv};
  t = tt;
  return true;
}

Vec3 PaintSurface::WorldNormal(Vec3 n) const {
  // Normals go through the inverse transpose so non-uniform scale keeps them perpendicular.
  Vec3 w{inverse_.At(0, 0) * n.x + inverse_.At(1, 0) * n.y + inverse_.At(2, 0) * n.z,
         inverse_.At(0, 1) * n.x + inverse_.At(1, 1) * n.y + inverse_.At(2, 1) * n.z,
         inverse_.At(0, 2) * n.x + inverse_.At(1, 2) * n.y + inverse_.At(2, 2) * n.z};
  return w.Normalized();
}

std::optional<SegmentHit> PaintSurface::Intersect(Vec3 a, Vec3 b) const {
  if (!Finite(a) || !Finite(b)) {
    warn_("paint surface: segment is not finite");
    return std::nullopt;
  }
  if (!invertible_) {
    warn_("paint surface: world matrix is flat (zero scale)");
    return std::nullopt;
  }
  Vec3 p = inverse_.MultiplyPoint(a);
  Vec3 d = inverse_.MultiplyPoint(b) - p;
  std::optional<SegmentHit> best;
  for (int face = 0; face < FaceCount(); ++face) {
    float t;
    Vec2 uv;
    // t and uv are set only when HitFace succeeds, so it has to come first; on a tie the lower
    // face index stays.
    if (!HitFace(face, p, d, t, uv) || (best && t >= best->t)) continue;
    Vec3 n = Face(face).frame.normal;
    if (Dot(d, n) > 0) n = -n;  // a two-sided back hit faces the segment's start
    best = SegmentHit{t, a + (b - a) * t, WorldNormal(n), uv, face, this};
  }
  return best;
}

Vec2 PaintSurface::FaceWorldSize(int face) const {
  if (face < 0 || face >= FaceCount()) return {};
  LocalFace f = Face(face);
  return {world_.MultiplyVector(f.frame.u * (2 * f.half.x)).Length(),
          world_.MultiplyVector(f.frame.v * (2 * f.half.y)).Length()};
}

std::optional<SegmentHit> IntersectSurfaces(Vec3 a, Vec3 b, std::span<PaintSurface* const> surfaces) {
  std::optional<SegmentHit> best;
  for (PaintSurface* s : surfaces) {
    if (s == nullptr || !s->Enabled()) continue;
    auto hit = s->Intersect(a, b);
    // The strict comparison keeps the earlier surface in the span when two hits tie.
    if (hit && (!best || hit->t < best->t)) best = hit;
  }
  return best;
}

}  // namespace engine
