/*
 * Builds the objects a walking level is played with and returns pointers to the parts the level
 * drives later. BuildRig's result goes through SetUpSteering into a WalkController, while
 * BuildLevelUi and the camera builders hand back what the level updates or switches on. BuildArea
 * and its helpers work relative to the area's centre, with Vec2's y standing for world z. The
 * skins, the Done button and the final camera start inactive, so the level has to activate each
 * one when it is needed.
 */
#include "game/minigames/walk/walk_build.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_clip.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "game/core/play_ui.h"
#include "game/core/game_facts.h"
#include "game/core/flow_kit.h"
#include "game/core/ui_kit.h"
#include "game/core/flow_places.h"
#include "game/core/world_ground.h"
#include "game/core/scene_kit.h"

namespace game::walk {

using namespace engine;

namespace {

constexpr float kKerbHeight = 0.35f, kKerbWidth = 0.25f;
constexpr Color kKerb = Color::Hex(0xc9ccd1);

// Each clip begins and ends in the same pose, so it can repeat without a jump. The walk holds two
// steps in 0.5 s: the body rises 0.06 at 0.125 and at 0.375, rolling 3 degrees one way and then
// the other. The track name must match the "Body" object that BuildRig puts under the mesh.
std::shared_ptr<AnimationClip> Gait(bool walking) {
  auto c = std::make_shared<AnimationClip>(walking ? "walk" : "idle", walking ? 0.5f : 2.0f, true);
  if (walking) {
    for (float t : {0.0f, 0.25f, 0.5f}) c->Position("Body", t, {0, 0, 0}).Euler("Body", t, {4, 0, 0});
    for (float t : {0.125f, 0.375f}) c->Position("Body", t, {0, 0.06f, 0}).Euler("Body", t, {4, 0, t < 0.2f ? 3.0f : -3.0f});
  } else {
    c->Position("Body", 0, {}).Position("Body", 1, {0, 0.015f, 0}).Position("Body", 2, {});
  }
  return c;
}

// The two clips are made on the first call and shared by all later animators, so changing one
// changes every skin. WalkController::SetWalk sets the "walk" bool by name, so the two places must
// agree.
Animator* AddGait(Object* mesh) {
  static auto walk = Gait(true), idle = Gait(false);
  auto* a = mesh->AddComponent<Animator>();
  a->AddState("idle", idle);
  a->AddState("walk", walk);
  a->SetDefaultState("idle");
  a->AddBool("walk");
  a->AddFloat("Blend");
  a->AddTransition("idle", "walk").conditions.push_back({ConditionMode::If, "walk", 0});
  a->AddTransition("walk", "idle").conditions.push_back({ConditionMode::IfNot, "walk", 0});
  return a;
}

// The box is one kerb width longer than the side, half of it past each end, so that neighbouring
// kerbs close the corner: a 10 m side gets a 10.25 m box. Sides under a millimetre are dropped,
// having no usable direction.
void Wall(Scene& scene, Object* parent, Vec2 a, Vec2 b, float top) {
  Vec2 d{b.x - a.x, b.y - a.y};
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len < 1e-3f) return;
  Object* o = kit::Prop(scene, "Kerb", kit::Box(), kKerb, {(a.x + b.x) / 2, top + kKerbHeight / 2, (a.y + b.y) / 2},
                        {len + kKerbWidth, kKerbHeight, kKerbWidth}, parent, false);
  // The box is long along its own x. A side running along +x gives 90 - 90 = 0 and stays unturned;
  // one along +z gives 0 - 90 = -90.
  o->transform.SetLocalRotation(Quat::Euler(0, std::atan2(d.x, d.y) * kRadToDeg - 90, 0));
  o->AddComponent<BoxCollider>()->isStatic = true;
}

// The root stays unscaled so that the collider's size is in metres; the drawn parts hang below it
// with scales of their own. Raising the collider's centre by half its height rests its base on the
// ground. A kind other than tree, bench or fountain becomes a planter.
void Obstacle(Scene& scene, Object* parent, const WalkObstacle& ob, float top) {
  Vec3 at{ob.at.x, top, ob.at.y};
  Object* o = scene.CreateObject(ob.kind, parent);
  o->transform.SetLocalPosition(at);
  auto* box = o->AddComponent<BoxCollider>();
  box->isStatic = true;
  float h = ob.kind == "tree" ? 3.0f : ob.kind == "bench" ? 0.9f : 0.8f;
  box->size = {ob.size.x, h, ob.size.y};
  box->center = {0, h / 2, 0};
  if (ob.kind == "tree") {
    kit::Prop(scene, "Trunk", kit::Cylinder(), Color::Hex(0x7a5230), {0, 0.8f, 0}, {0.35f, 1.6f, 0.35f}, o);
    kit::Prop(scene, "Crown", kit::TreeMesh(), Color::White(), {0, 0, 0}, {1.2f, 1.2f, 1.2f}, o);
  } else if (ob.kind == "bench") {
    kit::Prop(scene, "Seat", kit::Box(), Color::Hex(0xa8683a), {0, 0.45f, 0}, {ob.size.x, 0.08f, ob.size.y * 0.6f}, o);
    kit::Prop(scene, "Back", kit::Box(), Color::Hex(0xa8683a), {0, 0.75f, ob.size.y * 0.35f}, {ob.size.x, 0.45f, 0.08f}, o);
    for (float s : {-0.42f, 0.42f})
      kit::Prop(scene, "Leg", kit::Box(), Color::Hex(0x3b3f46), {s * ob.size.x, 0.22f, 0}, {0.08f, 0.45f, ob.size.y * 0.6f}, o, false);
  } else if (ob.kind == "fountain") {
    kit::Prop(scene, "Basin", kit::Cylinder(), Color::Hex(0xb9bcc2), {0, 0.3f, 0}, {ob.size.x, 0.6f, ob.size.y}, o);
    kit::Prop(scene, "Water", kit::Cylinder(), Color::Hex(0x5fb7e8), {0, 0.58f, 0}, {ob.size.x * 0.85f, 0.06f, ob.size.y * 0.85f}, o, false);
  } else {
    kit::Prop(scene, "Planter", kit::Box(), Color::Hex(0x9c7b5b), {0, 0.4f, 0}, {ob.size.x, 0.8f, ob.size.y}, o);
    kit::Prop(scene, "Shrubs", kit::Sphere(), Color::Hex(0x4f9d4a), {0, 0.95f, 0}, {ob.size.x * 0.9f, 0.6f, ob.size.y * 0.9f}, o);
  }
}

// The cut corner of an L is a raised planter, so the ground reads as an L.
void CutCorner(Scene& scene, Object* parent, const WalkArea& area, float top) {
  // Two letters name the corner, n or s and then e or w; with any other length nothing is built.
  // The box ends flush with the area's edges: a 6 x 4 cut at "ne" of a 20 x 16 area is centred at
  // (7, 6) and covers x 4 to 10, z 4 to 8.
  if (area.cutCorner.size() != 2) return;
  float sx = area.cutCorner[1] == 'e' ? 1.0f : -1.0f, sz = area.cutCorner[0] == 'n' ? 1.0f : -1.0f;
  Vec2 c{sx * (area.size.x - area.cutSize.x) / 2, sz * (area.size.y - area.cutSize.y) / 2};
  kit::Prop(scene, "CutOut", kit::Box(), Color::Hex(0x6fae5f), {c.x, top + 0.12f, c.y},
            {area.cutSize.x, 0.24f, area.cutSize.y}, parent, false);
}

}  // namespace

Rig BuildRig(Scene& scene, Object* parent, const std::vector<FigureLook>& looks) {
  Rig rig;
  rig.charSet = scene.CreateObject("CharSet", parent);
  rig.control = rig.charSet->AddComponent<CharacterController>();
  rig.control->radius = 0.35f;
  rig.control->height = 1.7f;
  rig.control->center = {0, 0.9f, 0};
  rig.tgtCube = scene.CreateObject("TgtCube", rig.charSet);
  for (size_t i = 0; i < looks.size(); ++i) {
    RigSkin s;
    s.obj = scene.CreateObject("Skin" + std::to_string(i), rig.charSet);
    s.mesh = scene.CreateObject("Mesh", s.obj);
    kit::Prop(scene, "Body", flowkit::PainterMesh(looks[i], flowkit::Pose::Reaching), Color::White(), {}, {1, 1, 1},
              s.mesh);
    s.anim = AddGait(s.mesh);
    s.obj->SetActive(false);
    rig.skins.push_back(s);
  }
  return rig;
}

LevelUi BuildLevelUi(Scene& scene, Object* parent, Color barColor, const std::string& caption, AssetRegistry& assets) {
  using namespace game::ui;
  LevelUi ui;
  ui.canvas = AddCanvas(parent, "LevelCanvas", 5);
  ui.raycaster = ui.canvas->GetComponent<GraphicRaycaster>();
  Object* bar = Node(ui.canvas, "ProgressBar", kTop, {0, -200}, {640, 64});
  Panel(bar, "Back", kCenter, {0, 0}, {640, 64}, palette::kDim, false)->raycastTarget = false;
  ui.fill = Picture(bar, "Fill", nullptr, kCenter, {0, 0}, {610, 40}, barColor);
  ui.fill->type = ImageType::Filled;
  ui.fill->fillMethod = FillMethod::Horizontal;
  ui.fill->fillOrigin = FillOrigin::Left;
  ui.fill->fillAmount = 0;
  ui.fill->raycastTarget = false;
  ui.percent = Label(bar, "Percent", "0%", kCenter, {0, -70}, {300, 70}, 56);
  ui.percent->raycastTarget = false;
  Label(bar, "Caption", caption, kCenter, {0, 54}, {640, 46}, 36);
  ui.done = MakeButton(ui.canvas, "BtnDone", kBottom, {0, 320}, {420, 150}, {palette::kGreen, "DONE", 72}, {});
  ui.done->object()->SetActive(false);
  ShowDuringPlay(scene, ui.canvas, assets, true);  // the bar would sit in the world-progress panel
  return ui;
}

void BuildArea(Scene& scene, Object* parent, const WalkArea& area, Color ground, float top) {
  Object* o = scene.CreateObject("Area", parent);
  o->transform.SetLocalPosition(area.center);
  // Lowering the centre by half the thickness puts the upper face exactly at top. The slab reaches
  // 0.3 m past each side, enough to lie under the kerbs, which stand out 0.125 m.
  Object* floor = kit::Prop(scene, "Ground", kit::Box(), ground, {0, top - 0.025f, 0},
                            {area.size.x + 0.6f, 0.05f, area.size.y + 0.6f}, o, false);
  floor->AddComponent<BoxCollider>()->isStatic = true;  // what blown leaves land on
  std::vector<Vec2> outline = area.Outline();
  for (size_t i = 0; i < outline.size(); ++i) Wall(scene, o, outline[i], outline[(i + 1) % outline.size()], top);
  CutCorner(scene, o, area, top);
  for (const WalkObstacle& ob : area.obstacles) Obstacle(scene, o, ob, top);
}

Object* BuildPivotCamera(Scene& scene, Object* parent, Vec3 at) {
  Object* pivot = scene.CreateObject("PivotCamera", parent);
  pivot->transform.SetPosition(at);
  Object* cam = scene.CreateObject("FollowCam", pivot);
  auto* v = cam->AddComponent<VirtualCamera>();
  v->fieldOfView = 50;
  v->follow = pivot;
  v->followOffset = {0, 9.5f, -7.5f};
  v->lookAt = pivot;
  return pivot;
}

Object* BuildFinalCamera(Scene& scene, Object* parent, const WalkArea& area) {
  // The longer side sets the distance: a 20 x 12 area puts the camera 19 m above the centre and 15
  // m back.
  float reach = std::max(area.size.x, area.size.y);
  Vec3 c = area.center;
  Object* cam = flowkit::VirtualCam(scene, "FinalCamTransition", c + Vec3{0, reach * 0.95f, -reach * 0.75f}, c, 50, parent);
  cam->SetActive(false);
  return cam;
}

// charMesh and charAnim are left to the caller, since the rig has one of each per skin; until they
// are set, SetWalk and TurnTowardsMarker do nothing. The raycasters are gathered once, so a canvas
// created after this call is not checked for touches.
void SetUpSteering(WalkController& c, const WalkTuning& t, const Rig& rig, GraphicRaycaster* own) {
  c.tuning = t;
  c.charSet = rig.charSet;
  c.tgtCube = rig.tgtCube;
  c.charControl = rig.control;
  c.m_EventSystem = EventSystem::Current();
  for (GraphicRaycaster* r : GraphicRaycaster::Live()) c.m_Raycaster.push_back(r);  // the HUD's
  if (own) c.m_Raycaster.push_back(own);
}

bool PlayedAlone() { return !Engine::Get().Scenes().GetScene(kMainSceneName); }

// Adds each piece only when it is absent, so a scene loaded beside its world keeps that world's
// light, camera and event system. World indices start at 0 and scene names at 1: world 0 looks for
// "World1".
void AddAuthoringView(Scene& scene, int world) {
  if (!Engine::Get().Scenes().GetScene("World" + std::to_string(world + 1))) {
    places::Builder b{scene, scene.CreateObject("Place")};
    if (places::PlaceFn place = places::PlaceOf(world)) place(b);
    BuildWorkArea(scene, world, b.root);
  }
  if (!SceneLight::Main()) kit::Sun(scene);
  if (!SceneCamera::Main()) {
    SceneCamera* camera = kit::Camera(scene, {0, 12, -12}, {0, 0, 0}, 50);
    camera->object()->AddComponent<CameraBrain>()->defaultBlend = {BlendCurve::EaseInOut, 1.0f};
  }
  if (!EventSystem::Current()) scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
}

}  // namespace game::walk
