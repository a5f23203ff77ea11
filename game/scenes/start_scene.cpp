// Every named scene of the game, and the start scene the run begins with.
#include "game/game.h"
#include "game/minigames/leaf/leaf_scenes.h"
#include "game/minigames/roller/roller_scenes.h"
#include "game/minigames/colouring/colouring_scenes.h"
#include "game/scenes/flow_scenes.h"
#include "game/scenes/hud_scenes.h"
#include "game/minigames/line/line_scenes.h"
#include "game/minigames/graffiti/graffiti_scenes.h"
#include "game/minigames/sign/sign_scenes.h"
#include "game/minigames/straight_line/straight_line_scene.h"
#include "game/scenes/scenes.h"
#include "game/services/services_names.h"
#include "game/services/services_scenes.h"

namespace game {

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register(kStartScene, BuildStartScene);
  // BuildCrossPromoScene is overloaded, with and without an assets argument, so its bare name
  // would be ambiguous here. The lambda settles it by calling the one-argument form, which fetches
  // the running game's assets when the scene is built.
  scenes.Register(kCrossPromoScene, [](engine::Scene& s) { BuildCrossPromoScene(s); });
  // Each group registers its own scenes, so a new scene belongs in its group's function rather
  // than in this list.
  RegisterFlowScenes(scenes);
  RegisterHudScenes(scenes);
  RegisterLineScenes(scenes);
  RegisterSignScenes(scenes);
  RegisterGraffitiScenes(scenes);
  RegisterStraightLineScenes(scenes);
  RegisterRollerScenes(scenes);
  RegisterLeafScenes(scenes);
  RegisterColouringScenes(scenes);
  RegisterShowcaseScene(scenes);
}

}  // namespace game
