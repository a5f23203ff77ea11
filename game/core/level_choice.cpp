#include "game/core/level_choice.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

const engine::IntListObject* CurrentLevelList(const LevelChoiceInputs& in) {
  bool alternative = in.intColoringObjectsActive && in.intColoringObjectsActive->value == 1;
  return alternative ? in.intWorldAlternative : in.intWorldLevelList;
}

int CountKindBefore(const engine::IntListObject* list, int upTo, int kind) {
  if (!list) return 0;
  int n = 0;
  int end = std::min(upTo, static_cast<int>(list->list.size()));
  for (int i = 0; i < end; ++i) n += list->list[i] == kind;
  return n;
}

int WrapLevelIndex(int index, int levelCount, const std::string& who) {
  if (levelCount <= 0) return 0;
  if (index >= 0 && index < levelCount) return index;
  int wrapped = ((index % levelCount) + levelCount) % levelCount;
  engine::Log::Warning(who + ": only " + std::to_string(levelCount) + " levels; level " + std::to_string(index) +
                       " is played as level " + std::to_string(wrapped));
  return wrapped;
}

void PlayRequestedLevel(const std::vector<engine::Object*>& roots, int level, bool& dontLoadLevel,
                        const std::string& sceneName, const std::string& kindName) {
  if (level < 0) return;
  int count = static_cast<int>(roots.size());
  if (level >= count) {
    engine::Log::Warning(sceneName + " has " + std::to_string(count) + " " + kindName + " levels; no level " +
                         std::to_string(level + 1) + " to play, playing the one progress calls for");
    return;
  }
  for (int i = 0; i < count; ++i)
    if (roots[i]) roots[i]->SetActive(i == level);
  dontLoadLevel = true;
}

}  // namespace game
