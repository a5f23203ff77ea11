/*
 * Gathers what a world scene needs: its two level lists, looked up by ids built from the world
 * number, and its decor with each unlock id resolved to a variable. A world that the flow data
 * lacks is logged and comes back without decor.
 */
#include "game/flow/world_content.h"

#include "engine/core/log.h"
#include "game/flow/flow_names.h"

namespace game {

// world counts from 0 and the id from 1: world 0 with alternative gives
// "intListWorld1ScenesAlternative".
std::string LevelListId(int world, bool alternative) {
  return "intListWorld" + std::to_string(world + 1) + (alternative ? "ScenesAlternative" : "Scenes");
}

std::vector<std::string> LevelListIds(bool alternative) {
  std::vector<std::string> ids;
  for (int w = 0; w < kWorldCount; ++w) ids.push_back(LevelListId(w, alternative));
  return ids;
}

engine::IntVariableObject* UnlockVariable(engine::AssetRegistry& assets, const std::string& id) {
  return assets.Find<engine::IntVariableObject>(id);
}

WorldContent LoadWorldContent(engine::AssetRegistry& assets, const FlowContent& flow, int world, const std::string& where) {
  WorldContent c;
  c.world = world;
  // Require may give null, so users of levels and alternative must allow for it.
  c.levels = assets.Require<engine::IntListObject>(LevelListId(world, false), where + "intListWorldsScenes");
  c.alternative =
      assets.Require<engine::IntListObject>(LevelListId(world, true), where + "intListWorldScenesAlternative");
  if (world < 0 || world >= static_cast<int>(flow.worlds.size())) {
    engine::Log::Error(where + "decorList: the flow file has no world " + std::to_string(world + 1));
    return c;
  }
  // An item is added even if its variable is not found, which keeps decor indexes the same as in
  // the flow file.
  for (const DecorPlacement& d : flow.worlds[world].decor)
    c.decor.push_back({d.model, d.place, UnlockVariable(assets, d.unlock)});
  return c;
}

}  // namespace game
