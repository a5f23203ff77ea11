/*
 * Builds the spray tool's object tree and connects its parts. The controller and settings sit on
 * one object that listens to the channels, while cans, nozzle and aim marker hang under "Tools",
 * which starts hidden. The nozzle carries the decal, the painter and the mists, and the painter
 * works along the line from there to "ToolEnd". BuildSprayTool returns the handles a scene needs,
 * and KeepOffUi adds UI that is built later.
 */
#include "game/minigames/spray/spray_build.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/scene_render.h"
#include "engine/ui/builtin_sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/level_tool.h"
#include "game/core/scene_kit.h"
#include "game/core/ui_kit.h"

namespace game::spray {

using namespace engine;

namespace {

// Sizes are before the rig's canScale, which enlarges the whole can.
struct CanLook {
  const char* name;
  Color body, cap;
  float height, radius;
};

// Kind 0: the sign painter's stubby can; kind 1: the tall graffiti can.
constexpr CanLook kCans[] = {{"SignCan", Color::Hex(0xe8edf2), Color::Hex(0x1d2b4a), 0.26f, 0.07f},
                             {"GraffitiCan", Color::Hex(0x2b2f36), Color::Hex(0xe8edf2), 0.34f, 0.06f}};

// A can standing up with its nozzle pointing forward; the label takes the spray colour.
Object* BuildCan(Scene& scene, Object* parent, const CanLook& look, const std::shared_ptr<Material>& label) {
  // The origin is at the shoulder and the body hangs below it, so cap, tip and nozzle sit at the
  // same height on both cans.
  Object* can = scene.CreateObject(look.name, parent);
  float d = look.radius * 2, h = look.height;
  kit::Prop(scene, "Body", kit::Cylinder(), look.body, {0, -h / 2, 0}, {d, h, d}, can, false);
  // Slightly wider than the body, so the label isn't buried in it. The body colour is only a
  // placeholder until the shared material replaces it on the next line.
  Object* band = kit::Prop(scene, "Label", kit::Cylinder(), look.body, {0, -h / 2, 0}, {d * 1.03f, h * 0.55f, d * 1.03f}, can, false);
  band->GetComponent<MeshRenderer>()->material = label;
  kit::Prop(scene, "Shoulder", kit::Sphere(), look.body, {0, 0, 0}, {d, d * 0.6f, d}, can, false);
  kit::Prop(scene, "Cap", kit::Cylinder(), look.cap, {0, 0.03f, 0}, {d * 0.45f, 0.04f, d * 0.45f}, can, false);
  kit::Prop(scene, "Tip", kit::Box(), look.cap, {0, 0.04f, 0.02f}, {0.02f, 0.02f, 0.04f}, can, false);
  return can;
}

// The mist and a faint fan of paint, both shown only while spraying.
ParticleSystem* BuildMist(Scene& scene, Object* nozzle, const char* name, float angle, float size,
                          const std::shared_ptr<Material>& fanLook) {
  Object* o = scene.CreateObject(name, nozzle);
  // Width of the fan at its far end, 0.5 ahead, where the mist's cone has spread by tan(angle) to
  // each side, plus 0.02 for the nozzle: about 0.27 for 14 degrees and 0.13 for 6.
  float spread = 0.5f * std::tan(angle * 3.14159265f / 180) * 2 + 0.02f;
  Object* fan = kit::Prop(scene, "Fan", kit::Cone(), Color::White(), {0, 0, 0.25f}, {spread, 0.5f, spread}, o, false);
  fan->transform.SetLocalRotation(Quat::Euler({-90, 0, 0}));  // its tip at the nozzle, opening forward
  fan->GetComponent<MeshRenderer>()->material = fanLook;
  auto* mist = o->AddComponent<ParticleSystem>();
  mist->shape.type = ParticleShapeType::Cone;
  mist->shape.radius = 0.01f;
  mist->shape.angle = angle;
  mist->main.startSpeed = 5;
  mist->main.startLifetime = 0.35f;
  mist->main.startSize = size;
  mist->main.drag = 3;
  // In world space, mist already in the air stays where it is when the can moves on.
  mist->main.simulationSpace = SimulationSpace::World;
  // Well above need: 120 a second living 0.35 s makes about 42 at once.
  mist->main.maxParticles = 160;
  mist->emission.rateOverTime = 120;
  o->SetActive(false);
  return mist;
}

// The can comes up from below into its place; the code takes over after a second.
Animator* IntroAnimation(Object* can) {
  auto clip = std::make_shared<AnimationClip>("intro", 0.9f, false);
  // The empty path is the can itself. It rises past its place by 0.03 and settles at zero, which
  // is right because the Rig above it holds the real position and facing.
  clip->Position("", 0, {0, -0.6f, 0}).Position("", 0.6f, {0, 0.03f, 0}).Position("", 0.9f, {0, 0, 0});
  clip->Euler("", 0, {0, 0, -25}).Euler("", 0.6f, {0, 0, 6}).Euler("", 0.9f, {0, 0, 0});
  auto* anim = can->AddComponent<Animator>();
  anim->AddState("intro", clip);
  anim->SetDefaultState("intro");
  return anim;
}

Object* BuildAimCanvas(Scene& scene, Object* parent, SprayController& c) {
  Object* canvas = scene.CreateObject("AimCanvas", parent);
  canvas->AddComponent<Canvas>()->sortOrder = 4;
  // The marker never takes a touch.
  Object* aim = ui::Node(canvas, "Aim", ui::kCenter, {0, 0}, {96, 96});
  c.imgTarget = ui::AddPicture(aim, ui::Builtin(BuiltinSprite::Ring), Color::White(), {.keepAspect = false});
  ui::AddPicture(ui::Node(aim, "Dot", ui::kCenter, {0, 0}, {18, 18}), ui::Builtin(BuiltinSprite::Circle), Color::White(),
                 {.keepAspect = false});
  return canvas;
}

// Adds one listener for the channel and lets bind attach the response. If the channel isn't found,
// o gets no listener. bind runs at once, so callers may capture locals by reference.
void Listen(Object* o, AssetRegistry& assets, const char* id, const std::string& where,
            const std::function<void(EventListener&)>& bind) {
  if (auto* channel = assets.Require<EventObject>(id, where + id)) bind(*o->AddComponent<EventListener>(channel));
}

// The responses keep plain pointers to c and s. That holds because the listeners are added to the
// same object as both components.
void WireChannels(Object* o, AssetRegistry& assets, SprayController& c, SpraySettings& s, const std::string& where) {
  Listen(o, assets, "OnLoadSpray", where, [&](EventListener& l) { l.Response.Add(&s, &SpraySettings::LoadSpray); });
  Listen(o, assets, "OnChangeSprayColor", where, [&](EventListener& l) { l.Response.Add(&s, &SpraySettings::SetColor); });
  Listen(o, assets, "OnLevelComplete", where, [&](EventListener& l) { l.Response.Add(&c, &SprayController::LevelComplete); });
}

}  // namespace

SprayTool BuildSprayTool(Scene& scene, AssetRegistry& assets, const SprayToolTuning& tuning, const ToolRig& rig,
                         const std::string& where) {
  SprayTool out;
  out.root = scene.CreateObject("SprayTool");
  out.root->AddComponent<LevelTool>();  // the shop's decor reveal hides it a moment
  Object* brain = scene.CreateObject("SprayController", out.root);
  auto* c = out.controller = brain->AddComponent<SprayController>();
  auto* s = out.settings = brain->AddComponent<SpraySettings>();
  c->spraySettings = s;
  c->tuning = tuning;
  s->sizeUnit = tuning.decalUnit;
  WireChannels(brain, assets, *c, *s, where + "object SprayController, field ");

  // The brain stands beside Tools and not under it: hiding Tools leaves the listeners active, so
  // OnLoadSpray can still be heard.
  Object* tools = scene.CreateObject("Tools", out.root);
  s->ToolsObj = tools;
  Object* rigObj = scene.CreateObject("Rig", tools);
  rigObj->transform.SetLocalPosition(rig.position);
  rigObj->transform.SetLocalRotation(LookRotation(rig.facing - rig.position));
  Object* can = scene.CreateObject("Can", rigObj);
  can->transform.SetLocalScale({rig.canScale, rig.canScale, rig.canScale});
  c->sprayTool = can;
  c->anim = IntroAnimation(can);
  // One material serves both cans and the settings, so a single colour change shows on whichever
  // can is out.
  auto label = std::make_shared<Material>(Color::White(), Shading::Lit);
  s->canColorMat = label;
  // Filled in the order of kCans, so an index here is the can's kind; particleList below keeps the
  // same order.
  for (const CanLook& look : kCans) s->sprayObjs.push_back(BuildCan(scene, can, look, label));

  Object* nozzle = scene.CreateObject("Nozzle", can);
  // Under the can, so the nozzle and the paint line's start follow the intro and every move of the
  // can.
  nozzle->transform.SetLocalPosition({0, 0.04f, 0.05f});
  auto* decal = nozzle->AddComponent<PaintDecalComponent>();
  decal->hardness = 0.55f;
  s->toolPaint = s->paintDecal = decal;
  // The far end of the paint line starts at the point the rig faces. It hangs under the root, so
  // neither the can's motion nor its scale touches it.
  Object* end = scene.CreateObject("ToolEnd", out.root);
  end->transform.SetLocalPosition(rig.facing);
  c->toolEnd = c->targetCube = end;
  auto* painter = out.painter = nozzle->AddComponent<PainterComponent>();
  painter->decal = decal;
  painter->end = end;
  c->tool = painter;
  // Shared by both fans, like the label, so planeMat reaches the two at once.
  auto fanLook = std::make_shared<Material>(Color(1, 1, 1, 0.5f), Shading::Unlit);
  fanLook->transparent = true;
  s->planeMat = fanLook;
  // Sign mist first, wide and coarse, then the narrower graffiti mist, matching the cans.
  s->particleList = {BuildMist(scene, nozzle, "SignMist", 14, 0.07f, fanLook),
                     BuildMist(scene, nozzle, "GraffitiMist", 6, 0.04f, fanLook)};
  c->particles = s->particleList[0]->object();

  Object* hiss = scene.CreateObject("SprayHiss", out.root);
  auto* sound = hiss->AddComponent<AudioSource>();
  sound->clip = GetBuiltinClip(BuiltinSound::SprayHiss);
  sound->loop = true;
  sound->volume = 0.5f;
  hiss->SetActive(false);
  c->soundFx = hiss;

  out.canvas = BuildAimCanvas(scene, tools, *c);  // shown with the tools, once a spray is loaded
  c->worldCanvas = out.canvas;
  c->m_EventSystem = EventSystem::Current();
  // Takes in only the raycasters alive at this moment. UI built afterwards, such as a scene's own
  // HUD, has to be added through KeepOffUi.
  for (GraphicRaycaster* r : GraphicRaycaster::Live()) c->m_Raycaster.push_back(r);  // the Main HUD's
  // Hidden last, once the can, nozzle and aim canvas are all in place under it.
  tools->SetActive(false);
  return out;
}

// Call it after BuildSprayTool, which makes the controller; a null raycaster is ignored, so the
// list never holds one from here.
void KeepOffUi(SprayTool& tool, GraphicRaycaster* ui) {
  if (tool.controller && ui) tool.controller->m_Raycaster.push_back(ui);
}

}  // namespace game::spray
