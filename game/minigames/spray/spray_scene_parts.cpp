/*
 * Gives a spray level opened without the Main scene its surroundings, and leaves everything alone
 * when Main is present. The return value tells the caller which case it was, and the state
 * callback is kept for the debug button.
 */
#include "game/minigames/spray/spray_scene_parts.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/world_ground.h"
#include "game/minigames/props/dev_keys.h"
#include "game/core/flow_kit.h"
#include "game/core/flow_places.h"
#include "game/core/scene_kit.h"

namespace game::spray {

using namespace engine;

bool AddAuthoringPlace(Scene& scene, int world, std::function<std::string()> state) {
  SceneManager& scenes = Engine::Get().Scenes();
  if (scenes.GetScene("Main")) return false;
  if (!scenes.GetScene("World" + std::to_string(world + 1))) {
    places::Builder b{scene, scene.CreateObject("Place")};
    // World 0 looks for the scene "World1"; a world with no place function gets the parking lot.
    places::PlaceFn place = places::PlaceOf(world);
    (place ? place : places::ParkingLot)(b);
    BuildWorkArea(scene, world, b.root);
    kit::Sun(scene);
  }
  flowkit::AddStandInView(scene, true);
  Object* keys = scene.CreateObject("DevKeys");
  keys->AddComponent<CaptureScreen>();
  keys->AddComponent<MyDebug>()->OnButtonClick.Add([state](const Payload*) { Log::Info(state()); });
  return true;
}

}  // namespace game::spray
