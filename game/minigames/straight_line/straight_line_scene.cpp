// "StraightLineSpray": a warehouse floor, a spray trolley carried along a gentle course, the
// dashes to paint (each its own path, switched to by a volume in the gap before it), the finish
// volume, and the level's own prompts, switch and result panel. Data: assets/levels/straight_line.json.
#include "game/minigames/straight_line/straight_line_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/ui/builtin_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/core/props.h"
#include "game/minigames/props/dev_keys.h"
#include "game/minigames/straight_line/straight_line_controller.h"
#include "game/minigames/straight_line/switch_art.h"
#include "game/core/scene_kit.h"
#include "game/core/ui_kit.h"

namespace game {

using namespace engine;
using straight_line::Controller;

namespace {

constexpr Color kInk = Color::Hex(0x1d2b4a);

// Points every half metre along a stretch of the course; a bounded number, whatever its length.
std::vector<Vec3> Stretch(SplinePath& path, float from, float to) {
  // n counts intervals, so the result has n + 1 points and includes both ends. A quarter of a 24 m
  // course is 6 m, giving 12 intervals and 13 points. The lower bound of 2 keeps the division by n
  // valid for a very short stretch.
  constexpr double kMaxPoints = 2000;
  std::vector<Vec3> out;
  int n = static_cast<int>(std::clamp((to - from) * double(path.Length()) / 0.5, 2.0, kMaxPoints));
  for (int k = 0; k <= n; ++k) out.push_back(path.EvaluatePosition(from + (to - from) * k / n));
  return out;
}

// Makes a static trigger box centred half a metre above a point of the course and turned with it,
// so that size.x lies across the path and size.z along it. With a height of 1 the box stands on
// the path.
Object* Volume(Scene& scene, Object* parent, const std::string& name, const SplineSample& at, Vec3 size) {
  Object* o = scene.CreateObject(name, parent);
  o->transform.SetLocalPosition(at.position + Vec3{0, 0.5f, 0});
  o->transform.SetLocalRotation(at.rotation);
  auto* box = o->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = true;
  box->isStatic = true;
  return o;
}

// Sets the sharpness of the chalk as well as the texture's size: the 9 x 31 m floor becomes 288 x
// 992 texels.
constexpr int kFloorTexelsPerMetre = 32;

// The chalked dashes are drawn into the floor itself, so the paint sprayed on them covers them.
std::shared_ptr<Texture> ChalkedFloor(const std::vector<std::vector<Vec3>>& dashes) {
  int w = static_cast<int>(kFloorSize.x * kFloorTexelsPerMetre), h = static_cast<int>(kFloorSize.z * kFloorTexelsPerMetre);
  auto t = std::make_shared<Texture>(w, h, Color::Hex(0x8e969f));
  // 0.07 m is 2.24 texels, which makes a chalk line about 14 cm wide.
  const float radius = 0.07f * kFloorTexelsPerMetre;
  // Each line is a row of filled discs. Points about half a metre apart, cut into tenths, put the
  // discs some 1.6 texels from each other, less than the radius, so they merge without gaps.
  for (const auto& dash : dashes)
    for (size_t k = 0; k + 1 < dash.size(); ++k)
      for (float s = 0; s < 1; s += 0.1f) {
        Vec3 p = Lerp(dash[k], dash[k + 1], s) - kFloorCentre;
        // Maps metres from the floor's centre to texels: the course point x 0, z -12 lies 12.5 m
        // before the centre and lands on column 144, row 96.
        float cx = (p.x / kFloorSize.x + 0.5f) * w, cy = (p.z / kFloorSize.z + 0.5f) * h;
        for (int y = int(cy - radius); y <= int(cy + radius); ++y)
          for (int x = int(cx - radius); x <= int(cx + radius); ++x)
            if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= radius * radius)
              t->SetPixel(x, y, Color::Hex(0xeef0f2));
      }
  return t;
}

// Lays the wide hall ground, the paintable floor and the scenery beside it. The hall's top lies at
// -0.01, just under the floor's level of 0, so that the two surfaces don't flicker through each
// other.
void BuildFloor(Scene& scene, const std::vector<std::vector<Vec3>>& dashes) {
  kit::Prop(scene, "Hall", kit::Box(), Color::Hex(0x6d747c), {0, -0.06f, 1}, {40, 0.1f, 50}, nullptr, false);
  Object* floor = scene.CreateObject("Floor");
  floor->transform.SetLocalPosition(kFloorCentre);
  floor->AddComponent<MeshRenderer>(nullptr, kit::Paint(Color::White()), false);
  auto* surface = floor->AddComponent<PaintableSurface>();
  surface->size = kFloorSize;
  surface->baseTexture = ChalkedFloor(dashes);
  for (int k = 0; k < 8; ++k) {
    // Even k goes left and odd k right, 6.2 to 7.4 m out. The floor ends at 4.5 m, so the scenery
    // stays clear of any course allowed by kOnTheFloor.
    float z = -12 + k * 4.0f, x = (k % 2 ? 1 : -1) * (6.2f + (k % 3) * 0.6f);
    kit::Prop(scene, "Crate", kit::Box(), Color::Hex(0xc08a4e), {x, 0.45f, z}, {0.9f, 0.9f, 0.9f});
    kit::Prop(scene, "Pallet", kit::Box(), Color::Hex(0x9c6b3a), {x, 0.06f, z + 1.6f}, {1.2f, 0.12f, 1.0f});
  }
}

// The parts of the trolley that the scene has to wire up afterwards; the objects themselves belong
// to the scene.
struct Sprayer {
  Object* root;
  PainterComponent* tool;
  SplineFollowerComponent* follower;
  SplineProjectorComponent* projector;
  Object* sprayFx;
};

// Builds the trolley around one root: the follower moves the root, and the collider, nozzle, mist
// and props travel with it.
Sprayer BuildSprayer(Scene& scene, SplineComputer* course, Color paint) {
  Sprayer s{};
  s.root = scene.CreateObject("Sprayer");
  // The tag by which the finish volume knows the spray from other colliders.
  s.root->tag = straight_line::kSprayTag;
  auto* body = s.root->AddComponent<SphereCollider>();
  body->radius = 0.25f;
  body->center = {0, 0.25f, 0};
  body->isTrigger = true;
  s.follower = s.root->AddComponent<SplineFollowerComponent>();
  s.follower->SetSpline(course);
  // Gets no path here, unlike the follower. The volumes before the dashes hand it one as the
  // trolley passes, and until then there is nothing to measure against.
  s.projector = s.root->AddComponent<SplineProjectorComponent>();
  kit::Prop(scene, "Trolley", kit::Box(), Color::Hex(0xff7a1a), {0, 0.32f, -0.35f}, {0.5f, 0.12f, 0.7f}, s.root);
  kit::Prop(scene, "Can", kit::Cylinder(), Color::Hex(0xe63946), {0, 0.55f, -0.1f}, {0.16f, 0.36f, 0.16f}, s.root);
  kit::Prop(scene, "Handle", kit::Box(), Color::Hex(0x4c566a), {0, 0.75f, -0.8f}, {0.04f, 0.9f, 0.04f}, s.root)
      ->transform.SetLocalRotation(Quat::Euler(-30, 0, 0));
  for (float x : {-0.3f, 0.3f}) {
    Object* wheel = kit::Prop(scene, "Wheel", kit::Cylinder(), Color::Hex(0x2e3440), {x, 0.16f, -0.45f}, {0.32f, 0.06f, 0.32f}, s.root);
    // The cylinder's axis is upright, so a quarter turn about z lays it across the trolley. At
    // 0.32 m across and 0.16 m up, the wheel just touches the ground.
    wheel->transform.SetLocalRotation(Quat::Euler(0, 0, 90));
  }
  Object* nozzle = scene.CreateObject("Nozzle", s.root);
  nozzle->transform.SetLocalPosition({0, 0.35f, 0});
  // Tips the nozzle's z axis straight down. The aim, one metre along that axis, then lies 0.65 m
  // below the path, so on a course at floor level the line from nozzle to aim crosses the painted
  // surface.
  nozzle->transform.SetLocalRotation(Quat::Euler(90, 0, 0));
  Object* aim = scene.CreateObject("Aim", nozzle);
  aim->transform.SetLocalPosition({0, 0, 1});
  auto* decal = nozzle->AddComponent<PaintDecalComponent>();
  decal->color = paint;
  decal->scale = {0.18f, 0.18f, 1};
  decal->hardness = 0.75f;
  s.tool = nozzle->AddComponent<PainterComponent>();
  s.tool->decal = decal;
  s.tool->end = aim;
  // Off at first, to agree with the hidden mist below and the "off" pictures chosen in BuildUi;
  // all three have to start in the same state.
  s.tool->SetEnabled(false);
  s.sprayFx = scene.CreateObject("SprayFx", s.root);
  auto mist = std::make_shared<Material>(Color(1, 0.85f, 0.3f, 0.5f), Shading::Unlit);
  mist->transparent = true;
  Object* fan = kit::Prop(scene, "Fan", kit::Cone(), Color::White(), {0, 0.17f, 0}, {0.22f, 0.32f, 0.18f}, s.sprayFx, false);
  // The mist needs a see-through, unlit material, so it takes the place of the plain one the prop
  // was made with.
  fan->GetComponent<MeshRenderer>()->material = mist;
  s.sprayFx->SetActive(false);
  return s;
}

// Coloured labels go without the outline but keep the drop shadow.
Text* Label(Object* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 position, float size,
            Color color = Color::White()) {
  Text* t = ui::Label(parent, name, text, anchor, position, {1000, size * 1.6f}, size, color, color == Color::White(),
                      ui::TextFit::Keep);
  t->shadow = true;
  return t;
}

// The sprite is stretched to its node, so the node sizes in BuildUi decide the proportions seen.
Image* Picture(Object* o, const Sprite* sprite, Color color = Color::White()) {
  return ui::AddPicture(o, sprite, color, {.keepAspect = false});
}

// Builds the canvas and stores in the controller the nodes it will switch during play. Only the
// title and the start prompt are active at first. Siblings draw in the order they are made, so
// moving a block can change what covers what.
void BuildUi(Scene& scene, Controller& c) {
  scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
  Object* canvas = ui::AddCanvas(scene, "Canvas");
  Label(canvas, "Title", "SPRAY THE DASHES", {0.5f, 1}, {0, -150}, 72);

  Object* start = ui::Node(canvas, "TapToStart", {0.5f, 0.3f}, {}, {900, 400});
  Label(start, "Text", "TAP TO START", {0.5f, 0.5f}, {0, 60}, 96);
  Picture(ui::Node(start, "Hand", {0.5f, 0.5f}, {0, -110}, {150, 150}), ui::Builtin(BuiltinSprite::IconHand));
  c.tapToStartUI = start;

  const straight_line::SwitchArt& art = straight_line::GetSwitchArt();
  c.switchOn = art.switchOn;
  c.switchOff = art.switchOff;
  c.ledOn = art.ledOn;
  c.ledOff = art.ledOff;
  Object* controls = ui::Node(canvas, "Controls", {0.5f, 0}, {0, 260}, {600, 420});
  controls->SetActive(false);
  c.glow = Picture(ui::Node(controls, "Glow", {0.5f, 0.5f}, {0, -20}, {600, 400}), ui::Builtin(BuiltinSprite::Glow),
                   Color::Hex(0x34c759, 0.7f));
  c.glow->object()->SetActive(false);
  Object* toggle = ui::Node(controls, "Switch", {0.5f, 0.5f}, {0, -20}, {340, 170});
  c.imgSwitch = Picture(toggle, art.switchOff);
  // The button is pressed through this picture, so it has to take part in raycasts.
  c.imgSwitch->raycastTarget = true;
  toggle->AddComponent<Button>()->onClick.Add(&c, &Controller::ToggleTool);
  c.imgLed = Picture(ui::Node(controls, "Led", {0.5f, 0.5f}, {0, 130}, {80, 80}), art.ledOff);
  Label(controls, "Hint", "SPRAY", {0.5f, 0.5f}, {0, -160}, 52);
  c.controlsUI = controls;

  Object* panel = ui::Node(canvas, "LevelComplete", {0.5f, 0.62f}, {}, {860, 560});
  Picture(ui::Node(panel, "Shadow", {0.5f, 0.5f}, {0, -14}, {900, 600}), ui::Builtin(BuiltinSprite::PanelShadow),
          Color(0, 0, 0, 0.35f));
  // After the shadow: children draw over it.
  Picture(ui::Node(panel, "Card", {0.5f, 0.5f}, {}, {860, 560}), ui::Builtin(BuiltinSprite::Panel));
  c.txtLevelComplete = Label(panel, "Grade", "", {0.5f, 0.5f}, {0, 120}, 110, Color::Hex(0xff7a1a));
  c.txtPercent = Label(panel, "Percent", "0%", {0.5f, 0.5f}, {0, -90}, 150, kInk);
  // Hidden separately from the panel, so that activating the panel shows the grade without a "0%"
  // below it.
  c.txtPercent->object()->SetActive(false);
  panel->SetActive(false);
  c.levelCompleteObj = panel;

  // Made after the panel and at the same anchor, so the stars draw over the card. The card's top
  // edge is at 280 and the stars are centred at 300 and 360, so they straddle it.
  Object* fx = ui::Node(canvas, "Celebration", {0.5f, 0.62f}, {}, {860, 560});
  for (auto [x, y, s] : {std::tuple{-330.0f, 300.0f, 150.0f}, {0.0f, 360.0f, 190.0f}, {330.0f, 300.0f, 150.0f}})
    Picture(ui::Node(fx, "Star", {0.5f, 0.5f}, {x, y}, {s, s}), ui::Builtin(BuiltinSprite::Star));
  fx->SetActive(false);
  c.levelCompleteFX = fx;

  Object* next = ui::Node(canvas, "TapToContinue", {0.5f, 0.4f}, {}, {900, 200});
  Label(next, "Text", "TAP TO CONTINUE", {0.5f, 0.5f}, {}, 84);
  next->SetActive(false);
  c.tapToContinueUI = next;
}

// The offset is as far back as it is high, 6.5 m each, so the view looks down on the sprayer at 45
// degrees.
void BuildCamera(Scene& scene, Object* sprayer) {
  kit::Sun(scene);
  SceneCamera* camera = kit::Camera(scene, {0, 6, -18}, {0, 0, -10}, 50);
  camera->object()->AddComponent<CameraBrain>();
  auto* follow = scene.CreateObject("FollowCam")->AddComponent<VirtualCamera>();
  follow->follow = sprayer;
  follow->followOffset = {0, 6.5f, -6.5f};
  follow->lookAt = sprayer;
  follow->fieldOfView = 55;
}

}  // namespace

// Builds the level in order of need: the controller and its result channels, the course, the
// sprayer that rides it, a path and a volume for each dash, then the floor, finish, screen and
// camera. The layout is taken as already checked by ReadStraightLineContent.
void BuildStraightLineSprayScene(Scene& scene, AssetRegistry& assets, const StraightLineContent& layout) {
  Object* level = scene.CreateObject("StraightLine");
  auto* c = level->AddComponent<Controller>();
  c->minDistanceToProjection = layout.minDistanceToProjection;
  c->decreaseScoreSpeed = layout.decreaseScoreSpeed;
  c->speed = layout.toolSpeed;
  c->OnLevelComplete = assets.Require<EventObject>("OnStraightLineComplete", "StraightLineSpray scene, Controller.OnLevelComplete");
  c->OnLevelFailed = assets.Require<EventObject>("OnStraightLineFailed", "StraightLineSpray scene, Controller.OnLevelFailed");
  auto* replay = level->AddComponent<straight_line::ReplayOnResult>();
  // Taken from the scene itself, so a replay loads whatever name this scene was registered under.
  replay->sceneName = scene.Name();
  // A channel that wasn't found gets no listener, and the level is still built.
  if (c->OnLevelComplete) level->AddComponent<EventListener>(c->OnLevelComplete)->Response.Add(replay, &straight_line::ReplayOnResult::Complete);
  if (c->OnLevelFailed) level->AddComponent<EventListener>(c->OnLevelFailed)->Response.Add(replay, &straight_line::ReplayOnResult::Failed);

  Object* courseObj = scene.CreateObject("Course", level);
  auto* course = courseObj->AddComponent<SplineComputer>();
  // The points must be set before anything is measured, since the dashes, volumes and finish are
  // all placed by fractions of this path.
  course->SetPoints(layout.course);
  SplinePath& path = course->Path();
  Sprayer sprayer = BuildSprayer(scene, course, layout.paintColor);
  c->tool = sprayer.tool;
  c->sprayProjector = sprayer.projector;
  c->sprayParticles = sprayer.sprayFx;
  auto* carrier = level->AddComponent<straight_line::ToolCarrier>();
  carrier->level = c;
  carrier->follower = sprayer.follower;
  carrier->speed = layout.toolSpeed;

  // Used as a divisor below to turn metres into fractions, so it must not be zero, even for a
  // course whose points coincide.
  float length = std::max(path.Length(), 1.0f);
  float previousEnd = 0;
  std::vector<std::vector<Vec3>> chalk;
  for (size_t k = 0; k < layout.dashes.size(); ++k) {
    float from = layout.dashes[k].from, to = layout.dashes[k].to;
    auto* dash = scene.CreateObject("Dash" + std::to_string(k), level)->AddComponent<SplineComputer>();
    dash->SetPoints(Stretch(path, from, to));
    // The same points as the dash's spline, so the chalk seen and the path scored coincide.
    chalk.push_back(Stretch(path, from, to));
    // Switched to halfway through the gap before the dash (a metre before the first).
    float at = k == 0 ? std::max(0.0f, from - 1.0f / length) : (previousEnd + from) * 0.5f;
    // On a 24 m course a first dash from 0.1 has its volume at 0.1 - 1/24, about 0.058; a dash
    // from 0.4 after one ending at 0.3 has it at 0.35. The box is 3 m wide to catch the trolley
    // and thin along the path so the switch comes close to that point.
    auto* trigger = Volume(scene, level, "SplineTrigger", path.Evaluate(at), {3, 1, 0.3f})->AddComponent<straight_line::SplineTrigger>();
    trigger->splineProj = sprayer.projector;
    trigger->splineComputer = dash;
    previousEnd = to;
  }
  // Has to follow the loop, which collects the chalk lines drawn into the floor's texture.
  BuildFloor(scene, chalk);
  // Stands 1.5 m before the end, at 0.9375 of a 24 m course, so the trolley enters it while there
  // is still path to ride.
  auto* finish = Volume(scene, level, "Finish", path.Evaluate(1.0 - 1.5 / length), {3, 1, 0.3f})
                     ->AddComponent<straight_line::FinishTrigger>();
  finish->OnFinishLine.Add(c, &Controller::FinishLine);
  Vec3 end = path.EvaluatePosition(1.0 - 1.5 / length);
  // The flags and banner are set out along the world's x and don't turn with the path as the
  // volume does. At 3.2 m apart the poles stand just outside its 3 m width.
  kit::Prop(scene, "FinishFlagL", kit::Cylinder(), Color::Hex(0x1d2b4a), end + Vec3{-1.6f, 0.6f, 0}, {0.08f, 1.2f, 0.08f});
  kit::Prop(scene, "FinishFlagR", kit::Cylinder(), Color::Hex(0x1d2b4a), end + Vec3{1.6f, 0.6f, 0}, {0.08f, 1.2f, 0.08f});
  kit::Prop(scene, "FinishBanner", kit::Box(), Color::Hex(0xf2f2f2), end + Vec3{0, 1.25f, 0}, {3.3f, 0.28f, 0.05f});

  BuildUi(scene, *c);
  BuildCamera(scene, sprayer.root);
  // The key handler may be asked after the controller is destroyed; a Ref then tests false, where
  // a plain pointer would dangle.
  Ref<Controller> controller = c;
  AddDevKeys(scene, [controller] {
    return controller ? "straight line score " + std::to_string(controller->score) : std::string("straight line gone");
  });
}

void RegisterStraightLineScenes(SceneManager& scenes, const BuildContext& context) {
  // The context is captured by reference and must outlive the registration. The content is fetched
  // at each build, not when the scene is registered.
  scenes.Register("StraightLineSpray", [&context](Scene& s) {
    BuildStraightLineSprayScene(s, context.assets, context.levels.Get<StraightLineContent>());
  });
}

}  // namespace game
