// "World1" to "World4": the place around its work area, the marks of both level orders, decor,
// the van's arrival and the cameras, wired to a WorldController. The controller's object is
// built last, so its creation (which may show the arrival and its camera) comes after every
// other object's.
#include "engine/render/scene_render.h"
#include "game/flow/unlocked_decor.h"
#include "game/game.h"
#include "game/core/flow_kit.h"
#include "game/scenes/flow_scenes.h"
#include "game/scenes/flow_world_parts.h"
#include "game/core/world_ground.h"
#include "game/core/scene_kit.h"

namespace game {
namespace {

using namespace engine;

constexpr float kArrivalSpeedUp = 1.4f;
constexpr float kFogStart = 100, kFogEnd = 280;

struct Wiring {
  AssetRegistry& assets;
  std::string where;
  bool complete = true;
  template <class T>
  T* Need(const std::string& id, const std::string& field) {
    T* t = assets.Require<T>(id, where + field);
    complete = complete && t;
    return t;
  }
  void Listen(Object* o, const std::string& id, void (WorldController::*method)(), WorldController* w) {
    if (auto* c = Need<EventObject>(id, id)) o->AddComponent<EventListener>(c)->Response.Add(w, method);
  }
};

void Wire(Object* root, WorldController& w, Wiring& n) {
  w.intLevel = n.Need<IntVariableObject>("intLevel", "intLevel");
  w.intWorld = n.Need<IntVariableObject>("intWorld", "intWorld");
  w.intVanArrived = n.Need<IntVariableObject>("intVanArrived", "intVanArrived");
  w.intColoringObjectsActive = n.Need<IntVariableObject>("intColoringActive", "intColoringObjectsActive");
  w.intLevelListLength = n.Need<IntVariableObject>("intLevelListLength", "intLevelListLength");
  w.OnLevelLoad = n.Need<EventObject>("OnLevelLoad", "OnLevelLoad");
  w.OnWorldLoad = n.Need<EventObject>("OnWorldLoad", "OnWorldLoad");
  n.Listen(root, "OnLevelComplete", &WorldController::OnLevelComplete, &w);
  n.Listen(root, "OnLevelFailed", &WorldController::OnLevelFailed, &w);
  // The skin-progress reward and the shop each reveal a decor item they unlock.
  for (const char* channel : {"OnUnlockDecor", "OnDecorUnlock"})
    if (auto* c = n.Need<EventObject>(channel, channel))
      root->AddComponent<EventListener>(c)->Response.Add(&w, &WorldController::UnlockDecor);
}

}  // namespace

void BuildWorldScene(Scene& scene, int world) {
  Wiring need{Game::Get().Assets(), WorldSceneName(world) + " scene, object World, field "};
  WorldContent content = LoadWorldContent(need.assets, Game::Get().Levels().Get<FlowContent>(), world, need.where);
  need.complete = content.levels && content.alternative;
  places::PlaceFn place = places::PlaceOf(world);
  places::Builder b{scene, scene.CreateObject("Place")};
  places::PlaceInfo info = (place ? place : places::ParkingLot)(b);
  BuildWorkArea(scene, world, b.root);
  SceneLight* sun = kit::Sun(scene);
  sun->settings.fogStart = kFogStart;  // the overviews look from far
  sun->settings.fogEnd = kFogEnd;
  flowkit::VirtualCam(scene, "WorldCam", info.overviewFrom, info.overviewAt, 50);
  Object* finalCam = flowkit::VirtualCam(scene, "FinalCam", info.finalFrom, info.finalAt, 50);
  WorldController::Objects marks = BuildMarks(scene, "Marks", content, content.levels);
  WorldController::Objects alternative =
      BuildMarks(scene, "MarksAlternative", content, content.alternative);
  std::vector<DecorData> decor = BuildDecorItems(b, content, info.center, need.where);
  Arrival arrival = BuildArrival(scene, info.vanRoute);

  Object* root = scene.CreateObject("World");
  auto* w = root->AddComponent<WorldController>();
  w->levelList = std::move(marks);
  w->levelAlternativeList = std::move(alternative);
  w->intListWorldsScenes = content.levels;
  w->intListWorldScenesAlternative = content.alternative;
  w->finalCam = finalCam;
  w->decorList = decor;
  for (auto& [from, to] : info.swaps) w->swapList.push_back({from, to});
  arrival.OnArrived(w);
  w->arrivalObj = arrival.root;
  w->van = arrival.van;
  w->arriveSceneAnim = arrival.animator;
  w->animSpeedUp = kArrivalSpeedUp;
  root->AddComponent<UnlockedDecor>()->items = std::move(decor);
  Wire(root, *w, need);
  if (!need.complete) root->SetActive(false);  // a controller with missing assets must not run
  flowkit::AddStandInView(scene, true);
}

}  // namespace game
