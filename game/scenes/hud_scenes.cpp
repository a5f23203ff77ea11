// The "Main" scene: the controller, its assets, the camera, the event system, the HUD canvas and
// the listeners that bind the channels of the other scenes to the controller.
#include "game/scenes/hud_scenes.h"

#include <utility>

#include "engine/camera/camera_blend.h"
#include "engine/core/log.h"
#include "engine/render/scene_render.h"
#include "engine/ui/canvas.h"
#include "game/core/play_ui.h"
#include "game/game.h"
#include "game/hud/hud_motion.h"
#include "game/scenes/hud_main_parts.h"
#include "game/core/scene_kit.h"
#include "game/core/screen_areas.h"
#include "game/core/ui_kit.h"

namespace game {
namespace {

using IntField = engine::IntVariableObject* MainController::*;
using ChannelField = engine::EventObject* MainController::*;

// Assembles the Main scene from tables that pair an asset id with a controller field or handler.
// BuildMainScene creates the controller on an inactive object, fills its fields through
// ResolveAssets, attaches the listeners, adds camera and canvas, and then passes one Build struct
// through the HUD builders before it activates the object. If the tables cannot be resolved it
// stops early, returns null and leaves the controller inactive. The start of a level goes out
// through LevelStartRelay, which holds it back until a level has loaded. RegisterHudScenes ties
// all this to the scene's name.
const std::pair<const char*, IntField> kVariables[] = {
    {"intLevel", &MainController::intLevel},
    {"intLevelUI", &MainController::intLevelUI},
    {"intWorld", &MainController::intWorld},
    {"intCash", &MainController::intCash},
    {"intVanArrived", &MainController::intVanArrived},
    {"intMultiplier", &MainController::intMultiplier},
    {"intFeedbacksActive", &MainController::intFeedbackActive},
    {"intStars", &MainController::intStars},
    {"intLevelListLength", &MainController::intLevelListLength},
    {"intSkinProgress", &MainController::intSkinProgress},
    {"intCurrentSkinProgressIndex", &MainController::intCurrentSkinProgressIndex},
    {"intSkinProgIncrease", &MainController::intSkinProgIncrease},
    {"intSkinProgressActive", &MainController::intSkinProgressActive},
};

// Channels stored in fields of the controller; those it listens to are in kAnswered. OnLevelStart
// is in neither table, because the relay raises it.
const std::pair<const char*, ChannelField> kRaised[] = {
    {"OnShop", &MainController::OnShop},
    {"OnShowInter", &MainController::OnShowInter},
    {"OnCrossPromoSetActive", &MainController::OnCrossPromoSetActive},
    {"OnNextWorld", &MainController::OnNextWorld},
    {"OnRequestReviewbox", &MainController::OnRequestReviewbox},
    {"OnRvRequest", &MainController::OnRvRequest},
    {"OnUnlockDecor", &MainController::OnUnlockDecor},
};

using Answer = void (*)(MainController*, engine::Response&);
// Makes a plain function out of a member pointer fixed at compile time, so that handlers with and
// without a payload fit the same table column. This one is for handlers that read the payload.
template <void (MainController::*M)(const engine::Payload*)>
void Takes(MainController* c, engine::Response& r) {
  r.Add(c, M);
}
// The counterpart for handlers that take no payload.
template <void (MainController::*M)()>
void Calls(MainController* c, engine::Response& r) {
  r.Add(c, M);
}

// The channels of the world, level and services scenes, and what they call here.
const std::pair<const char*, Answer> kAnswered[] = {
    {"OnLevelLoad", Takes<&MainController::OnLevelLoaded>},
    // The world raises it when the level is really there (after the van's arrival on a new world).
    {"OnLevelLoad", Calls<&MainController::AllowToTapToStart>},
    {"OnWorldLoad", Calls<&MainController::PopulateMilestone>},
    {"OnLevelComplete", Calls<&MainController::LevelComplete>},
    {"OnLevelFailed", Calls<&MainController::LevelFailed>},
    {"OnShakeHands", Calls<&MainController::OnShakeHands>},
    {"OnRvReward", Takes<&MainController::OnRvReward>},
    {"OnRVStateChanged", Takes<&MainController::OnRVStateChange>},
    {"OnInterClosed", Calls<&MainController::InterClosed>},
    {"OnInterNotReady", Calls<&MainController::InterClosed>},
    {"OnScoreFeedback", Takes<&MainController::OnScoreFeedback>},
    {"OnScoreSet", Takes<&MainController::SetScore>},
};

// Only a loaded level is reported as started: the world-complete screen also needs StartGame
// for its tap, but it is no level.
class LevelStartRelay : public engine::Component {
 public:
  engine::EventObject* OnLevelStart = nullptr;
  // Nothing clears the flag, so one OnLevelLoad arms the relay for as long as the component lives.
  void Arm() { armed_ = true; }
  // A start that comes before the relay is armed is dropped, not kept for later.
  void Fire() {
    if (armed_ && OnLevelStart) OnLevelStart->Raise();
  }

 private:
  bool armed_ = false;
};

// The level cameras blend faster than the brain's default.
engine::CameraBlendSettings* SpeedUpBlend() {
  // Created on the first call and then shared by every later build of the scene. It is never
  // freed, so controllers can hold the bare pointer.
  static engine::CameraBlendSettings* settings = [] {
    auto* s = new engine::CameraBlendSettings();
    s->id = "speedUpSpeedBlend";
    s->blends.push_back({"", "", {engine::BlendCurve::EaseInOut, 1.0f}});
    return s;
  }();
  return settings;
}

// Fills the fields named in the tables and returns whether that added no content error. It does
// not stop at the first miss, so one run reports all the missing ids.
bool ResolveAssets(MainController& c, engine::AssetRegistry& assets, const MainSwitches& switches,
                   const std::string& where) {
  // Errors may already be recorded from elsewhere, so only the growth counts: 2 before and 2 after
  // is a success, 2 before and 3 after is a failure.
  size_t errors = assets.ContentErrors().size();
  // The lookup uses the id in the table, not the field's name; "intFeedbacksActive", for one,
  // fills intFeedbackActive.
  for (auto& [id, field] : kVariables) c.*field = assets.Require<engine::IntVariableObject>(id, where + id);
  for (auto& [id, field] : kRaised) c.*field = assets.Require<engine::EventObject>(id, where + id);
  // Needs both content blocks. With the default MainSwitches this step is left out and the sprite
  // list is not filled.
  if (switches.shop && switches.flow) c.skinSpritesList = LoadSkinSprites(assets, *switches.shop, *switches.flow, where);
  return assets.ContentErrors().size() == errors;
}

// Adds one listener component per row, so a channel listed twice, such as OnLevelLoad, gets two. A
// channel that cannot be found is skipped and the other rows are still connected.
void Listen(engine::Object* o, MainController* c, engine::AssetRegistry& assets, const std::string& where) {
  for (auto& [id, answer] : kAnswered)
    if (auto* channel = assets.Require<engine::EventObject>(id, where + id))
      answer(c, o->AddComponent<engine::EventListener>(channel)->Response);
}

void AddCamera(engine::Scene& scene, MainController& c) {
  engine::Object* cam = scene.CreateObject("MainCamera");
  cam->transform.SetLocalPosition({0, 9, -13});
  cam->transform.LookAt({0, 0, 2});
  cam->AddComponent<engine::SceneCamera>()->settings.fitAspect = kit::kFitAspect;
  auto* brain = cam->AddComponent<engine::CameraBrain>();
  cam->AddComponent<BrainLens>()->brain = brain;
  c.cameraBrain = brain;
  c.speedUpSpeedBlend = SpeedUpBlend();
}

// Shares its name with ui::AddCanvas, so the call inside has to keep its qualifier. The event
// system and the canvas's raycaster are handed to the controller.
engine::Object* AddCanvas(engine::Scene& scene, MainController& c) {
  engine::Object* es = scene.CreateObject("EventSystem");
  c.m_EventSystem = es->AddComponent<engine::EventSystem>();
  engine::Object* canvas = ui::AddCanvas(scene, "HUD", 10);
  c.m_Raycaster.push_back(canvas->GetComponent<engine::GraphicRaycaster>());
  return canvas;
}

}  // namespace

MainController* BuildMainScene(engine::Scene& scene, engine::AssetRegistry& assets, const MainSwitches& switches) {
  // Prefix for error messages; with the id added one reads "Main scene, object MainController,
  // field intLevel".
  const std::string where = scene.Name() + " scene, object MainController, field ";
  engine::Object* o = scene.CreateObject("MainController");
  o->SetActive(false);  // shown once every reference is set, so it is created complete
  auto* c = o->AddComponent<MainController>();
  o->AddComponent<StartScreen>();
  c->dontLoadWorld = switches.dontLoadWorld;
  c->keepSameLevel = switches.keepSameLevel;
  c->levelFiles = switches.levels;
  // Leaves before any listener, camera or canvas exists, so a controller with empty fields
  // receives no channel events.
  if (!ResolveAssets(*c, assets, switches, where)) {
    engine::Log::Error("Main: the HUD is not started: assets are missing");
    return nullptr;
  }
  auto* relay = o->AddComponent<LevelStartRelay>();
  // Comes after the check above, so a missing channel here does not stop the HUD; the relay's own
  // null test covers that case.
  relay->OnLevelStart = assets.Require<engine::EventObject>("OnLevelStart", where + "OnStartGame");
  c->OnStartGame.Add(relay, &LevelStartRelay::Fire);
  Listen(o, c, assets, scene.Name() + " scene, object MainController, listener ");
  // Find is enough, since Listen has already required this channel and a second Require would
  // repeat the work of reporting it.
  if (auto* onLevelLoad = assets.Find<engine::EventObject>("OnLevelLoad"))
    o->AddComponent<engine::EventListener>(onLevelLoad)->Response.Add(relay, &LevelStartRelay::Arm);

  AddCamera(scene, *c);
  // Holds references to the scene, the registry and the controller and lives only until this
  // function returns. Callbacks made by the builders must capture the controller or a widget,
  // never this struct.
  main_ui::Build b{scene, assets, *c, AddCanvas(scene, *c)};
  b.content = ui::ContentArea(b.canvas);
  b.shop = switches.shop;
  b.flow = switches.flow;
  // The order matters, as later builders read what earlier ones stored: the shop, for example,
  // takes the cash coin, the dollar text and the milestone map from here.
  main_ui::TopBarAndPrompts(b);
  main_ui::MilestoneMap(b);
  main_ui::Feedback(b);
  main_ui::WinRays(b);
  main_ui::LevelEnd(b);
  main_ui::SkinProgress(b);
  main_ui::WorldComplete(b);
  main_ui::Effects(b);
  main_ui::ShopButton(b);
  main_ui::SettingsButton(b);
  o->SetActive(true);
  return c;
}

void RegisterHudScenes(engine::SceneManager& scenes) {
  // The content is fetched inside the callback, when the scene is built, so registering does not
  // need the level files. The two boolean switches keep their default of false.
  scenes.Register(kMainScene, [](engine::Scene& s) {
    MainSwitches switches;
    switches.shop = &Game::Get().Levels().Get<ShopContent>();
    switches.flow = &Game::Get().Levels().Get<FlowContent>();
    switches.levels = &Game::Get().Levels();
    BuildMainScene(s, Game::Get().Assets(), switches);
  });
}

}  // namespace game
