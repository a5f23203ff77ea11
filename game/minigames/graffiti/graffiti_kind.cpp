/*
 * Fills in the table row that ties graffiti levels to the shared level code: their file and its
 * reader, their scenes, the bot's strategy and the finished wall.
 */
#include "game/minigames/graffiti/graffiti_kind.h"

#include <memory>

#include "game/minigames/graffiti/graffiti_autoplay.h"
#include "game/minigames/graffiti/graffiti_controller.h"
#include "game/minigames/graffiti/graffiti_data.h"
#include "game/minigames/graffiti/graffiti_scenes.h"
#include "game/minigames/spray/spray_strategy.h"

namespace game {

LevelKind GraffitiKind() {
  LevelKind k;
  k.id = GraffitiController::kKind;
  k.prompt = StartPrompt::Paint;
  k.scenePrefix = kGraffitiScenePrefix;
  k.registerScenes = RegisterGraffitiScenes;
  k.botName = kGraffitiKindName;
  k.makeStrategy = [](float errorRate, uint64_t) {  // it draws nothing at random
    return std::make_unique<SprayStrategy<GraffitiController, GraffitiAutoplay>>(GraffitiAutoplay(errorRate));
  };
  ReadsLevelsFile(k, kGraffitiKindName, ReadGraffitiContent, true);
  // at.layout is passed as the level number, which BuildGraffitiLevelMarks wraps round the world's
  // levels, so a layout past the last one shows an earlier picture again.
  k.buildMark = [](engine::Scene& scene, const BuildContext& context, const MarkPlace& at, engine::Object* mark) {
    BuildGraffitiLevelMarks(scene, context.levels.Get<GraffitiContent>(), at.world, at.layout, mark);
  };
  return k;
}

}  // namespace game
