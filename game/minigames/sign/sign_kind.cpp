/*
 * Describes sign levels to the rest of the game as one LevelKind value: its id and prompt, and the
 * callbacks that build its scenes and marks, read its file and make its bot.
 */
#include "game/minigames/sign/sign_kind.h"

#include <memory>

#include "game/minigames/sign/sign_autoplay.h"
#include "game/minigames/sign/sign_data.h"
#include "game/minigames/sign/sign_paint_controller.h"
#include "game/minigames/sign/sign_scenes.h"
#include "game/minigames/spray/spray_strategy.h"

namespace game {

LevelKind SignKind() {
  LevelKind k;
  k.id = SignPaintController::kKind;
  k.prompt = StartPrompt::Hold;
  k.scenePrefix = kSignScenePrefix;
  k.registerScenes = RegisterSignScenes;
  k.botName = kSignKindName;
  // Its own stream, apart from the line strategy's, which the bot's seed starts.
  k.makeStrategy = [](float errorRate, uint64_t seed) {
    return std::make_unique<SprayStrategy<SignPaintController, SignAutoplay>>(SignAutoplay(errorRate, seed + 1));
  };
  ReadsLevelsFile(k, kSignKindName, ReadSignContent, false);
  // The content is looked up when a mark is built, so the kind can be described before any level
  // file is read.
  k.buildMark = [](engine::Scene& scene, const BuildContext& context, const MarkPlace& at, engine::Object* mark) {
    BuildSignLevelMarks(scene, context.levels.Get<SignContent>(), at.world, at.layout, mark);
  };
  return k;
}

}  // namespace game
