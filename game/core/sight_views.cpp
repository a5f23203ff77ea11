/*
 * Collects one view builder per level kind and turns painted surfaces into the lines a camera must
 * see along. Builders register through AddSightViews during start-up, and PlayedLevelViews later
 * asks them in table order. A builder typically samples a surface with PaintPoints or
 * RendererPoints, both of which go through MeshPoints, and hands the points to StillView.
 */
#include "game/core/sight_views.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/scene_render.h"
#include "game/core/level_kind.h"

namespace game {

using namespace engine;

namespace {

// A function-local static is constructed on its first use, so an initialiser in another source
// file can register before this file's own globals are set up.
std::map<int, KindViews>& ViewsByKind() {
  static std::map<int, KindViews> views;  // filled by the sight files' initialisers, in any order
  return views;
}

}  // namespace

bool AddSightViews(int kind, KindViews views) {
  ViewsByKind()[kind] = std::move(views);
  return true;
}

// A builder that returns an empty level name passes the turn to the next kind, so the order of the
// rows decides when two could answer.
PlayedViews PlayedLevelViews(const SceneManager& scenes) {
  for (const LevelKind& row : LevelKinds().Rows())
    if (auto it = ViewsByKind().find(row.id); it != ViewsByKind().end())
      if (PlayedViews v = it->second(scenes); !v.level.empty()) return v;
  return {};
}

namespace sight {

// The first pass sums the area and the second gives each triangle a grid sized by its share of it.
// With n steps a triangle gets n(n+1)/2 points: a quarter of the area at 240 wanted gives
// sqrt(60), rounded to 8 steps, so 36 points.
std::vector<SurfacePoint> MeshPoints(const Mesh& mesh, const Mat4& world, int wanted) {
  std::vector<SurfacePoint> out;
  auto corner = [&](size_t t, int k) { return world.MultiplyPoint(mesh.positions[mesh.indices[t * 3 + k]]); };
  float total = 0;
  for (size_t t = 0; t < mesh.TriangleCount(); ++t)
    total += Cross(corner(t, 1) - corner(t, 0), corner(t, 2) - corner(t, 0)).Length() / 2;
  if (total <= 0 || wanted <= 0) return out;
  bool uvs = mesh.uvs.size() == mesh.positions.size();
  for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
    Vec3 a = corner(t, 0), b = corner(t, 1), c = corner(t, 2);
    Vec3 normal = Cross(b - a, c - a);
    float area = normal.Length() / 2;
    // A triangle without area has no direction to normalise.
    if (area <= 0) continue;
    int steps = std::max(1, static_cast<int>(std::round(std::sqrt(area / total * wanted))));
    for (int i = 0; i < steps; ++i)
      for (int j = 0; i + j < steps; ++j) {
        // The offset of a third keeps the points inside the triangle: even at the last step u + v
        // stays below 1, so w is positive.
        float u = (i + 1.0f / 3) / steps, v = (j + 1.0f / 3) / steps, w = 1 - u - v;
        SurfacePoint p{a * w + b * u + c * v, normal.Normalized(), {}};
        if (uvs)
          p.uv = mesh.uvs[mesh.indices[t * 3]] * w + mesh.uvs[mesh.indices[t * 3 + 1]] * u +
                 mesh.uvs[mesh.indices[t * 3 + 2]] * v;
        out.push_back(p);
      }
  }
  return out;
}

std::vector<SurfacePoint> PaintPoints(PaintableSurface* surface, ChangeCounterComponent* counter) {
  auto* renderer = surface ? surface->object()->GetComponent<MeshRenderer>() : nullptr;
  if (!renderer || !renderer->mesh) return {};
  PaintMask mask = PaintMask::For(*surface->PaintTex());
  if (counter && counter->drawMask)
    counter->drawMask(mask);
  else
    mask.AddRect(counter ? counter->area : UvRect{});
  // Points outside the mask are dropped below, so more are asked for to begin with: a mask
  // covering a quarter asks for 960 to keep about 240. The floor of 0.01 prevents division by zero
  // and limits the request to about 24000.
  float share = std::max(0.01f, static_cast<float>(mask.Count()) / std::max(1, mask.Width() * mask.Height()));
  std::vector<SurfacePoint> out;
  for (const SurfacePoint& p :
       MeshPoints(*renderer->mesh, surface->transform().LocalToWorld(), static_cast<int>(kPointsPerView / share))) {
    // A uv of exactly 1 would land one past the last pixel, hence the clamp.
    int x = std::clamp(static_cast<int>(p.uv.x * mask.Width()), 0, mask.Width() - 1);
    int y = std::clamp(static_cast<int>(p.uv.y * mask.Height()), 0, mask.Height() - 1);
    if (mask.At(x, y)) out.push_back(p);
  }
  return out;
}

// Points facing away from the eye are left out, since the camera could not see them anyway. The
// stand holds its own copy of the lines, so the view outlives the points passed in.
SightView StillView(const std::string& camera, Vec3 eye, const std::vector<SurfacePoint>& points,
                    std::vector<const Object*> own) {
  std::vector<SightLine> lines;
  for (const SurfacePoint& p : points)
    if (Dot(p.normal, eye - p.position) > 0) lines.push_back({eye, p.position});
  SightView v{camera, std::move(own), {}};
  v.stands.push_back([lines] { return lines; });
  return v;
}

std::string SectionName(size_t i, const Object* cam) { return "section " + std::to_string(i + 1) + " (" + cam->name + ")"; }

std::vector<SurfacePoint> RendererPoints(const Object* o) {
  auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
  return r && r->mesh ? MeshPoints(*r->mesh, o->transform.LocalToWorld(), kPointsPerView) : std::vector<SurfacePoint>{};
}

}  // namespace sight
}  // namespace game
