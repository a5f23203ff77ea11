#include "game/minigames/graffiti/graffiti_kind.h"

#include "game/core/level_choice.h"
#include "game/minigames/graffiti/graffiti_autoplay.h"
#include "game/minigames/graffiti/graffiti_controller.h"
#include "game/minigames/graffiti/graffiti_data.h"
#include "game/minigames/graffiti/graffiti_scenes.h"

namespace game {

LevelKind GraffitiKind() {
  LevelKind k;
  k.id = GraffitiController::kKind;
  k.prompt = StartPrompt::Paint;
  k.scenePrefix = "Graffiti";
  k.registerScenes = RegisterGraffitiScenes;
  k.botName = "graffiti";
  k.makeStrategy = MakeGraffitiStrategy;
  ReadsLevelsFile(k, "graffiti", ReadGraffitiContent, true);
  // A wall is counted in the normal list whatever the order, as its level scene counts it.
  k.buildMark = [](engine::Scene& scene, const BuildContext& context, const MarkPlace& at, engine::Object* mark) {
    BuildGraffitiLevelMarks(scene, context.levels.Get<GraffitiContent>(), at.world,
                            CountKindBefore(at.normal, at.index, GraffitiController::kKind), mark);
  };
  return k;
}

}  // namespace game
