#include "game/minigames/roller/roller_sight.h"

#include "game/minigames/roller/roll_paint_controller.h"
#include "game/minigames/walk/walk_sight.h"

namespace game {

using namespace engine;
using namespace sight;

PlayedViews RollerViews(const SceneManager& scenes) {
  RollPaintController* c = FindLive<RollPaintController>(scenes);
  const BrushLevel* level = c ? c->CurrentLevel() : nullptr;
  ChangeCounterComponent* counter = level ? level->paintCounter.Get() : nullptr;
  if (!counter) return {};
  PaintableSurface* floor = counter->surface ? counter->surface.Get() : counter->object()->GetComponent<PaintableSurface>();
  return WalkViews("roller level " + std::to_string(c->LevelIndex() + 1), level->pivotCamera.Get(),
                   PaintPoints(floor, counter), {level->obj.Get(), c->charSet.Get(), c->tool.Get()});
}

}  // namespace game
