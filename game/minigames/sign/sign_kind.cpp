#include "game/minigames/sign/sign_kind.h"

#include "game/minigames/sign/sign_autoplay.h"
#include "game/minigames/sign/sign_data.h"
#include "game/minigames/sign/sign_paint_controller.h"
#include "game/minigames/sign/sign_scenes.h"

namespace game {

LevelKind SignKind() {
  LevelKind k;
  k.id = SignPaintController::kKind;
  k.prompt = StartPrompt::Hold;
  k.scenePrefix = kSignScenePrefix;
  k.registerScenes = RegisterSignScenes;
  k.botName = "sign";
  k.makeStrategy = MakeSignStrategy;
  ReadsLevelsFile(k, "sign", ReadSignContent, false);
  k.buildMark = [](engine::Scene& scene, const BuildContext& context, const MarkPlace& at, engine::Object* mark) {
    BuildSignLevelMarks(scene, context.levels.Get<SignContent>(), at.world,
                        at.layout, mark);
  };
  return k;
}

}  // namespace game
