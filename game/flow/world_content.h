// A world's content in the data assets (n is the world number plus 1):
//   intListWorld<n>Scenes, intListWorld<n>ScenesAlternative   level kinds, normal and alternative order
//   world<n>Decor        the decor items' unlock variables, in shop order
//   world<n>DecorModels  the decor items' models, space separated, in the same order
//   world<n>DecorPlaces  where each decor item stands (it faces the middle of the place)
// The work area and the lines a world's line levels leave come from the line-painting scenes.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/registry.h"
#include "engine/assets/variables.h"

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

WorldContent LoadWorldContent(engine::AssetRegistry& assets, int world, const std::string& where);

}  // namespace game
