// The colouring scenes: the spray tool, the levels of the world, the level's UI and the
// controller, wired to the shared channels. The controller's object is built last, so at its
// creation the levels, the UI and the listeners of the spray tool already exist.
#include "game/minigames/colouring/colouring_scenes.h"

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"
#include "game/core/play_ui.h"
#include "game/core/level_choice.h"
#include "game/core/level_kind.h"
#include "game/minigames/colouring/colouring_build.h"
#include "game/minigames/props/dev_keys.h"
#include "game/core/flow_kit.h"
#include "game/core/flow_places.h"
#include "game/core/world_ground.h"
#include "game/minigames/spray/spray_build.h"
#include "engine/render/scene_render.h"

namespace game {

using namespace engine;

namespace {

struct Channels {
  EventObject *paintDone, *colorChanged, *levelStart;
};

// Every asset is asked for, so the content check lists all that are missing at once.
Channels ResolveAssets(ColoringObjectsController& c, AssetRegistry& assets, int world, const std::string& where) {
  auto var = [&](const char* id) { return assets.Require<IntVariableObject>(id, where + id); };
  auto channel = [&](const char* id, const char* field) { return assets.Require<EventObject>(id, where + field); };
  std::string n = std::to_string(world + 1);
  c.intWorldLevelList = assets.Require<IntListObject>("intListWorld" + n + "Scenes", where + "intWorldLevelList");
  c.intWorldLevelListAlternative =
      assets.Require<IntListObject>("intListWorld" + n + "ScenesAlternative", where + "intWorldLevelListAlternative");
  c.intLevel = var("intLevel");
  c.intColoringActive = var("intColoringActive");
  c.intStars = var("intStars");
  c.OnLevelComplete = channel("OnLevelComplete", "OnLevelComplete");
  c.OnLoadSpray = channel("OnLoadSpray", "OnLoadSpray");
  c.OnChangeSprayColor = channel("OnChangeSprayColor", "OnChangeSprayColor");
  c.OnPaintDone = channel("OnPaintDone", "OnPaintDone");
  return {c.OnPaintDone, channel("OnColouringColorChanged", "colorPickerPanel.onColorChanged"),
          channel("OnLevelStart", "OnLevelStart")};
}

EventListener* Listen(Object* o, EventObject* channel) {
  return channel ? o->AddComponent<EventListener>(channel) : nullptr;
}

// The can rests at the bottom right of whatever view is live, so it sprays towards what the
// player sees, whichever section's camera that is.
class SprayFollowsView : public Component {
 public:
  void OnUpdate() override {
    if (SceneCamera* camera = SceneCamera::Main()) {
      transform().SetPosition(camera->transform().Position());
      transform().SetRotation(camera->transform().Rotation());
    }
  }
};

// The mist puffs off the object where the paint lands, briefly: from the nozzle beside the camera
// it would float over the view as large soft blobs. The paint fan is left out for the same reason.
class MistOnSurface : public Component {
 public:
  static constexpr float kLift = 0.03f;  // metres off the surface
  Ref<PainterComponent> painter;
  Ref<ParticleSystem> mist;

  void OnStart() override {
    ParticleSystem* m = mist.Get();
    if (!m) return;
    m->main.startSpeed = 0.6f;
    m->main.startLifetime = 0.16f;
    m->main.startSize = 0.05f;
    m->main.drag = 4;
    m->shape.angle = 70;
    m->emission.enabled = false;  // until the paint lands somewhere
    for (auto& child : m->object()->Children())
      if (child->name == "Fan") child->SetActive(false);
  }
  void OnLateUpdate() override {
    PainterComponent* p = painter.Get();
    ParticleSystem* m = mist.Get();
    if (!p || !m) return;
    m->emission.enabled = p->LastHit().has_value();  // emitted next frame, from where it lands now
    if (!p->LastHit()) return;
    const SegmentHit& hit = *p->LastHit();
    m->object()->transform.SetPosition(hit.point + hit.normal * kLift);
    m->object()->transform.SetRotation(LookRotation(hit.normal));
  }
};

// The slider only means something while sections are sprayed.
class PaintSliderShown : public Component {
 public:
  Ref<ColoringObjectsController> level;
  void OnStart() override {
    ColoringObjectsLevelSettings* l = level ? level->CurrentLevel() : nullptr;
    if (l && l->levelVar == LevelVariation::TypeC) object()->SetActive(false);
  }
};

void Wire(ColoringObjectsController& c, const colouring::LevelUi& ui, const Channels& ch, Object* o) {
  Ref<Object> button = ui.continueBtn;
  auto showButton = [button](const Payload*) {
    if (button) button->SetActive(true);
  };
  if (auto* l = Listen(o, ch.paintDone)) l->Response.Add(showButton);
  if (auto* l = Listen(o, ch.colorChanged)) {
    l->Response.Add(&c, &ColoringObjectsController::OnColorChanged);
    l->Response.Add(showButton);  // the sticker level goes on once a colour is chosen
  }
  if (auto* l = Listen(o, ch.levelStart)) l->Response.Add(&c, &ColoringObjectsController::OnLevelStarted);
  ui.continueBtn->GetComponent<engine::Button>()->onClick.Add(&c, &ColoringObjectsController::NextSection);
  ui.panel->coloringObjectsController = &c;
  ui.panel->onChangeSprayColor = c.OnChangeSprayColor;
  ui.panel->onColorChanged = ch.colorChanged;
  ui.paintSlider->object()->AddComponent<PaintSliderShown>()->level = &c;
}

// A world has at most one sticker level (the data check sees to it): its sign's turning points
// and speed are the controller's.
void TakeLevels(ColoringObjectsController& c, std::vector<colouring::LevelParts>& parts, const ColouringWorld& world) {
  for (size_t i = 0; i < parts.size(); ++i) {
    colouring::LevelParts& p = parts[i];
    c.coloringObjectsLevelList.push_back(p.settings);
    if (p.rotator) c.rotator = p.rotator;
    for (Animator* cone : p.cones) c.coneAnimators.push_back(cone);
    if (p.relayer) {
      p.relayer->coloringObjectsController = &c;
      c.cameraLeftMostPosition = p.sweep.left;
      c.cameraRightmostPosition = p.sweep.right;
      c.cameraMovementSpeed = world.levels[i].gate.sweepSpeed;
      c.stickerOffset = world.levels[i].gate.stickerOffset;
    }
  }
}

// What the world and Main scenes give a level scene, for one that runs alone.
void AddAuthoringParts(Scene& scene, int world, Ref<ColoringObjectsController> level) {
  places::PlaceFn place = places::PlaceOf(world);
  places::Builder b{scene, scene.CreateObject("Place")};
  (place ? place : places::ParkingLot)(b);
  BuildWorkArea(scene, world, b.root);
  flowkit::AddStandInView(scene, false);
  if (ColoringObjectsController* c = level.Get()) c->OnLevelStarted();  // no HUD to tap: it is on at once
  if (!EventSystem::Current()) scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
  Object* keys = scene.CreateObject("DevKeys");
  keys->AddComponent<CaptureScreen>();
  keys->AddComponent<MyDebug>()->OnButtonClick.Add([level](const Payload*) {
    ColoringObjectsController* c = level.Get();
    Log::Info(c ? "colouring level " + std::to_string(c->LevelIndex()) + ", section " + std::to_string(c->SectionIndex())
                : std::string("colouring level gone"));
  });
}

// The level a designer asked for (--level), through the authoring switch.
void PlayOnly(ColoringObjectsController& c, int level, const std::string& sceneName) {
  std::vector<Object*> roots;
  for (auto& l : c.coloringObjectsLevelList) roots.push_back(l->levelObj.Get());
  PlayRequestedLevel(roots, level, c.dontloadlevel, sceneName, kColouringKindName);
}

}  // namespace

void BuildColoringObjectScene(Scene& scene, AssetRegistry& assets, const ColouringContent& content, int world,
                              int playLevel) {
  SceneManager& scenes = Engine::Get().Scenes();
  bool alone = !scenes.GetScene("Main") && !scenes.GetScene("World" + std::to_string(world + 1));
  // A root before the level's: its listeners must be live when the controller raises OnLoadSpray.
  spray::SprayTool tool = spray::BuildSprayTool(scene, assets, content.sprayTool, {{0.3f, -0.32f, 1.0f}, {0, 0, 12}},
                                                scene.Name() + " scene, ");
  tool.root->AddComponent<SprayFollowsView>();
  auto* mist = tool.root->AddComponent<MistOnSurface>();
  mist->painter = tool.painter;
  mist->mist = tool.settings->particleList.empty() ? nullptr : tool.settings->particleList[0].Get();
  Object* root = scene.CreateObject("ColoringObjects");
  Object* levels = scene.CreateObject("Levels", root);
  std::vector<colouring::LevelParts> parts;
  static const ColouringWorld kEmpty;
  const ColouringWorld& w = world >= 0 && world < static_cast<int>(content.worlds.size()) ? content.worlds[world] : kEmpty;
  for (size_t i = 0; i < w.levels.size(); ++i)
    parts.push_back(colouring::BuildLevel(scene, levels, w.levels[i], content, static_cast<int>(i)));
  colouring::LevelUi ui = colouring::BuildUi(scene, root, content);
  ShowDuringPlay(scene, ui.canvas, assets, false);  // the palette would stay round the rewards
  ShowDuringPlay(scene, ui.paintSlider->object()->Parent(), assets, true);  // and the bar in the world-progress panel

  Object* controllerObj = scene.CreateObject("ColoringObjectsController", root);
  auto* c = controllerObj->AddComponent<ColoringObjectsController>();
  std::string where = scene.Name() + " scene, object ColoringObjectsController, field ";
  Channels channels = ResolveAssets(*c, assets, world, where);
  if (w.levels.empty()) Log::Error(where + "coloringObjectsLevelList: no colouring level for world " + std::to_string(world + 1));
  c->paintSlider = ui.paintSlider;
  c->perfectRatio = content.perfectRatio;
  c->continueBtn = ui.continueBtn;
  c->stickHint = ui.stickHint;
  c->colorPickerPanel = ui.panel->object();
  TakeLevels(*c, parts, w);
  Wire(*c, ui, channels, controllerObj);
  if (playLevel >= 0) PlayOnly(*c, playLevel, scene.Name());
  if (alone) AddAuthoringParts(scene, world, c);
}

void RegisterColouringScenes(SceneManager& scenes, const BuildContext& context) {
  RegisterWorldScenes(scenes, kColouringScenePrefix, [&context](Scene& s, int world) {
    BuildColoringObjectScene(s, context.assets, context.levels.Get<ColouringContent>(), world, context.requestedLevel);
  });
}

}  // namespace game
