// Pieces of the roller scenes (roller_scenes.cpp): one level, the roller the character pushes and
// the trigger volume around a level's paint area.
#pragma once

#include "engine/paint/paint_components.h"
#include "engine/core/scene.h"
#include "game/core/props.h"
#include "game/minigames/roller/brush_roll_exit.h"
#include "game/minigames/roller/roll_paint_controller.h"
#include "game/minigames/roller/roller_data.h"

namespace game::roller {

// Whether the floor at p (metres from the area's centre) is counted: inside the kerbs and clear of
// the obstacles by as much as the roller, held ahead of a body that bumps into them, cannot reach.
bool CountedFloor(const WalkArea& area, engine::Vec2 p);

BrushLevel BuildLevel(engine::Scene& scene, engine::Object* parent, const RollerLevelContent& l, int index);
BrushRollExit* BuildExitVolume(engine::Scene& scene, engine::Object* level, const WalkArea& area);

struct Holder {
  engine::Object* root = nullptr;  // tagged "roll"; follows the skin's mesh
  engine::Object* tool = nullptr;  // the painter, shown while painting
  engine::PaintDecalComponent* decal = nullptr;
  Rotate* spin = nullptr;
};
Holder BuildHolder(engine::Scene& scene, engine::Object* parent, float width);

}  // namespace game::roller
