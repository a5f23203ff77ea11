// The line-painting scenes: the controller with its wiring, the follow camera, the machine and
// the levels; on its own (no Main scene) a scene adds its work area, camera, light, developer
// keys and a press-to-start.
#include "game/minigames/line/line_scenes.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/builtin_sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/minigames/line/line_hand_hint.h"
#include "game/core/level_choice.h"
#include "game/core/level_kind.h"
#include "game/minigames/line/line_build.h"
#include "game/minigames/line/line_scene_helpers.h"
#include "game/minigames/props/dev_keys.h"
#include "game/core/scene_kit.h"
#include "game/core/ui_kit.h"

namespace game {

using namespace engine;

namespace {

// The assets that ResolveAssets finds but LinePaintController has no field for. Wire listens to
// the three channels, and the two integers go to the SkinController.
struct Wiring {
  EventObject *onLevelStart, *onSelectMachine, *onSelectSkin;
  IntVariableObject *intMachine, *intSkin;
};

// Every asset is asked for, so the content check lists all that are missing at once.
Wiring ResolveAssets(LinePaintController& c, AssetRegistry& assets, int world, const std::string& where) {
  // The id doubles as the field name in the report, so for intLevel the content check's text ends
  // in "field intLevel".
  auto var = [&](const char* id) { return assets.Require<IntVariableObject>(id, where + id); };
  auto channel = [&](const char* id) { return assets.Require<EventObject>(id, where + id); };
  // Worlds are counted from 0 here and from 1 in asset ids: world 0 asks for intListWorld1Scenes.
  std::string n = std::to_string(world + 1);
  c.intWorldLevelList = assets.Require<IntListObject>("intListWorld" + n + "Scenes", where + "intWorldLevelList");
  c.intWorldLevelListAlternative =
      assets.Require<IntListObject>("intListWorld" + n + "ScenesAlternative", where + "intWorldLevelListAlternative");
  c.intLevel = var("intLevel");
  c.intLevelUI = var("intLevelUI");
  c.intColoringActive = var("intColoringActive");
  c.intStars = var("intStars");
  c.OnLevelComplete = channel("OnLevelComplete");
  c.OnLevelFailed = channel("OnLevelFailed");
  c.OnScoreFeedback = channel("OnScoreFeedback");
  c.OnScoreSet = channel("OnScoreSet");
  c.OnLineStart = channel("OnLineStart");
  c.OnLineTrigger = channel("OnLineTrigger");
  // The order must match the members of Wiring. Neighbours share a type, so two swapped entries
  // would still compile and connect the wrong channel.
  return {channel("OnLevelStart"), channel("OnSelectMachine"), channel("OnSelectSkin"), var("intMachine"), var("intSkin")};
}

// Returns null for a null channel, so callers test the result and leave out that one reaction
// while the rest is still wired.
EventListener* Listen(Object* o, EventObject* channel) {
  return channel ? o->AddComponent<EventListener>(channel) : nullptr;
}

void Wire(LinePaintController& c, SkinController& skins, const Wiring& w, Object* o) {
  if (auto* l = Listen(o, w.onLevelStart)) l->Response.Add(&c, &LinePaintController::StartGame);
  if (auto* l = Listen(o, w.onSelectMachine)) {
    l->Response.Add(&skins, &SkinController::SelectMachine);
    l->Response.Add(&c, &LinePaintController::OnSelectionChange);  // after: it reads the new selection
  }
  // Unlike a machine change, a skin change is not passed on to the paint controller.
  if (auto* l = Listen(o, w.onSelectSkin)) l->Response.Add(&skins, &SkinController::SelectSkin);
}

// The object returned becomes the controller's defaultCamera. ChaseCamera must stay on this same
// object: the sight check gets it from defaultCamera and takes the machine from its target.
Object* FollowCamera(Scene& scene, Object* parent, Object* machine) {
  Object* o = scene.CreateObject("FollowCam", parent);
  o->AddComponent<VirtualCamera>()->fieldOfView = 50;
  o->AddComponent<ChaseCamera>()->target = machine;
  return o;
}

// The hand of the teaching levels, low on the screen where the thumb goes; it takes no taps.
void AddHandHint(Scene& scene, Object* root, LinePaintController& c) {
  Object* canvas = scene.CreateObject("HintCanvas");
  canvas->AddComponent<Canvas>()->sortOrder = 5;
  Object* hand = ui::Node(canvas, "HintHand", {0.5f, 0.2f}, {0, 0}, {220, 220});
  ui::AddPicture(hand, ui::Builtin(BuiltinSprite::IconHand), Color::White(), {.keepAspect = false});
  Text* label = ui::Label(hand, "HintLabel", "", ui::kCenter, {0, 170}, {600, 120}, 84, Color::White(), true,
                          ui::TextFit::Keep);
  // The hand starts hidden, and its label with it as its child. The hint component goes on root
  // instead, so hiding the hand does not switch off the component that holds it.
  hand->SetActive(false);
  auto* hint = root->AddComponent<LineHandHint>();
  hint->level = &c;
  hint->hand = hand;
  hint->label = label;
}

// The level a designer asked for, through the authoring switch.
void PlayOnly(LinePaintController& c, int level, const std::string& sceneName) {
  // The roots keep the order of levelList, so level picks the same entry as in content.levels.
  // Each entry must already have its settings, as they are read without a test.
  std::vector<Object*> roots;
  for (auto& l : c.levelList) roots.push_back(l->levelObj.Get());
  PlayRequestedLevel(roots, level, c.dontloadlevel, sceneName, kLineKindName);
}

// What the Main and world scenes give a level scene, for one that runs alone.
void AddAuthoringParts(Scene& scene, AssetRegistry& assets, LinePaintController& c, Object* root) {
  if (!SceneLight::Main()) kit::Sun(scene);
  // A camera kept from an earlier run of the scene is found here, so a replay does not add a
  // second one.
  if (!SceneCamera::Main()) {
    SceneCamera* camera = kit::Camera(scene, {0, 12, -12}, {0, 0, 0}, 50);
    auto* brain = camera->object()->AddComponent<CameraBrain>();
    brain->defaultBlend = {BlendCurve::EaseInOut, 1.2f};
    // Outlives the scene, so a replay or a rebuild from edited data starts from the view on screen.
    Engine::Get().Scenes().MarkSurviveLoads(camera->object());
  }
  // The key's callback can outlive the controller, so it holds a Ref and tests it at each press
  // instead of keeping a plain pointer. The level it logs counts from 0, while the sight check
  // names the same level one higher.
  Ref<LinePaintController> level = &c;
  AddDevKeys(scene, [level] {
    LinePaintController* l = level.Get();
    return l ? "line level " + std::to_string(l->LevelIndex()) + ", path " + std::to_string(l->SplineIndex()) +
                   ", score " + std::to_string(l->score)
             : std::string("line level gone");
  });
  auto* starter = root->AddComponent<LineAuthoringStarter>();
  starter->level = &c;
  // Find is enough here: ResolveAssets has already required this id, so the content check knows if
  // it is missing.
  starter->OnLevelStart = assets.Find<EventObject>("OnLevelStart");
  starter->sceneName = scene.Name();
  if (auto* l = Listen(root, starter->OnLevelStart)) l->Response.Add(starter, &LineAuthoringStarter::MarkStarted);
}

}  // namespace

int LineLevelCount(const LineContent& content, int world) {
  return static_cast<int>(LineWorld(content, world).levels.size());
}

void BuildLinePaintingScene(Scene& scene, AssetRegistry& assets, const LineWorldContent& content,
                            const std::vector<FigureLook>& painterSkins) {
  SceneManager& scenes = Engine::Get().Scenes();
  // Alone means without Main, even if a world scene is loaded. With World1 present and
  // content.world 0, the work area and backdrop are left to that scene, but the authoring parts
  // are still added at the end.
  bool alone = !scenes.GetScene("Main");
  // First, so its ground lines draw under the level's guides and marks.
  if (alone && !scenes.GetScene("World" + std::to_string(content.world + 1))) {
    BuildWorkArea(scene, content.world);
    BuildBackdrop(scene);
  }
  Object* root = scene.CreateObject("LinePainting");
  // Built first, so it reads the probe before the machine moves on in a frame.
  Object* controllerObj = scene.CreateObject("LinePaintController", root);
  auto* c = controllerObj->AddComponent<LinePaintController>();
  Wiring wiring = ResolveAssets(*c, assets, content.world, scene.Name() + " scene, object LinePaintController, field ");
  c->tuning = content.tuning;
  std::vector<FigureLook> skins = painterSkins;
  if (skins.empty()) skins.emplace_back();  // a stand-in, so the machine still has a driver
  line::Machine machine = line::BuildMachine(scene, root, skins);
  // GetRotationList reads the machine choice from intMachine and not from the last payload, so
  // this must be set before the wheels are asked for.
  machine.skins->intMachine = wiring.intMachine;
  machine.skins->intSkin = wiring.intSkin;
  c->tool = machine.tool;
  c->toolPaint = machine.decal;
  c->sprayParticle = machine.spray;
  c->hitparticle = machine.hit;
  c->sprayMaterial = machine.sprayMaterial;
  c->bucketMaterial = machine.bucketMaterial;
  c->follower = machine.follower;
  c->skinController = machine.skins;
  c->paintToolStart = machine.nozzle;
  c->soundFX = machine.sound;
  c->sprayParticles = machine.sprayFx;
  c->defaultCamera = FollowCamera(scene, root, machine.root);
  Object* levels = scene.CreateObject("Levels", root);
  // Levels are added in file order, so an index into levelList is also an index into
  // content.levels; PlayOnly depends on this.
  for (size_t i = 0; i < content.levels.size(); ++i)
    c->levelList.push_back(line::BuildLevel(scene, levels, content.levels[i], static_cast<int>(i), *c));
  // A negative playLevel means no level was asked for. This has to follow the loop above, because
  // PlayOnly collects the roots from levelList.
  if (content.playLevel >= 0) PlayOnly(*c, content.playLevel, scene.Name());
  // One hand serves the whole scene, so the search stops at the first level that wants it; with
  // flags false, true, true it is added once.
  for (const LineLevelLayout& l : content.levels)
    if (l.handHint) {
      AddHandHint(scene, root, *c);
      break;
    }
  Wire(*c, *machine.skins, wiring, controllerObj);
  auto* strips = controllerObj->AddComponent<CurrentPathStrips>();
  strips->level = c;
  // FinishLineTrigger advances splineIndex one second before LateChangeSpline raises this channel,
  // so at a path change Refresh runs with the next path already current.
  if (auto* l = Listen(controllerObj, c->OnLineStart)) l->Response.Add(strips, &CurrentPathStrips::Refresh);
  auto* gait = controllerObj->AddComponent<GaitSwitch>();
  gait->skins = machine.skins;
  gait->follower = machine.follower;
  if (alone) AddAuthoringParts(scene, assets, *c, root);
}

void BuildLineLevelMarks(Scene& scene, const LineContent& lines, int world, int lineLevel, Object* parent) {
  LineWorldContent content = LineWorld(lines, world);
  // Valid numbers run from 0 to the count less one: with three levels, 2 is drawn, while 3 or -1
  // only logs a warning and adds nothing. The warning counts the level from 0 but the world from
  // 1.
  if (lineLevel < 0 || lineLevel >= static_cast<int>(content.levels.size())) {
    Log::Warning("no line level " + std::to_string(lineLevel) + " in world " + std::to_string(world + 1));
    return;
  }
  line::AddFinishedMarks(scene, parent, content.levels[lineLevel]);
}

void RegisterLineScenes(SceneManager& scenes, const BuildContext& context) {
  // The context is captured by reference, so it must outlive the registered builders. Levels,
  // requested level and painter looks are read at each build, so a reload picks up changed values.
  RegisterWorldScenes(scenes, kLineScenePrefix, [&context](Scene& s, int world) {
    LineWorldContent content = LineWorld(context.levels.Get<LineContent>(), world);
    // Set on this build's own copy, so the request does not alter the stored level data.
    content.playLevel = context.requestedLevel;
    BuildLinePaintingScene(s, context.assets, content, context.PainterLooks());
  });
}

}  // namespace game
