/*
 * Builds the asset ids of a world from its zero-based number and loads its level lists and decor.
 * A decor item is put together from three parallel assets matched by position, and the list of
 * unlock variables decides how many items there are.
 */
#include "game/flow/world_content.h"

#include <sstream>

#include "engine/core/log.h"
#include "game/flow/content.h"
#include "game/flow/flow_names.h"

namespace game {
namespace {

// World 0 with "Decor" gives "world1Decor".
std::string WorldId(int world, const char* what) { return "world" + std::to_string(world + 1) + what; }

std::vector<DecorItem> LoadDecor(engine::AssetRegistry& assets, int world, const std::string& where) {
  // Entries of a wrong type stay in the list as null, so later items still line up with their
  // models and places.
  auto flags = ListEntries<engine::IntVariableObject>(assets, WorldId(world, "Decor"), where + "decorList");
  std::istringstream models(TextOf(assets, WorldId(world, "DecorModels"), where + "decorList"));
  auto* places = assets.Require<engine::Vector3ListObject>(WorldId(world, "DecorPlaces"), where + "decorList");
  std::vector<DecorItem> out;
  for (size_t i = 0; i < flags.size(); ++i) {
    DecorItem d;
    d.intVar = flags[i];
    // When the names run out, the model stays empty and the test below reports it.
    models >> d.model;
    if (places && i < places->list.size()) d.position = places->list[i];
    if (d.model.empty() || !places || i >= places->list.size())
      engine::Log::Error(where + "decorList: decor item " + std::to_string(i) + " has no model or place");
    // An incomplete item is kept too, so item numbers do not shift.
    out.push_back(d);
  }
  return out;
}

}  // namespace

std::string LevelListId(int world, bool alternative) {
  return "intListWorld" + std::to_string(world + 1) + (alternative ? "ScenesAlternative" : "Scenes");
}

std::vector<std::string> LevelListIds(bool alternative) {
  std::vector<std::string> ids;
  for (int w = 0; w < kWorldCount; ++w) ids.push_back(LevelListId(w, alternative));
  return ids;
}

// `levels` and `alternative` can be null when their list is not found.
WorldContent LoadWorldContent(engine::AssetRegistry& assets, int world, const std::string& where) {
  WorldContent c;
  c.world = world;
  c.levels = assets.Require<engine::IntListObject>(LevelListId(world, false), where + "intListWorldsScenes");
  c.alternative =
      assets.Require<engine::IntListObject>(LevelListId(world, true), where + "intListWorldScenesAlternative");
  c.decor = LoadDecor(assets, world, where);
  return c;
}

}  // namespace game
