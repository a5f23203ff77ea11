/*
 * Ties texture painting to scene objects. Enabled surfaces stand in one static list, entered in
 * OnEnable and left in OnDisable or the destructor; a painter copies that list for each segment,
 * lets its Painter choose the surface hit and flushes that one. Textures and counters are built on
 * first use, so the accessors work before OnCreate. Painted texels reach the render texture by way
 * of the paint texture's dirty rectangle, while counters read the paint texture itself.
 */
#include "engine/paint/paint_components.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/render/mesh_builder.h"
#include "engine/render/scene_render.h"

namespace engine {
namespace {

static_assert(sizeof(Texel) == 4, "paint texels are copied as RGBA8 bytes");

const uint8_t* Bytes(const PaintTexture& t) { return reinterpret_cast<const uint8_t*>(t.Pixels()); }

// A function-local static is built on first call, so no other static's initialization order
// matters.
std::vector<PaintableSurface*>& LiveSurfaces() {
  static std::vector<PaintableSurface*> live;
  return live;
}

// Meant for normals along an axis. X is tested first, then y, then z, so (0.6, 0.6, 0) gives PosX,
// and a normal with no component beyond 0.5 ends as NegZ.
BoxFace FaceOf(Vec3 n) {
  if (n.x > 0.5f) return BoxFace::PosX;
  if (n.x < -0.5f) return BoxFace::NegX;
  if (n.y > 0.5f) return BoxFace::PosY;
  if (n.y < -0.5f) return BoxFace::NegY;
  return n.z > 0.5f ? BoxFace::PosZ : BoxFace::NegZ;
}

// The comparison alone would let infinity through.
bool UsableExtent(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

// ---- meshes ----

Mesh PaintSurfaceMesh(const PaintSurface& surface, int segments) {
  Vec3 size = surface.Size();
  Mesh m;
  switch (surface.Kind()) {
    case SurfaceKind::Plane: m = MeshBuilder::Plane({size.x, size.z}, segments, segments); break;
    case SurfaceKind::Quad: m = MeshBuilder::Quad({size.x, size.y}); break;
    case SurfaceKind::Box: m = MeshBuilder::Box(size); break;
  }
  // The builders give every face the whole 0..1 square; squeeze each into the surface's rect.
  bool box = surface.Kind() == SurfaceKind::Box;
  for (size_t i = 0; i < m.uvs.size(); ++i) {
    UvRect r = surface.FaceRect(box ? static_cast<int>(FaceOf(m.normals[i])) : 0);
    // For a face whose rect runs from (0.5, 0) to (1, 0.5), the builder's (0.5, 0.5) becomes
    // (0.75, 0.25), the middle of that rect.
    m.uvs[i] = {r.min.x + (r.max.x - r.min.x) * m.uvs[i].x, r.min.y + (r.max.y - r.min.y) * m.uvs[i].y};
  }
  m.MarkChanged();
  return m;
}

// Only the kind, size and face rects are read, so a temporary surface without a paint texture will
// do.
Mesh PaintSurfaceMesh(SurfaceKind kind, Vec3 size, int segments) {
  PaintSurface surface(kind);
  surface.SetSize(size);
  return PaintSurfaceMesh(surface, segments);
}

// ---- PaintableSurface ----

PaintableSurface::~PaintableSurface() {
  // The list holds raw pointers, so no entry may outlive its surface. Removing one that OnDisable
  // already took out does nothing.
  auto& live = LiveSurfaces();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<PaintableSurface*>& PaintableSurface::Live() { return LiveSurfaces(); }

// Does its work once. Later changes to kind, the texture size, baseColor or baseTexture are not
// picked up here, whereas size and twoSided are read again on each call of Surface().
void PaintableSurface::EnsureTextures() {
  if (paint_) return;
  std::string name = object() ? object()->name : std::string("?");
  int w = textureWidth, h = textureHeight;
  if (baseTexture) {
    w = baseTexture->Width();
    h = baseTexture->Height();
  }
  if (w <= 0 || h <= 0 || w > kMaxTextureSize || h > kMaxTextureSize) {
    warn_("paintable surface '" + name + "': texture size " + std::to_string(w) + "x" + std::to_string(h) +
          " is not usable; using " + (w > 0 && h > 0 ? "the largest allowed" : "1x1"));
    w = std::clamp(w, 1, kMaxTextureSize);
    h = std::clamp(h, 1, kMaxTextureSize);
  }
  // Fails when clamping changed the size: a 5000 x 300 base image gives a 4096 x 300 texture
  // filled with baseColor, because its rows no longer line up with the image's for a plain copy.
  if (baseTexture && w == baseTexture->Width() && h == baseTexture->Height()) {
    std::vector<Texel> texels(static_cast<size_t>(w) * h);
    std::memcpy(texels.data(), baseTexture->Pixels(), texels.size() * sizeof(Texel));
    paint_ = std::make_shared<PaintTexture>(w, h, std::move(texels));
  } else {
    paint_ = std::make_shared<PaintTexture>(w, h, Texel::FromColor(baseColor));
  }
  render_ = std::make_shared<Texture>(w, h);
  render_->CopyRect(Bytes(*paint_), w, h, {0, 0, w, h});  // the first upload is the whole image
  // Dropped on purpose, since the copy above already covers the whole image and the next flush
  // need not repeat it.
  paint_->TakeDirtyRect();
  surface_ = std::make_unique<PaintSurface>(kind, paint_);
  // The textures may be made before or after enabling, so the surface starts from the component's
  // present state; OnEnable and OnDisable keep it current from then on.
  surface_->SetEnabled(IsActiveAndEnabled());
  // A plane lies in x and z and a quad in x and y, so the unused extent may be anything. This only
  // warns, as size can still change later.
  bool flat = kind == SurfaceKind::Plane ? !(UsableExtent(size.x) && UsableExtent(size.z))
              : kind == SurfaceKind::Quad ? !(UsableExtent(size.x) && UsableExtent(size.y))
                                          : !(UsableExtent(size.x) && UsableExtent(size.y) && UsableExtent(size.z));
  if (flat) warn_("paintable surface '" + name + "': size has a zero or bad extent; faces without area take no paint");
}

void PaintableSurface::BindRenderer() {
  MeshRenderer* r = object()->GetComponent<MeshRenderer>();
  if (!r) return;
  // A mesh already set is kept, so its UVs must follow the surface's own mapping for paint to show
  // where it lands.
  if (!r->mesh) r->mesh = std::make_shared<Mesh>(BuildMesh());
  if (!r->material || r->material->mainTexture != render_) r->OwnMaterial().mainTexture = render_;
}

// Refreshes matrix, size and sides on every call. A caller that keeps the reference while the
// object moves works with the old matrix until it calls this again.
PaintSurface& PaintableSurface::Surface() {
  EnsureTextures();
  if (object()) surface_->SetWorldMatrix(transform().LocalToWorld());
  surface_->SetSize(size);
  surface_->SetTwoSided(twoSided);
  return *surface_;
}

const std::shared_ptr<PaintTexture>& PaintableSurface::PaintTex() {
  EnsureTextures();
  return paint_;
}

const std::shared_ptr<Texture>& PaintableSurface::RenderTexture() {
  EnsureTextures();
  return render_;
}

void PaintableSurface::FlushToRenderTexture() {
  // Flushing never creates the textures; paint_ and render_ are made together, so one test covers
  // both.
  if (!paint_) return;
  TexelRect r = paint_->TakeDirtyRect();
  if (!r.Empty()) render_->CopyRect(Bytes(*paint_), paint_->Width(), paint_->Height(), {r.x0, r.y0, r.Width(), r.Height()});
}

void PaintableSurface::OnCreate() {
  EnsureTextures();
  BindRenderer();
}

void PaintableSurface::OnEnable() {
  EnsureTextures();
  surface_->SetEnabled(true);
  BindRenderer();  // a renderer added or replaced since
  auto& live = LiveSurfaces();
  // Keeps each surface in the list once, so a segment is not tested against it twice.
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void PaintableSurface::OnDisable() {
  if (surface_) surface_->SetEnabled(false);
  auto& live = LiveSurfaces();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// ---- PainterComponent ----

PaintResult PainterComponent::PaintSegment(Vec3 a, Vec3 b) {
  // Paints one segment in a fixed order: settings go to the painter first, then a stroke that
  // cannot go on is ended, then all live surfaces are brought up to date and offered together. A
  // disabled painter returns an empty result and leaves its state alone.
  if (!IsActiveAndEnabled()) return {};
  PaintDecalComponent* d = decal ? decal.Get() : object()->GetComponent<PaintDecalComponent>();
  painter_.SetDecal(d);
  if (stampSpacing != spacingSet_) {
    spacingSet_ = stampSpacing;
    painter_.SetStampSpacing(stampSpacing);  // a bad value is logged once and ignored
  }
  // Also true after a segment that hit nothing, since lastSurface_ is cleared below before the
  // result is read. The next hit then starts a new stroke instead of joining across the gap.
  if (lastSurface_.Get() == nullptr) painter_.EndStroke();  // its surface is gone
  std::vector<PaintableSurface*>& owners = owners_;
  std::vector<PaintSurface*>& surfaces = surfaces_;
  owners = PaintableSurface::Live();
  surfaces.clear();
  // Filled in step with owners, so an index found in one list names the same surface in the other.
  // Calling Surface() also updates each world matrix before the hit test.
  for (PaintableSurface* s : owners) surfaces.push_back(&s->Surface());
  PaintResult result = painter_.PaintSegment(a, b, surfaces);
  lastSurface_ = nullptr;
  if (!result.hit) return result;
  for (size_t i = 0; i < owners.size(); ++i)
    if (surfaces[i] == result.hit->surface) {
      lastSurface_ = owners[i];
      // Flushed here because the surface's own OnLateUpdate may already have run this frame, which
      // would show the paint a frame late.
      if (result.stamps > 0) owners[i]->FlushToRenderTexture();
    }
  return result;
}

void PainterComponent::OnDisable() {
  painter_.SetEnabled(false);
  // Without this, a painter enabled again elsewhere would draw a line from where it was disabled
  // to its new place.
  previous_.reset();
  lastSurface_ = nullptr;
}

void PainterComponent::OnLateUpdate() {
  if (!autoPaint) return;
  Object* from = start ? start.Get() : object();
  Vec3 a = from->transform.Position();
  if (end) {
    PaintSegment(a, end->transform.Position());
    return;
  }
  // Trail: nothing to paint until there is a previous position, or while standing still.
  std::optional<Vec3> before = previous_;
  // Stored before painting, also on frames that paint nothing. With x at 0, 1, 1 on three frames,
  // the first only records, the second paints from 0 to 1 and the third paints nothing.
  previous_ = a;
  if (before && !(*before == a)) PaintSegment(*before, a);
}

// ---- ChangeCounterComponent ----

bool ChangeCounterComponent::Build() {
  // On failure counter_ stays null, so Count() tries again on its next call and finds a surface
  // added in the meantime.
  PaintableSurface* s = surface ? surface.Get() : object()->GetComponent<PaintableSurface>();
  if (!s) {
    warn_("change counter on '" + object()->name + "': no paintable surface to count");
    return false;
  }
  const std::shared_ptr<PaintTexture>& texture = s->PaintTex();
  // Made from the surface's own texture because the counter needs a mask of the same size.
  // drawMask replaces area rather than adding to it.
  PaintMask mask = PaintMask::For(*texture);
  if (drawMask)
    drawMask(mask);
  else
    mask.AddRect(area);
  counter_ = std::make_unique<ChangeCounter>(texture, std::move(mask), targetColor, tolerance, remaining);
  countedColor_ = targetColor;
  countedTolerance_ = tolerance;
  return true;
}

void ChangeCounterComponent::Count() {
  if (!counter_ && !Build()) return;
  // The colour and tolerance fields are public and set directly, so changes are found by comparing
  // with the values last handed over. SetTarget forces a full recount and is therefore called only
  // on a real change. The remaining field is read only in Build, so changing it takes a Rebuild().
  if (!(targetColor == countedColor_) || tolerance != countedTolerance_) {
    counter_->SetTarget(targetColor, tolerance);
    countedColor_ = targetColor;
    countedTolerance_ = tolerance;
  }
  counter_->Count();
}

}  // namespace engine
