// What the sight check looks at in a sign level being played, added under the kind's id.

#include "game/core/sight_views.h"
#include "game/minigames/sign/sign_paint_controller.h"
#include "game/minigames/spray/spray_sight.h"

namespace game {

using namespace engine;
using namespace sight;

namespace {

// Gives one still view per section, not just for the section being sprayed. Without a live
// controller or a chosen level the result is empty.
PlayedViews SignViews(const SceneManager& scenes) {
  SignPaintController* c = FindLive<SignPaintController>(scenes);
  SignPaintLevelSettings* level = c ? c->CurrentLevel() : nullptr;
  if (!level) return {};
  PlayedViews out{"sign level " + std::to_string(c->LevelIndex() + 1), {}, {}};
  for (size_t i = 0; i < level->sections.size(); ++i) {
    const LevelSection& s = level->sections[i];
    // A view needs a camera to look from and a counter to take points from; skipped sections don't
    // shift the numbers of the others.
    if (!s.cam || !s.paintCounter) continue;
    out.views.push_back(StillView(SectionName(i, s.cam.Get()), s.cam->transform.Position(),
                                  PaintPoints(s.paintCounter->surface.Get(), s.paintCounter.Get()),
                                  {level->levelObj.Get(), SprayRoot(scenes)}));
  }
  return out;
}

// The initialiser does the registering, so nothing has to call it by name.
const bool kAdded = AddSightViews(SignPaintController::kKind, SignViews);

}  // namespace

}  // namespace game
