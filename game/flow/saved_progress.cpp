/*
 * Checks a fixed table of saved integer variables against ranges worked out from the loaded assets
 * and the game's counts, then clamps and saves those outside. The world is settled first, because
 * the highest level allowed depends on that world's lists. All corrections are gathered into a
 * single log line, and their number is returned.
 */
#include "game/flow/saved_progress.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/assets/variables.h"
#include "engine/core/log.h"
#include "game/flow/flow_names.h"
#include "game/flow/world_content.h"
#include "game/core/game_facts.h"

namespace game {
namespace {

struct Range {
  const char* id;
  int low, high;
};

// A missing list counts as empty; if both of a world's lists are missing, the only level allowed
// is 0.
int ListSize(engine::AssetRegistry& assets, const std::string& id) {
  auto* list = assets.Find<engine::IntListObject>(id);
  return list ? list->Length() : 0;
}

// The ranges are built before intWorld itself is corrected, so the world is clamped here as well;
// otherwise a world out of range would ask for lists that do not exist.
int WorldOf(engine::AssetRegistry& assets) {
  auto* world = assets.Find<engine::IntVariableObject>("intWorld");
  return world ? std::clamp(world->value, 0, kWorldCount - 1) : 0;
}

}  // namespace

int BringSavedProgressIntoRange(engine::AssetRegistry& assets, int skinCount) {
  int world = WorldOf(assets);
  // A level equal to the list's length is a world done: the hand-shake comes next.
  int levels = std::max(ListSize(assets, LevelListId(world, false)), ListSize(assets, LevelListId(world, true)));
  // With no skins, skinCount - 1 would be -1, below the low end, and std::clamp needs low <= high;
  // hence the max with 0.
  const Range ranges[] = {
      {"intWorld", 0, kWorldCount - 1},
      {"intLevel", 0, levels},
      {"intSkin", 0, std::max(skinCount - 1, 0)},
      {"intMachine", 0, kMachineCount - 1},
      {"intCash", 0, INT32_MAX},
      {"intLevelUI", 0, INT32_MAX},
      {"intCustomer", 0, INT32_MAX},
  };
  std::string changes;
  int changed = 0;
  for (const Range& r : ranges) {
    auto* v = assets.Find<engine::IntVariableObject>(r.id);
    // Missing variables are passed over, and values already in range are neither saved nor
    // counted.
    if (!v || (v->value >= r.low && v->value <= r.high)) continue;
    int was = v->value;
    v->value = std::clamp(v->value, r.low, r.high);
    v->Save();
    // Reads like "intLevel 12 -> 5, intSkin -1 -> 0".
    changes += (changes.empty() ? "" : ", ") + std::string(r.id) + " " + std::to_string(was) + " -> " + std::to_string(v->value);
    ++changed;
  }
  if (changed) engine::Log::Warning("Saved progress the game cannot show, brought back: " + changes);
  return changed;
}

}  // namespace game
