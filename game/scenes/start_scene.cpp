// Every named scene of the game, and the start scene the run begins with.
#include "game/core/level_kind.h"
#include "game/game.h"
#include "game/scenes/flow_scenes.h"
#include "game/scenes/hud_scenes.h"
#include "game/scenes/scenes.h"
#include "game/services/services_names.h"
#include "game/services/services_scenes.h"

namespace game {

void RegisterScenes(engine::SceneManager& scenes, const BuildContext& context) {
  scenes.Register(kStartScene, BuildStartScene);
  scenes.Register(kCrossPromoScene, [](engine::Scene& s) { BuildCrossPromoScene(s); });
  RegisterFlowScenes(scenes);
  RegisterHudScenes(scenes);
  for (const LevelKind& kind : LevelKinds().Rows()) kind.registerScenes(scenes, context);
  RegisterShowcaseScene(scenes);
}

}  // namespace game
