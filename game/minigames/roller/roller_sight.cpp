// What the sight check looks at in a roller level being played, added under the kind's id.

#include "game/core/sight_views.h"
#include "game/minigames/roller/roll_paint_controller.h"
#include "game/minigames/walk/walk_sight.h"

namespace game {

using namespace engine;
using namespace sight;

namespace {

PlayedViews RollerViews(const SceneManager& scenes) {
  RollPaintController* c = FindLive<RollPaintController>(scenes);
  const BrushLevel* level = c ? c->CurrentLevel() : nullptr;
  ChangeCounterComponent* counter = level ? level->paintCounter.Get() : nullptr;
  if (!counter) return {};
  PaintableSurface* floor = counter->surface ? counter->surface.Get() : counter->object()->GetComponent<PaintableSurface>();
  return WalkViews("roller level " + std::to_string(c->LevelIndex() + 1), level->pivotCamera.Get(),
                   PaintPoints(floor, counter), {level->obj.Get(), c->charSet.Get(), c->tool.Get()});
}

const bool kAdded = AddSightViews(RollPaintController::kKind, RollerViews);

}  // namespace

}  // namespace game
