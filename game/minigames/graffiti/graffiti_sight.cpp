// What the sight check looks at in a graffiti level being played, added under the kind's id.

#include "game/core/sight_views.h"
#include "game/minigames/graffiti/graffiti_controller.h"
#include "game/minigames/spray/spray_sight.h"

namespace game {

using namespace engine;
using namespace sight;

namespace {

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

const bool kAdded = AddSightViews(GraffitiController::kKind, GraffitiViews);

}  // namespace

}  // namespace game
