/*
 * Turns the player's progress into a level index: choose the world's list, count the entries of
 * one kind before the current level, then wrap the count into the scene's range.
 */
#include "game/minigames/level_choice.h"

#include <algorithm>

#include "engine/core/log.h"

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
  // The second modulo handles negatives: with 5 levels, 7 becomes 2, and -1 becomes -1 + 5 = 4.
  int wrapped = ((index % levelCount) + levelCount) % levelCount;
  engine::Log::Warning(who + ": only " + std::to_string(levelCount) + " levels; level " + std::to_string(index) +
                       " is played as level " + std::to_string(wrapped));
  return wrapped;
}

}  // namespace game
