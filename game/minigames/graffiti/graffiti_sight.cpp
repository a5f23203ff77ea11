#include "game/minigames/graffiti/graffiti_sight.h"

#include "game/minigames/graffiti/graffiti_controller.h"
#include "game/minigames/spray/spray_sight.h"

namespace game {

using namespace engine;
using namespace sight;

PlayedViews GraffitiViews(const SceneManager& scenes) {
  GraffitiController* c = FindLive<GraffitiController>(scenes);
  Object* level = c && c->CurrentLevel() ? c->CurrentLevel()->levelObj.Get() : nullptr;
  Object* cam = level ? level->FindChild("PlayCam") : nullptr;
  if (!cam) return {};
  return {"graffiti level " + std::to_string(c->LevelIndex() + 1),
          {StillView(cam->name, cam->transform.Position(),
                     PaintPoints(level->GetComponentInChildren<PaintableSurface>(), nullptr), {level, SprayRoot(scenes)})},
          {}};
}

}  // namespace game
