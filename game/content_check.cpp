#include "game/content_check.h"

#include <algorithm>

#include "engine/assets/problem_lines.h"
#include "engine/assets/variables.h"
#include "engine/core/log.h"
#include "game/flow/world_content.h"
#include "game/core/level_kind.h"
#include "game/flow/world_controller.h"
#include "game/core/level_choice.h"
#include "game/shop/shop_data.h"

namespace game {
namespace {

// A linear search rather than a set, so the lines stay in the order they were found.
void Add(std::vector<std::string>& problems, const std::string& line) {
  if (std::find(problems.begin(), problems.end(), line) == problems.end()) problems.push_back(line);
}

void CheckLevelList(const engine::SceneManager& scenes, engine::AssetRegistry& assets, int world, bool alternative,
                    std::vector<std::string>& problems) {
  std::string id = LevelListId(world, alternative);
  auto* list = assets.Find<engine::IntListObject>(id);
  if (!list) return;  // the world scene's check names it
  std::string at = list->origin.empty() ? "" : list->origin + ": ";
  if (list->list.empty()) Add(problems, at + "level list '" + id + "' is empty: world " + std::to_string(world + 1) + " has no level");
  for (size_t i = 0; i < list->list.size(); ++i) {
    int kind = list->list[i];
    std::string where = at + "level list '" + id + "', entry " + std::to_string(i) + ": level kind " + std::to_string(kind);
    if (!LevelKinds().Find(kind))
      Add(problems, where + " is not one of " + LevelKinds().IdsText());
    else if (!scenes.IsRegistered(LevelSceneName(kind, world)))
      Add(problems, where + " has no scene '" + LevelSceneName(kind, world) + "'");
  }
}

// Every place of the list asks for a layout its kind's file holds. A kind counts its earlier
// entries in the list played, or in the normal list whatever the order (LayoutOfEntry).
void CheckLayouts(const LevelFiles& levels, engine::AssetRegistry& assets, int world, bool alternative,
                  std::vector<std::string>& problems) {
  const auto* played = assets.Find<engine::IntListObject>(LevelListId(world, alternative));
  const auto* normal = assets.Find<engine::IntListObject>(LevelListId(world, false));
  if (!played || !normal) return;  // named by the world scene's check
  for (int i = 0; i < played->Length(); ++i) {
    int kind = played->list[i];
    const LevelKind* row = LevelKinds().Find(kind);
    if (!row) continue;  // named by CheckLevelList
    KindLayouts layouts = LayoutsOf(levels, kind, world);
    int index = LayoutOfEntry(played, normal, i, row->countsNormalList);
    if (index < layouts.count) continue;
    Add(problems, played->origin + ": level list '" + played->id + "', entry " + std::to_string(i) + ": level kind " +
                      std::to_string(kind) + " needs layout " + std::to_string(index) + " of world " +
                      std::to_string(world + 1) + " (from 0), but " + layouts.file + " holds " + std::to_string(layouts.count));
  }
}

// Each unlock variable a level file names is a variable of the asset files (its id is the store
// key the player's unlocks are saved under).
void CheckUnlocks(const LevelFiles& levels, engine::AssetRegistry& assets, std::vector<std::string>& problems) {
  auto check = [&](const std::string& id, const std::string& at) {
    if (!assets.Find<engine::IntVariableObject>(id))
      Add(problems, at + ": no IntVariableObject '" + id + "' in the asset files");
  };
  const ShopContent& shop = levels.Get<ShopContent>();
  for (const ShopItemData& item : shop.machines) check(item.unlock, item.unlockAt);
  for (const ShopSkinData& item : shop.skins) check(item.unlock, item.unlockAt);
  for (const FlowWorld& world : levels.Get<FlowContent>().worlds)
    for (const DecorPlacement& item : world.decor) check(item.unlock, item.unlockAt);
}

// Builds every scene detached and keeps the content errors and error lines it gives.
void CheckScenes(const engine::SceneManager& scenes, engine::AssetRegistry& assets, std::vector<std::string>& problems) {
  // Only errors recorded past this count come from the builds below.
  size_t before = assets.ContentErrors().size();
  std::vector<std::string> errors;
  // The sink holds a reference to the local `errors`, so it must be removed before this function
  // returns.
  int sink = engine::Log::AddSink([&errors](const engine::LogLine& l) {
    if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
  });
  bool printing = engine::Log::PrintsToStdout();
  engine::Log::SetPrintToStdout(false);  // each problem is printed once, by the caller
  for (const std::string& name : scenes.RegisteredNames()) {
    engine::Scene scene(name);
    scenes.BuildDetached(name, scene);
  }
  engine::Log::SetPrintToStdout(printing);
  engine::Log::RemoveSink(sink);
  for (size_t i = before; i < assets.ContentErrors().size(); ++i) Add(problems, assets.ContentErrors()[i]);
  // Content errors also reach the sink, with this prefix. Add would not see the two forms as
  // equal, so the logged form is skipped here.
  const std::string prefix = "Content error: ";  // how the registry logs what is listed above
  for (const std::string& e : errors)
    if (e.compare(0, prefix.size(), prefix) != 0) Add(problems, e);
}

}  // namespace

std::vector<std::string> CheckContent(const engine::SceneManager& scenes, engine::AssetRegistry& assets,
                                      const LevelFiles& levels) {
  std::vector<std::string> problems;
  for (int world = 0; world < kWorldCount; ++world)
    for (bool alternative : {false, true}) {
      CheckLevelList(scenes, assets, world, alternative, problems);
      CheckLayouts(levels, assets, world, alternative, problems);
    }
  CheckUnlocks(levels, assets, problems);
  CheckScenes(scenes, assets, problems);
  return engine::CollapseRepeats(problems);
}

}  // namespace game
