#include "game/sight_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/camera/virtual_camera.h"
#include "engine/paint/paint_components.h"
#include "engine/render/scene_render.h"
#include "game/minigames/colouring/coloring_objects_controller.h"
#include "game/minigames/graffiti/graffiti_controller.h"
#include "game/minigames/leaf/leaf_blower_controller.h"
#include "game/minigames/line/line_paint_controller.h"
#include "game/minigames/line/line_paint_level_settings.h"
#include "game/minigames/line/line_scene_helpers.h"
#include "game/minigames/roller/roll_paint_controller.h"
#include "game/minigames/sign/sign_paint_controller.h"
#include "game/minigames/spray/spray_controller.h"

namespace game {

using namespace engine;

namespace {

constexpr int kPointsPerView = 240;
constexpr float kLift = 0.03f;  // a point is seen when nothing lies between the camera and just above it

struct Sight {
  Vec3 eye, point;
};

struct View {
  std::string camera;
  std::vector<Sight> lines;        // looked along when the level's rig stands as it is
  std::vector<const Object*> own;  // the level's and the tool's parts: they never block
  std::map<std::string, int> hidden;  // by the path of the nearest object in the way
  int looked = 0;
};

struct SurfacePoint {
  Vec3 position, normal;
  Vec2 uv;
};

bool IsUnder(const Object* o, const Object* root) {
  for (; o; o = o->Parent())
    if (o == root) return true;
  return false;
}

bool IsOwn(const Object* o, const View& view) {
  return std::any_of(view.own.begin(), view.own.end(), [o](const Object* r) { return r && IsUnder(o, r); });
}

std::string PathOf(const Object* o) {
  std::string path = o->name;
  for (const Object* p = o->Parent(); p; p = p->Parent()) path = p->name + "/" + path;
  return path;
}

template <class T>
T* FindLive(const SceneManager& scenes) {
  for (Scene* s : scenes.LoadedScenes())
    for (const auto& root : s->Roots())
      if (T* t = root->GetComponentInChildren<T>()) return t;
  return nullptr;
}

// Points spread evenly over a mesh's triangles in world space, about `wanted` of them in all.
std::vector<SurfacePoint> MeshPoints(const Mesh& mesh, const Mat4& world, int wanted) {
  std::vector<SurfacePoint> out;
  float total = 0;
  auto corner = [&](size_t t, int k) { return world.MultiplyPoint(mesh.positions[mesh.indices[t * 3 + k]]); };
  for (size_t t = 0; t < mesh.TriangleCount(); ++t)
    total += Cross(corner(t, 1) - corner(t, 0), corner(t, 2) - corner(t, 0)).Length() / 2;
  if (total <= 0 || wanted <= 0) return out;
  for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
    Vec3 a = corner(t, 0), b = corner(t, 1), c = corner(t, 2);
    Vec3 normal = Cross(b - a, c - a);
    float area = normal.Length() / 2;
    if (area <= 0) continue;
    int steps = std::max(1, static_cast<int>(std::round(std::sqrt(area / total * wanted))));
    const Vec2 *ua = nullptr, *ub = nullptr, *uc = nullptr;
    if (mesh.uvs.size() == mesh.positions.size()) {
      ua = &mesh.uvs[mesh.indices[t * 3]];
      ub = &mesh.uvs[mesh.indices[t * 3 + 1]];
      uc = &mesh.uvs[mesh.indices[t * 3 + 2]];
    }
    for (int i = 0; i < steps; ++i)
      for (int j = 0; i + j < steps; ++j) {
        float u = (i + 1.0f / 3) / steps, v = (j + 1.0f / 3) / steps, w = 1 - u - v;
        SurfacePoint p{a * w + b * u + c * v, normal.Normalized(), {}};
        if (ua) p.uv = *ua * w + *ub * u + *uc * v;
        out.push_back(p);
      }
  }
  return out;
}

// The points of a surface its counter counts (all of it without a counter).
std::vector<SurfacePoint> PaintPoints(PaintableSurface* surface, ChangeCounterComponent* counter) {
  if (!surface) return {};
  auto* renderer = surface->object()->GetComponent<MeshRenderer>();
  if (!renderer || !renderer->mesh) return {};
  const PaintTexture& texture = *surface->PaintTex();
  PaintMask mask = PaintMask::For(texture);
  if (counter && counter->drawMask)
    counter->drawMask(mask);
  else
    mask.AddRect(counter ? counter->area : UvRect{});
  float share = std::max(0.01f, static_cast<float>(mask.Count()) / std::max(1, mask.Width() * mask.Height()));
  std::vector<SurfacePoint> all =
      MeshPoints(*renderer->mesh, surface->transform().LocalToWorld(), static_cast<int>(kPointsPerView / share));
  std::vector<SurfacePoint> out;
  for (const SurfacePoint& p : all) {
    int x = std::clamp(static_cast<int>(p.uv.x * mask.Width()), 0, mask.Width() - 1);
    int y = std::clamp(static_cast<int>(p.uv.y * mask.Height()), 0, mask.Height() - 1);
    if (mask.At(x, y)) out.push_back(p);
  }
  return out;
}

// Lines from a still camera to the points facing it.
std::vector<Sight> FromEye(Vec3 eye, const std::vector<SurfacePoint>& points) {
  std::vector<Sight> out;
  for (const SurfacePoint& p : points)
    if (Dot(p.normal, eye - p.position) > 0) out.push_back({eye, p.position});
  return out;
}

const Object* SprayRoot(const SceneManager& scenes) {
  SprayController* spray = FindLive<SprayController>(scenes);
  return spray && spray->object()->Parent() ? spray->object()->Parent() : nullptr;
}

// The objects that can be in the way: every drawn, opaque mesh.
struct Blocker {
  const Object* obj;
  const Mesh* mesh;
  Mat4 toLocal;
  MeshBounds bounds;  // world
};

std::vector<Blocker> Blockers() {
  std::vector<Blocker> out;
  for (MeshRenderer* r : MeshRenderer::Live()) {
    if (!r->IsActiveAndEnabled() || !r->mesh || r->mesh->TriangleCount() == 0) continue;
    if (r->material && r->material->transparent) continue;
    Mat4 world = r->transform().LocalToWorld();
    out.push_back({r->object(), r->mesh.get(), r->transform().WorldToLocal(), r->mesh->Bounds().Transformed(world)});
  }
  return out;
}

bool SegmentMeetsBox(Vec3 a, Vec3 b, const MeshBounds& box) {
  float lo = 0, hi = 1;
  for (int k = 0; k < 3; ++k) {
    float d = b[k] - a[k];
    if (std::fabs(d) < 1e-9f) {
      if (a[k] < box.min[k] || a[k] > box.max[k]) return false;
      continue;
    }
    float t0 = (box.min[k] - a[k]) / d, t1 = (box.max[k] - a[k]) / d;
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
    if (lo > hi) return false;
  }
  return true;
}

// Where along a-b (0..1) the segment first crosses a triangle of the mesh, either side; 2 if not.
float SegmentMeetsMesh(Vec3 a, Vec3 b, const Mesh& mesh) {
  Vec3 d = b - a;
  float best = 2;
  for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
    Vec3 p0 = mesh.positions[mesh.indices[t * 3]], p1 = mesh.positions[mesh.indices[t * 3 + 1]];
    Vec3 p2 = mesh.positions[mesh.indices[t * 3 + 2]];
    Vec3 e1 = p1 - p0, e2 = p2 - p0, h = Cross(d, e2);
    float det = Dot(e1, h);
    if (std::fabs(det) < 1e-12f) continue;
    Vec3 s = a - p0;
    float u = Dot(s, h) / det;
    if (u < 0 || u > 1) continue;
    Vec3 q = Cross(s, e1);
    float v = Dot(d, q) / det;
    if (v < 0 || u + v > 1) continue;
    float at = Dot(e2, q) / det;
    if (at > 0 && at < best) best = at;
  }
  return best;
}

// The nearest object not the view's own between the eye and the point, or null.
const Object* FirstInTheWay(const Sight& line, const View& view, const std::vector<Blocker>& blockers) {
  Vec3 toEye = line.eye - line.point;
  float length = toEye.Length();
  if (length <= kLift) return nullptr;
  Vec3 end = line.point + toEye * (kLift / length);
  const Object* nearest = nullptr;
  float nearestAt = 1;
  for (const Blocker& b : blockers) {
    if (!SegmentMeetsBox(line.eye, end, b.bounds) || IsOwn(b.obj, view)) continue;
    float at = SegmentMeetsMesh(b.toLocal.MultiplyPoint(line.eye), b.toLocal.MultiplyPoint(end), *b.mesh);
    if (at < nearestAt) {
      nearestAt = at;
      nearest = b.obj;
    }
  }
  return nearest;
}

std::string Percent(float share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f %%", share * 100);
  return text;
}

// The worst blocker of a view, as a line, when it hides more than the allowed share.
void Look(View& view, const std::vector<Sight>& lines, const std::vector<Blocker>& blockers) {
  for (const Sight& line : lines) {
    ++view.looked;
    if (const Object* o = FirstInTheWay(line, view, blockers)) ++view.hidden[PathOf(o)];
  }
}

void Judge(const View& view, const std::string& level, std::vector<std::string>& problems) {
  if (view.looked == 0) {
    problems.push_back(level + ", camera " + view.camera + ": no point of the surface to paint faces the camera");
    return;
  }
  auto worst = std::max_element(view.hidden.begin(), view.hidden.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; });
  if (worst == view.hidden.end()) return;
  float share = static_cast<float>(worst->second) / static_cast<float>(view.looked);
  if (share > kMaxHiddenShare)
    problems.push_back(level + ", camera " + view.camera + ": '" + worst->first + "' hides " + Percent(share) +
                       " of what is painted");
}

std::vector<View> SignViews(const SceneManager& scenes, std::string& kind) {
  SignPaintController* c = FindLive<SignPaintController>(scenes);
  if (!c || !c->CurrentLevel()) return {};
  kind = "sign level " + std::to_string(c->LevelIndex() + 1);
  std::vector<View> out;
  const auto& sections = c->CurrentLevel()->sections;
  for (size_t i = 0; i < sections.size(); ++i) {
    const LevelSection& s = sections[i];
    if (!s.cam || !s.paintCounter) continue;
    View v{"section " + std::to_string(i + 1) + " (" + s.cam->name + ")", {}, {c->CurrentLevel()->levelObj.Get(), SprayRoot(scenes)}};
    v.lines = FromEye(s.cam->transform.Position(), PaintPoints(s.paintCounter->surface.Get(), s.paintCounter.Get()));
    out.push_back(std::move(v));
  }
  return out;
}

std::vector<View> ColouringViews(const SceneManager& scenes, std::string& kind) {
  ColoringObjectsController* c = FindLive<ColoringObjectsController>(scenes);
  if (!c || !c->CurrentLevel()) return {};
  ColoringObjectsLevelSettings* level = c->CurrentLevel();
  kind = "colouring level " + std::to_string(c->LevelIndex() + 1);
  std::vector<View> out;
  for (size_t i = 0; i < level->sections.size(); ++i) {
    const ColoringLevelSection& s = level->sections[i];
    if (!s.cam || !s.stencil) continue;
    View v{"section " + std::to_string(i + 1) + " (" + s.cam->name + ")", {}, {level->levelObj.Get(), SprayRoot(scenes)}};
    v.lines = FromEye(s.cam->transform.Position(), PaintPoints(s.stencil.Get(), s.paintCounter.Get()));
    out.push_back(std::move(v));
  }
  return out;
}

std::vector<View> GraffitiViews(const SceneManager& scenes, std::string& kind) {
  GraffitiController* c = FindLive<GraffitiController>(scenes);
  if (!c || !c->CurrentLevel() || !c->CurrentLevel()->levelObj) return {};
  Object* level = c->CurrentLevel()->levelObj.Get();
  Object* cam = level->FindChild("PlayCam");
  if (!cam) return {};
  kind = "graffiti level " + std::to_string(c->LevelIndex() + 1);
  View v{cam->name, {}, {level, SprayRoot(scenes)}};
  v.lines = FromEye(cam->transform.Position(), PaintPoints(level->GetComponentInChildren<PaintableSurface>(), nullptr));
  return {v};
}

// The follow camera as it stands with the machine on each strip: the strips just ahead of the
// machine, and the spot below the nozzle, which the machine and its painter may not cover.
std::vector<View> LineViews(const SceneManager& scenes, std::string& kind) {
  LinePaintController* c = FindLive<LinePaintController>(scenes);
  LinePaintLevelSettings* level = c ? c->Level() : nullptr;
  auto* chase = c && c->defaultCamera ? c->defaultCamera->GetComponent<ChaseCamera>() : nullptr;
  Object* machine = chase ? chase->target.Get() : nullptr;
  Object* nozzle = c ? c->paintToolStart.Get() : nullptr;
  if (!level || !machine || !nozzle) return {};
  kind = "line level " + std::to_string(c->LevelIndex() + 1);
  std::vector<Object*> strips;
  std::vector<Object*> pending{level->levelObj.Get()};
  while (!pending.empty()) {
    Object* o = pending.back();
    pending.pop_back();
    if (o->tag == LinePaintController::kTargetTag) strips.push_back(o);
    for (const auto& child : o->Children()) pending.push_back(child.get());
  }
  View ahead{c->defaultCamera->name + ", the strips ahead", {}, {level->levelObj.Get(), machine}};
  View tip{c->defaultCamera->name + ", where the nozzle paints", {}, {level->levelObj.Get(), nozzle}};
  Vec3 keptAt = machine->transform.Position();
  Quat keptTurn = machine->transform.Rotation();
  for (Object* strip : strips) {
    Vec3 at = strip->transform.Position();
    machine->transform.SetPosition(at);
    machine->transform.SetRotation(strip->transform.Rotation());
    chase->OnEnable();  // places the camera behind the machine at once
    Vec3 eye = c->defaultCamera->transform.Position();
    Vec3 spot = nozzle->transform.Position();
    std::vector<Sight> lines;
    for (Object* other : strips) {
      Vec3 d = other->transform.Position() - at;
      if (d.Length() < 6 && Dot(d, strip->transform.Forward()) >= 0) lines.push_back({eye, other->transform.Position()});
    }
    std::vector<Blocker> blockers = Blockers();  // the machine where it now stands
    Look(ahead, lines, blockers);
    Look(tip, {{eye, {spot.x, at.y, spot.z}}}, blockers);
  }
  machine->transform.SetPosition(keptAt);
  machine->transform.SetRotation(keptTurn);
  chase->OnEnable();
  return {ahead, tip};
}

// The close camera as it follows the character over each point of the area.
View WalkView(Object* pivot, const std::vector<SurfacePoint>& points, std::vector<const Object*> own) {
  auto* cam = pivot ? pivot->GetComponentInChildren<VirtualCamera>() : nullptr;
  View v{cam ? cam->object()->name : "?", {}, std::move(own)};
  if (!cam) return v;
  Vec3 kept = pivot->transform.Position();
  for (const SurfacePoint& p : points) {
    pivot->transform.SetPosition({p.position.x, kept.y, p.position.z});
    v.lines.push_back({cam->Pose().position, p.position});
  }
  pivot->transform.SetPosition(kept);
  return v;
}

std::vector<View> RollerViews(const SceneManager& scenes, std::string& kind) {
  RollPaintController* c = FindLive<RollPaintController>(scenes);
  const BrushLevel* level = c ? c->CurrentLevel() : nullptr;
  if (!level || !level->paintCounter) return {};
  kind = "roller level " + std::to_string(c->LevelIndex() + 1);
  ChangeCounterComponent* counter = level->paintCounter.Get();
  PaintableSurface* floor = counter->surface ? counter->surface.Get() : counter->object()->GetComponent<PaintableSurface>();
  return {WalkView(level->pivotCamera.Get(), PaintPoints(floor, counter),
                   {level->obj.Get(), c->charSet.Get(), c->tool.Get()})};
}

std::vector<View> LeafViews(const SceneManager& scenes, std::string& kind) {
  LeafBlowerController* c = FindLive<LeafBlowerController>(scenes);
  const LeafLevel* level = c ? c->CurrentLevel() : nullptr;
  Object* area = level && level->obj ? level->obj->FindChild("Area") : nullptr;
  Object* ground = area ? area->FindChild("Ground") : nullptr;
  auto* renderer = ground ? ground->GetComponent<MeshRenderer>() : nullptr;
  if (!renderer || !renderer->mesh) return {};
  kind = "leaf level " + std::to_string(c->LevelIndex() + 1);
  std::vector<SurfacePoint> top;
  for (const SurfacePoint& p : MeshPoints(*renderer->mesh, ground->transform.LocalToWorld(), kPointsPerView * 3))
    if (p.normal.y > 0.9f) top.push_back(p);
  return {WalkView(level->pivotCamera.Get(), top, {level->obj.Get(), c->charSet.Get()})};
}

}  // namespace

std::vector<std::string> CheckLevelSight(const SceneManager& scenes, const std::string& level) {
  std::string kind;
  std::vector<View> views;
  for (auto* find : {SignViews, ColouringViews, GraffitiViews, LineViews, RollerViews, LeafViews}) {
    views = find(scenes, kind);
    if (!kind.empty()) break;
  }
  if (kind.empty()) return {level + ": no level of a known kind is being played"};
  std::vector<std::string> problems;
  std::vector<Blocker> blockers = Blockers();
  for (View& v : views) {
    Look(v, v.lines, blockers);
    Judge(v, level + " (" + kind + ")", problems);
  }
  return problems;
}

}  // namespace game
