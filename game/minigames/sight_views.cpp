/*
 * Turns the level being played into sight lines from its play cameras to sampled surface points.
 * PlayedLevelViews asks the finders in turn; one that recognises its level takes points from
 * MeshPoints, often by way of PaintPoints, and wraps them in views. Still cameras have their lines
 * worked out at once and kept, while for moving ones the work is put off into stands, which pose
 * the live rig when called and then read the camera. The stands of a moving view share that rig,
 * so the lines of one hold only until the next is called, and restore has to come after the last.
 * The views keep raw object pointers, so they must be used while the level is still loaded.
 */
#include "game/minigames/sight_views.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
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

// The base for the sampling density rather than an exact count: PaintPoints divides it by the
// counted share of the surface and LeafViews triples it, since both throw points away afterwards.
constexpr int kPointsPerView = 240;
constexpr float kStripsAhead = 6;  // metres of strips the follow camera must show ahead of the machine

// Position and normal are in world space and the normal has unit length, which the upright test in
// LeafViews relies on. The uv stays zero when the mesh has no matching uv list.
struct SurfacePoint {
  Vec3 position, normal;
  Vec2 uv;
};

// The search stops at the first match, so with two loaded scenes holding a T the earlier one in
// LoadedScenes wins. The pointer is borrowed from the scene, and null means no loaded scene has
// one.
template <class T>
T* FindLive(const SceneManager& scenes) {
  for (Scene* s : scenes.LoadedScenes())
    for (const auto& root : s->Roots())
      if (T* t = root->GetComponentInChildren<T>()) return t;
  return nullptr;
}

// Points spread evenly over a mesh's triangles in world space, about `wanted` of them in all.
std::vector<SurfacePoint> MeshPoints(const Mesh& mesh, const Mat4& world, int wanted) {
  // Two passes are needed: the first sums the world area, so that the second can give a triangle
  // its share of the points. Areas are measured after the world transform, so a scaled object is
  // sampled by its real size.
  std::vector<SurfacePoint> out;
  auto corner = [&](size_t t, int k) { return world.MultiplyPoint(mesh.positions[mesh.indices[t * 3 + k]]); };
  float total = 0;
  for (size_t t = 0; t < mesh.TriangleCount(); ++t)
    total += Cross(corner(t, 1) - corner(t, 0), corner(t, 2) - corner(t, 0)).Length() / 2;
  // A flat or empty mesh has no area to share out, and going on would divide by zero below.
  if (total <= 0 || wanted <= 0) return out;
  bool uvs = mesh.uvs.size() == mesh.positions.size();
  for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
    Vec3 a = corner(t, 0), b = corner(t, 1), c = corner(t, 2);
    Vec3 normal = Cross(b - a, c - a);
    float area = normal.Length() / 2;
    if (area <= 0) continue;
    // The triangle is cut into steps rows along two edges, giving steps * (steps + 1) / 2 points.
    // With a total area of 4, 36 wanted and a triangle of area 1, the root of 9 gives 3 steps and
    // 3 + 2 + 1 = 6 points. The minimum of 1 keeps small triangles from being missed.
    int steps = std::max(1, static_cast<int>(std::round(std::sqrt(area / total * wanted))));
    for (int i = 0; i < steps; ++i)
      for (int j = 0; i + j < steps; ++j) {
        // The offset of a third keeps points off the edges, so neighbouring triangles never give
        // the same point twice. With one step all three weights are 1/3, the centroid; in general
        // u + v is at most (steps - 1/3) / steps, so w stays above zero.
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

// The points of a surface its counter counts (all of it without a counter).
std::vector<SurfacePoint> PaintPoints(PaintableSurface* surface, ChangeCounterComponent* counter) {
  // A missing surface, renderer or mesh gives no points rather than an error, so callers may pass
  // a null surface.
  auto* renderer = surface ? surface->object()->GetComponent<MeshRenderer>() : nullptr;
  if (!renderer || !renderer->mesh) return {};
  PaintMask mask = PaintMask::For(*surface->PaintTex());
  if (counter && counter->drawMask)
    counter->drawMask(mask);
  else
    mask.AddRect(counter ? counter->area : UvRect{});
  // Points are sampled over the whole mesh and then filtered by the mask, so the request grows as
  // the counted part shrinks: a quarter of the texels asks for 240 / 0.25 = 960. The floor of 0.01
  // limits the request to about 24000 and avoids dividing by zero when the mask is empty.
  float share = std::max(0.01f, static_cast<float>(mask.Count()) / std::max(1, mask.Width() * mask.Height()));
  std::vector<SurfacePoint> out;
  for (const SurfacePoint& p :
       MeshPoints(*renderer->mesh, surface->transform().LocalToWorld(), static_cast<int>(kPointsPerView / share))) {
    // A uv of exactly 1 would land one texel past the end, hence the clamp.
    int x = std::clamp(static_cast<int>(p.uv.x * mask.Width()), 0, mask.Width() - 1);
    int y = std::clamp(static_cast<int>(p.uv.y * mask.Height()), 0, mask.Height() - 1);
    if (mask.At(x, y)) out.push_back(p);
  }
  return out;
}

// A still camera looking at the points that face it.
SightView StillView(const std::string& camera, Vec3 eye, const std::vector<SurfacePoint>& points,
                    std::vector<const Object*> own) {
  // Points whose surface faces away or is seen exactly edge-on are dropped, as the camera could
  // not see them even with nothing in between.
  std::vector<SightLine> lines;
  for (const SurfacePoint& p : points)
    if (Dot(p.normal, eye - p.position) > 0) lines.push_back({eye, p.position});
  SightView v{camera, std::move(own), {}};
  // One stand is enough for a camera that does not move. It owns a copy of the lines, so calling
  // it again gives the same answer whatever has moved since.
  v.stands.push_back([lines] { return lines; });
  return v;
}

// Null without a spray tool, or when the tool's object has no parent, so the own lists built from
// this may hold a null entry.
const Object* SprayRoot(const SceneManager& scenes) {
  SprayController* spray = FindLive<SprayController>(scenes);
  return spray ? spray->object()->Parent() : nullptr;
}

// Counts from 1 for the reader: index 0 with a camera named SectionCam becomes "section 1
// (SectionCam)". The camera must not be null.
std::string SectionName(size_t i, const Object* cam) { return "section " + std::to_string(i + 1) + " (" + cam->name + ")"; }

// The level name is set before the sections are looked at, so a sign level whose sections are all
// skipped still counts as found and ends the search in PlayedLevelViews.
PlayedViews SignViews(const SceneManager& scenes) {
  SignPaintController* c = FindLive<SignPaintController>(scenes);
  SignPaintLevelSettings* level = c ? c->CurrentLevel() : nullptr;
  if (!level) return {};
  PlayedViews out{"sign level " + std::to_string(c->LevelIndex() + 1), {}, {}};
  for (size_t i = 0; i < level->sections.size(); ++i) {
    const LevelSection& s = level->sections[i];
    if (!s.cam || !s.paintCounter) continue;
    out.views.push_back(StillView(SectionName(i, s.cam.Get()), s.cam->transform.Position(),
                                  PaintPoints(s.paintCounter->surface.Get(), s.paintCounter.Get()),
                                  {level->levelObj.Get(), SprayRoot(scenes)}));
  }
  return out;
}

// Samples the whole mesh without a mask, for parts that are looked at as a whole. A null object or
// a missing mesh gives an empty list.
std::vector<SurfacePoint> RendererPoints(const Object* o) {
  auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
  return r && r->mesh ? MeshPoints(*r->mesh, o->transform.LocalToWorld(), kPointsPerView) : std::vector<SurfacePoint>{};
}

// A sticker level: the sign to colour from the choice camera, then the gate's board where the
// sticker goes from the camera at the end of its move.
std::vector<SightView> StickerViews(ColoringObjectsLevelSettings& level, const Object* spray) {
  const Object* root = level.levelObj.Get();
  Object* sign = level.gateSignObject ? level.gateSignObject->FindChild("Face") : nullptr;
  Object* choice = level.sections.empty() ? nullptr : level.sections[0].cam.Get();
  Object* rig = level.virtualCamObject.Get();
  Object* cam = rig ? rig->FindChild("Cam") : nullptr;
  Object* panel = level.gateStickerObject && level.gateStickerObject->Parent() ? level.gateStickerObject->Parent()->FindChild("Panel") : nullptr;
  // Both views depend on these four parts, so a level lacking one gets no views at all; a missing
  // animator is allowed and leaves the camera where it stands.
  if (!sign || !choice || !cam || !panel) return {};
  std::vector<SightView> out{StillView(choice->name, choice->transform.Position(), RendererPoints(sign), {root, spray})};
  Animator* move = level.VirtualCamAnimator();
  SightView placing{cam->name + " (placing)", {root, spray}, {}};
  // The camera and panel are read inside the stand, after the move has been put at its end,
  // because lines worked out earlier would start from wherever the camera was when the views were
  // built.
  placing.stands.push_back([move, cam, panel] {
    if (move) {
      move->Play("MoveToSign", 0, 0.999f);
      move->Step(0);
    }
    std::vector<SightLine> lines;
    Vec3 eye = cam->transform.Position();
    for (const SurfacePoint& p : RendererPoints(panel))
      if (Dot(p.normal, eye - p.position) > 0) lines.push_back({eye, p.position});
    return lines;
  });
  out.push_back(std::move(placing));
  return out;
}

PlayedViews ColouringViews(const SceneManager& scenes) {
  ColoringObjectsController* c = FindLive<ColoringObjectsController>(scenes);
  ColoringObjectsLevelSettings* level = c ? c->CurrentLevel() : nullptr;
  if (!level) return {};
  PlayedViews out{"colouring level " + std::to_string(c->LevelIndex() + 1), {}, {}};
  if (level->levelVar == LevelVariation::TypeC) {
    out.views = StickerViews(*level, SprayRoot(scenes));
    return out;
  }
  // Here the stencil is itself the painted surface. A section without a counter is still viewed,
  // with the whole stencil taken as its area.
  for (size_t i = 0; i < level->sections.size(); ++i) {
    const ColoringLevelSection& s = level->sections[i];
    if (!s.cam || !s.stencil) continue;
    out.views.push_back(StillView(SectionName(i, s.cam.Get()), s.cam->transform.Position(),
                                  PaintPoints(s.stencil.Get(), s.paintCounter.Get()),
                                  {level->levelObj.Get(), SprayRoot(scenes)}));
  }
  return out;
}

PlayedViews GraffitiViews(const SceneManager& scenes) {
  GraffitiController* c = FindLive<GraffitiController>(scenes);
  Object* level = c && c->CurrentLevel() ? c->CurrentLevel()->levelObj.Get() : nullptr;
  Object* cam = level ? level->FindChild("PlayCam") : nullptr;
  if (!cam) return {};
  return {"graffiti level " + std::to_string(c->LevelIndex() + 1),
          {StillView(cam->name, cam->transform.Position(),
                     PaintPoints(level->GetComponentInChildren<PaintableSurface>(), nullptr), {level, SprayRoot(scenes)})},
          {}};
}

// Walks the tree with its own stack, root included, so the result is not in hierarchy order;
// LineViews compares positions and does not depend on it. The root must not be null.
std::vector<Object*> Tagged(Object* root, const std::string& tag) {
  std::vector<Object*> out, pending{root};
  while (!pending.empty()) {
    Object* o = pending.back();
    pending.pop_back();
    if (o->tag == tag) out.push_back(o);
    for (const auto& child : o->Children()) pending.push_back(child.get());
  }
  return out;
}

// The follow camera behind the machine on each strip: the strips ahead, and the spot below the
// nozzle, where the machine and its painter may not stand in the way.
PlayedViews LineViews(const SceneManager& scenes) {
  LinePaintController* c = FindLive<LinePaintController>(scenes);
  LinePaintLevelSettings* level = c ? c->Level() : nullptr;
  auto* chase = level && c->defaultCamera ? c->defaultCamera->GetComponent<ChaseCamera>() : nullptr;
  Object* machine = chase ? chase->target.Get() : nullptr;
  Object* nozzle = c ? c->paintToolStart.Get() : nullptr;
  if (!machine || !nozzle) return {};
  Object* camera = c->defaultCamera.Get();
  Object* levelObj = level->levelObj.Get();
  auto strips = std::make_shared<std::vector<Object*>>(Tagged(levelObj, LinePaintController::kTargetTag));
  // The machine has to be placed before the camera is re-enabled, since the camera takes its place
  // from the machine. Both stay there until another stand or restore moves them.
  auto standOn = [machine, chase, camera](Object* strip) {
    machine->transform.SetPosition(strip->transform.Position());
    machine->transform.SetRotation(strip->transform.Rotation());
    chase->OnEnable();  // places the camera behind the machine at once
    return camera->transform.Position();
  };
  SightView ahead{camera->name + ", the strips ahead", {levelObj, machine}, {}, true};
  // The machine is left out of the own parts here, unlike in the view ahead, so its body counts as
  // in the way of the painted spot.
  SightView spot{camera->name + ", where the nozzle paints", {levelObj, nozzle}, {}, true};
  for (Object* strip : *strips) {
    ahead.stands.push_back([strip, strips, standOn] {
      Vec3 eye = standOn(strip);
      std::vector<SightLine> lines;
      for (Object* other : *strips) {
        // Keeps strips under 6 m away and not behind: one 5 m ahead is in, one 7 m ahead or 2 m
        // behind is out. The strip stood on has distance 0 and passes both tests.
        Vec3 d = other->transform.Position() - strip->transform.Position();
        if (d.Length() < kStripsAhead && Dot(d, strip->transform.Forward()) >= 0)
          lines.push_back({eye, other->transform.Position()});
      }
      return lines;
    });
    spot.stands.push_back([strip, nozzle, standOn] {
      Vec3 eye = standOn(strip);
      // Must be read after standOn has moved the machine. The point is the nozzle dropped straight
      // down to the strip's height: a nozzle at (1, 0.8, 4) over a strip at height 0.1 gives (1,
      // 0.1, 4).
      Vec3 at = nozzle->transform.Position();
      return std::vector<SightLine>{{eye, {at.x, strip->transform.Position().y, at.z}}};
    });
  }
  // Saved now, before a stand can run, so restore returns the machine to where play had it;
  // enabling the camera again then brings it back too.
  Vec3 keptAt = machine->transform.Position();
  Quat keptTurn = machine->transform.Rotation();
  return {"line level " + std::to_string(c->LevelIndex() + 1), {ahead, spot}, [=] {
            machine->transform.SetPosition(keptAt);
            machine->transform.SetRotation(keptTurn);
            chase->OnEnable();
          }};
}

// The close camera following the character over each point of the area.
PlayedViews WalkViews(const std::string& level, Object* pivot, const std::vector<SurfacePoint>& points,
                      std::vector<const Object*> own) {
  auto* cam = pivot ? pivot->GetComponentInChildren<VirtualCamera>() : nullptr;
  if (!cam) return {};
  SightView v{cam->object()->name, std::move(own), {}};
  for (const SurfacePoint& p : points)
    v.stands.push_back([pivot, cam, p] {
      // Only x and z follow the point; the pivot keeps its height, and with it the camera's height
      // above the ground. The pose is read after the move, so every point gets its own eye and its
      // own stand.
      pivot->transform.SetPosition({p.position.x, pivot->transform.Position().y, p.position.z});
      return std::vector<SightLine>{{cam->Pose().position, p.position}};
    });
  Vec3 kept = pivot->transform.Position();
  return {level, {v}, [pivot, kept] { pivot->transform.SetPosition(kept); }};
}

PlayedViews RollerViews(const SceneManager& scenes) {
  RollPaintController* c = FindLive<RollPaintController>(scenes);
  const BrushLevel* level = c ? c->CurrentLevel() : nullptr;
  ChangeCounterComponent* counter = level ? level->paintCounter.Get() : nullptr;
  if (!counter) return {};
  // A counter without an explicit surface counts the one on its own object.
  PaintableSurface* floor = counter->surface ? counter->surface.Get() : counter->object()->GetComponent<PaintableSurface>();
  return WalkViews("roller level " + std::to_string(c->LevelIndex() + 1), level->pivotCamera.Get(),
                   PaintPoints(floor, counter), {level->obj.Get(), c->charSet.Get(), c->tool.Get()});
}

PlayedViews LeafViews(const SceneManager& scenes) {
  LeafBlowerController* c = FindLive<LeafBlowerController>(scenes);
  const LeafLevel* level = c ? c->CurrentLevel() : nullptr;
  Object* area = level && level->obj ? level->obj->FindChild("Area") : nullptr;
  Object* ground = area ? area->FindChild("Ground") : nullptr;
  auto* renderer = ground ? ground->GetComponent<MeshRenderer>() : nullptr;
  if (!renderer || !renderer->mesh) return {};
  std::vector<SurfacePoint> top;
  // Sampling covers all sides of the ground mesh, so three times the usual number is asked for
  // before the filter. A normal with y above 0.9 leans less than about 26 degrees from upright,
  // which drops the sides and underside of a slab.
  for (const SurfacePoint& p : MeshPoints(*renderer->mesh, ground->transform.LocalToWorld(), kPointsPerView * 3))
    if (p.normal.y > 0.9f) top.push_back(p);
  return WalkViews("leaf level " + std::to_string(c->LevelIndex() + 1), level->pivotCamera.Get(), top,
                   {level->obj.Get(), c->charSet.Get()});
}

}  // namespace

// The first finder that returns a level name wins, even if its list of views is empty. When none
// does, the result has an empty name, no views and no restore function.
PlayedViews PlayedLevelViews(const SceneManager& scenes) {
  for (auto* find : {SignViews, ColouringViews, GraffitiViews, LineViews, RollerViews, LeafViews})
    if (PlayedViews v = find(scenes); !v.level.empty()) return v;
  return {};
}

}  // namespace game
