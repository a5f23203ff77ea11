// A world's content: its level lists in the data assets (n is the world number plus 1)
//   intListWorld<n>Scenes, intListWorld<n>ScenesAlternative   level kinds, normal and alternative order
// and its decor items from the flow file (worlds[].decor in assets/levels/flow.json), with their
// unlock variables resolved. The work area and the lines a world's line levels leave come from the
// line-painting scenes.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/registry.h"
#include "engine/assets/variables.h"
#include "game/flow/flow_data.h"

namespace game {

struct DecorItem {
  std::string model;
  engine::Vec3 position;
  engine::IntVariableObject* intVar = nullptr;
};

struct WorldContent {
  int world = 0;
  engine::IntListObject* levels = nullptr;
  engine::IntListObject* alternative = nullptr;
  std::vector<DecorItem> decor;
};

std::string LevelListId(int world, bool alternative);
std::vector<std::string> LevelListIds(bool alternative);  // every world's, in world order

// An unlock variable a level file names; the start-up check has reported a missing one with its
// file, line and field, so this says nothing more.
engine::IntVariableObject* UnlockVariable(engine::AssetRegistry& assets, const std::string& id);

WorldContent LoadWorldContent(engine::AssetRegistry& assets, const FlowContent& flow, int world, const std::string& where);

}  // namespace game
