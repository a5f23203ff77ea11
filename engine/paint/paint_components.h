// Mesh painting as scene components.
// - PaintableSurface owns its paint texture (made at creation, or at first use, from the fields
//   then set) and a render Texture mirroring it, which it gives its object's MeshRenderer as the
//   material's main texture (and a matching mesh when the renderer has none). After the first
//   full copy, only the changed rectangle is copied (and so uploaded). Only enabled surfaces on
//   active objects take paint; the world matrix comes from the transform.
// - PaintDecalComponent is a PaintDecal (colour, scale, blend mode) placed in a scene.
// - PainterComponent paints, while live, after each frame's updates: from `start` to `end`, or
//   along the path `start` moved since the last frame when there is no `end`. Its stamps go on
//   the nearest enabled surface the segment meets; PaintSegment paints one segment at once.
// - ChangeCounterComponent counts a surface's target area after each frame's updates,
//   incrementally; Ratio() is remaining / counted, exactly 0 before the first count.
// PaintSurfaceMesh builds meshes whose UVs are the surface's own mapping (the box atlas too).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/paint/change_counter.h"
#include "engine/paint/painter.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

Mesh PaintSurfaceMesh(const PaintSurface& surface, int segments = 1);
Mesh PaintSurfaceMesh(SurfaceKind kind, Vec3 size, int segments = 1);

class PaintableSurface : public Component {
 public:
  static constexpr int kMaxTextureSize = 4096;
  ~PaintableSurface() override;

  SurfaceKind kind = SurfaceKind::Plane;
  Vec3 size{1, 1, 1};  // local extents, as the mesh was built
  int textureWidth = 256, textureHeight = 256;
  Color baseColor = Color::White();
  std::shared_ptr<const Texture> baseTexture;  // unpainted image; its size wins
  bool twoSided = false;

  PaintSurface& Surface();  // world matrix, size and sides current
  const std::shared_ptr<PaintTexture>& PaintTex();
  const std::shared_ptr<Texture>& RenderTexture();
  void FlushToRenderTexture();
  Mesh BuildMesh(int segments = 1) { return PaintSurfaceMesh(Surface(), segments); }
  static const std::vector<PaintableSurface*>& Live();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override { FlushToRenderTexture(); }

 private:
  void EnsureTextures();
  void BindRenderer();

  std::unique_ptr<PaintSurface> surface_;
  std::shared_ptr<PaintTexture> paint_;
  std::shared_ptr<Texture> render_;
  WarnOnce warn_;
};

class PaintDecalComponent : public Component, public PaintDecal {};

class PainterComponent : public Component {
 public:
  Ref<PaintDecalComponent> decal;  // null: the first decal on this object
  Ref<Object> start;               // null: this object
  Ref<Object> end;                 // null: paint along the way `start` moved
  bool autoPaint = true;           // off: only PaintSegment calls paint
  float stampSpacing = 0.25f;      // part of the brush radius between stamps

  PaintResult PaintSegment(Vec3 a, Vec3 b);
  // The next paint starts a new stroke instead of joining the last one (after a jump).
  void EndStroke() { painter_.EndStroke(); }
  const std::optional<SegmentHit>& LastHit() const { return painter_.LastHit(); }
  PaintableSurface* LastSurface() const { return lastSurface_.Get(); }

  void OnEnable() override { painter_.SetEnabled(true); }
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  Painter painter_;
  std::optional<Vec3> previous_;
  Ref<PaintableSurface> lastSurface_;
  float spacingSet_ = 0;
  // The live surfaces of the segment being painted; kept so each segment reuses their memory.
  std::vector<PaintableSurface*> owners_;
  std::vector<PaintSurface*> surfaces_;
};

class ChangeCounterComponent : public Component {
 public:
  Ref<PaintableSurface> surface;             // null: the surface on this object
  UvRect area;                               // the counted area, unless drawMask is set
  std::function<void(PaintMask&)> drawMask;  // draws the counted area (a letter, an arrow)
  Color targetColor = Color::White();
  float tolerance = 0.1f;  // per channel, 0 to 1
  // Matching: what still has targetColor (the unpainted one) remains, whatever colour covers it.
  CountedTexels remaining = CountedTexels::Differing;

  float Ratio() const { return counter_ ? counter_->Ratio() : 0.0f; }
  int Remaining() const { return counter_ ? counter_->Remaining() : 0; }
  int Total() const { return counter_ ? counter_->Total() : 0; }
  bool Counted() const { return counter_ && counter_->Counted(); }
  void Count();
  // After changing surface, area or drawMask; the ratio reads 0 until the next count.
  void Rebuild() { counter_.reset(); }

  void OnLateUpdate() override { Count(); }

 private:
  bool Build();

  std::unique_ptr<ChangeCounter> counter_;
  Color countedColor_;
  float countedTolerance_ = 0;
  WarnOnce warn_;
};

}  // namespace engine
