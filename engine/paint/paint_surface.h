// A paintable surface: a plane, a quad or a box whose six faces share one atlas texture. The
// caller sets the world matrix whenever the object moves. Geometry in local space, before `size`:
//   plane: the square x, z in [-0.5, 0.5] at y = 0, facing +Y; u along +X, v along +Z.
//   quad:  the square x, y in [-0.5, 0.5] at z = 0, facing -Z (towards a camera looking +Z);
//          u along +X, v along +Y.
//   box:   the cube [-0.5, 0.5]^3; each face's u, v axes are BoxFaceFrame(face), as seen from
//          outside with +Y up (top and bottom: u along +X); its UVs are FaceRect(face), by default a
//          3 x 2 atlas: +X, -X, +Y on the bottom row (v 0 to 0.5), -Y, +Z, -Z on the top row.
// Only front faces are hit unless the surface is two-sided.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>

#include "engine/math/math.h"
#include "engine/paint/paint_texture.h"
#include "engine/paint/paint_warn.h"

namespace engine {

enum class SurfaceKind { Plane, Quad, Box };
enum class BoxFace { PosX, NegX, PosY, NegY, PosZ, NegZ };

struct UvRect {
  Vec2 min{0, 0}, max{1, 1};
  bool operator==(const UvRect&) const = default;
};

struct FaceFrame {
  Vec3 normal, u, v;  // local axes, unit length
};
FaceFrame BoxFaceFrame(BoxFace face);
UvRect DefaultBoxFaceRect(BoxFace face);

class PaintSurface;

struct SegmentHit {
  float t = 0;  // 0 at the segment's start, 1 at its end
  Vec3 point, normal;
  Vec2 uv;
  int face = 0;  // 0 for planes and quads, the BoxFace for boxes
  const PaintSurface* surface = nullptr;
};

class PaintSurface {
 public:
  explicit PaintSurface(SurfaceKind kind, std::shared_ptr<PaintTexture> texture = nullptr);

  SurfaceKind Kind() const { return kind_; }
  int FaceCount() const { return kind_ == SurfaceKind::Box ? 6 : 1; }

  void SetWorldMatrix(const Mat4& world);
  const Mat4& WorldMatrix() const { return world_; }
  // Local extents of the mesh (a 10 x 10 plane mesh is size {10, 1, 10}); the unused axis of a
  // plane or quad is ignored.
  void SetSize(Vec3 size) { size_ = size; }
  Vec3 Size() const { return size_; }
  void SetEnabled(bool on) { enabled_ = on; }
  bool Enabled() const { return enabled_; }
  void SetTwoSided(bool on) { twoSided_ = on; }
  bool TwoSided() const { return twoSided_; }

  void SetFaceRect(int face, UvRect rect);
  UvRect FaceRect(int face) const;

  void SetTexture(std::shared_ptr<PaintTexture> texture) { texture_ = std::move(texture); }
  const std::shared_ptr<PaintTexture>& Texture() const { return texture_; }

  // Nearest front-face crossing of the world segment a-b, whatever the enabled flag.
  std::optional<SegmentHit> Intersect(Vec3 a, Vec3 b) const;
  // World length of a face's u and v edges, to size stamps in texels.
  Vec2 FaceWorldSize(int face) const;

 private:
  struct LocalFace {
    FaceFrame frame;
    Vec3 centre;
    Vec2 half;  // half extents along u and v
  };
  LocalFace Face(int face) const;
  bool HitFace(int face, Vec3 p, Vec3 d, float& t, Vec2& uv) const;
  Vec3 WorldNormal(Vec3 local) const;

  SurfaceKind kind_;
  std::shared_ptr<PaintTexture> texture_;
  Mat4 world_, inverse_;
  bool worldSet_ = false;
  bool invertible_ = true;
  Vec3 size_{1, 1, 1};
  bool enabled_ = true;
  bool twoSided_ = false;
  std::array<UvRect, 6> faceRects_;
  mutable WarnOnce warn_;
};

// Nearest hit among the enabled surfaces.
std::optional<SegmentHit> IntersectSurfaces(Vec3 a, Vec3 b, std::span<PaintSurface* const> surfaces);

}  // namespace engine
