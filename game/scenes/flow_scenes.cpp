// Registration of the flow scenes, and the start scene: the services, whose manager opens the
// office or the debug room (its panel comes with the services).
#include "game/scenes/flow_scenes.h"

#include "game/flow/flow_names.h"
#include "game/flow/world_content.h"
#include "game/flow/world_controller.h"
#include "game/game.h"
#include "game/services/services_names.h"
#include "game/services/services_scenes.h"

namespace game {

void BuildStartScene(engine::Scene& scene) {
  ServicesContent content{LevelListIds(false), LevelListIds(true)};
  AddServicesToStartScene(scene, Game::Get().Assets(), content);
}

void RegisterFlowScenes(engine::SceneManager& scenes) {
  scenes.Register(kOfficeScene, BuildOfficeScene);
  for (int w = 0; w < kWorldCount; ++w)
    scenes.Register(WorldSceneName(w), [w](engine::Scene& s) { BuildWorldScene(s, w); });
  scenes.Register(kShakeHandsScene, BuildShakeHandsScene);
}

}  // namespace game
