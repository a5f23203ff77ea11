// One roller level: its area, the paintable floor with the change counter over the floor's
// shape, the trigger volume around it and the cameras.
#include "game/minigames/roller/roller_build.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/scene_render.h"
#include "game/minigames/walk/walk_build.h"
#include "game/core/scene_kit.h"

namespace game::roller {

using namespace engine;

namespace {

constexpr float kFloorTop = 0.02f;
// Puts the paint plane 0.03 m above the area's centre, a little higher than the kFloorTop handed
// to BuildArea, so it does not share that height.
constexpr float kSurfaceLift = 0.01f;
// Caps each side by itself. At 24 texels per metre the cap is reached at about 42.7 m; a longer
// side gets coarser texels than the shorter one.
constexpr int kMaxTexels = 1024;
constexpr float kKerbClearance = 0.2f;      // the kerbs cover the floor's rim
constexpr float kObstacleClearance = 0.45f;  // round an obstacle the roller leaves a ring

// Tests each texel at its centre, in metres from the area's centre. It sets bits and clears none,
// so texels off the counted floor keep the value the mask came with.
void DrawFloor(PaintMask& mask, const WalkArea& area) {
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x) {
      Vec2 p{((x + 0.5f) / mask.Width() - 0.5f) * area.size.x, ((y + 0.5f) / mask.Height() - 0.5f) * area.size.y};
      if (CountedFloor(area, p)) mask.Set(x, y, true);
    }
}

ChangeCounterComponent* Floor(Scene& scene, Object* level, const RollerLevelContent& l) {
  Object* o = scene.CreateObject("Floor", level);
  o->transform.SetLocalPosition(l.area.center + Vec3{0, kFloorTop + kSurfaceLift, 0});
  auto* s = o->AddComponent<PaintableSurface>();
  s->kind = SurfaceKind::Plane;
  s->size = {l.area.size.x, 1, l.area.size.y};
  // A 10 m side at 24 texels per metre gives 240 texels. The lower limit of 8 keeps a tiny area
  // from ending up with an empty texture.
  s->textureWidth = std::clamp(static_cast<int>(l.area.size.x * l.texelsPerMetre), 8, kMaxTexels);
  s->textureHeight = std::clamp(static_cast<int>(l.area.size.y * l.texelsPerMetre), 8, kMaxTexels);
  s->baseColor = l.floorColor;
  o->AddComponent<MeshRenderer>(nullptr, std::make_shared<Material>(Color::White()), false);
  auto* counter = o->AddComponent<ChangeCounterComponent>();
  counter->surface = s;
  counter->targetColor = l.paintColor;
  counter->tolerance = 0.1f;
  // The counter keeps the mask function, so the function holds its own copy of the area instead of
  // a reference to the level content.
  WalkArea area = l.area;
  counter->drawMask = [area](PaintMask& m) { DrawFloor(m, area); };
  return counter;
}

}  // namespace

// Shared by the mask and the autoplay search, so the bot is not sent after texels that the counter
// leaves out. Both axes must be within reach for an obstacle to exclude p: one 1 m square at the
// centre removes the points with |x| and |y| both under 0.95, corners included.
bool CountedFloor(const WalkArea& area, Vec2 p) {
  if (!area.Inside(p, kKerbClearance)) return false;
  for (const WalkObstacle& o : area.obstacles)
    if (std::fabs(p.x - o.at.x) < o.size.x / 2 + kObstacleClearance &&
        std::fabs(p.y - o.at.y) < o.size.y / 2 + kObstacleClearance)
      return false;
  return true;
}

BrushRollExit* BuildExitVolume(Scene& scene, Object* level, const WalkArea& area) {
  Object* o = scene.CreateObject("BrushRollExit", level);
  o->transform.SetLocalPosition(area.center);
  auto* box = o->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->isStatic = true;
  // Reaches 0.25 m past the area on each side, so the roller can overhang the edge slightly before
  // an exit is reported. The box follows the outer size alone, not obstacles or cut-out corners.
  box->size = {area.size.x + 0.5f, 2.5f, area.size.y + 0.5f};
  box->center = {0, 1, 0};
  return o->AddComponent<BrushRollExit>();
}

// The content gives the start relative to the area's centre, so the centre is added here. The
// pivot camera is built from that sum and therefore has to come after it.
BrushLevel BuildLevel(Scene& scene, Object* parent, const RollerLevelContent& l, int index) {
  BrushLevel b;
  Object* level = scene.CreateObject("RollerLevel" + std::to_string(index), parent);
  walk::BuildArea(scene, level, l.area, Color::Hex(0x9aa0a8), kFloorTop);
  b.obj = level;
  b.paintCounter = Floor(scene, level, l);
  b.startPosition = l.area.center + l.startPosition;
  b.startRotation = l.startRotation;
  b.targetRatio = l.targetRatio;
  b.countTarget = l.countTarget;
  b.pivotCamera = walk::BuildPivotCamera(scene, level, b.startPosition);
  b.finalCamTransition = walk::BuildFinalCamera(scene, level, l.area);
  return b;
}

// The root carries the tag and the collider that the exit volume reacts to, so it stays active
// while the tool below it is switched on and off. The drum mesh is laid on its side under a
// separate spinning object, which leaves the spin axis free of the mesh's own 90 degree turn.
Holder BuildHolder(Scene& scene, Object* parent, float width) {
  Holder h;
  h.root = scene.CreateObject("RollerHolder", parent);
  h.root->tag = BrushRollExit::kRollTag;
  h.root->transform.SetLocalPosition({0, 0, 0.85f});
  auto* touch = h.root->AddComponent<SphereCollider>();
  touch->isTrigger = true;
  touch->radius = 0.25f;
  touch->center = {0, 0.15f, 0};
  Object* spin = scene.CreateObject("Drum", h.root);
  spin->transform.SetLocalPosition({0, 0.12f, 0});
  kit::Prop(scene, "DrumMesh", kit::Cylinder(), Color::Hex(0xf2f2ee), {}, {0.24f, width, 0.24f}, spin, false)
      ->transform.SetLocalRotation(Quat::Euler(0, 0, 90));
  h.spin = spin->AddComponent<Rotate>();
  h.spin->vector = {360, 0, 0};
  // At rest until the controller's update writes blendTarget here.
  h.spin->speed = 0;
  h.tool = scene.CreateObject("Tool", h.root);
  h.tool->transform.SetLocalPosition({0, 0.6f, 0});
  Object* end = scene.CreateObject("ToolEnd", h.tool);
  // The tool sits 0.6 m above the holder and this point 0.6 m below it, so the span between them
  // crosses the holder's own height.
  end->transform.SetLocalPosition({0, -1.2f, 0});
  h.decal = h.tool->AddComponent<PaintDecalComponent>();
  h.decal->scale = {width, width, 1};
  h.decal->brush = BrushShape::Hard;
  auto* painter = h.tool->AddComponent<PainterComponent>();
  painter->decal = h.decal;
  painter->end = end;
  h.tool->SetActive(false);
  return h;
}

}  // namespace game::roller
