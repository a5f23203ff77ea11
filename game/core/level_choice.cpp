/*
 * Turns progress through a world's mixed list of kinds into an index among one scene's own levels.
 * The index is the count of entries of that kind already passed, so no counter per kind is stored.
 * A designer's request goes round the count: PlayRequestedLevel leaves one root active and sets
 * dontLoadLevel, which ChooseLevelIndex then reads, so the request has to come first.
 */
#include "game/core/level_choice.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

namespace {

// Entries equal to kind among the first upTo entries of list (0 when upTo is 0 or less).
int CountKindBefore(const engine::IntListObject* list, int upTo, int kind) {
  if (!list) return 0;
  int n = 0;
  int end = std::min(upTo, static_cast<int>(list->list.size()));
  // In {0, 1, 0, 2, 0} with upTo 4, kind 0 gives 2.
  for (int i = 0; i < end; ++i) n += list->list[i] == kind;
  return n;
}

// The index into a scene's levelCount levels; who names the controller in the warning.
int WrapLevelIndex(int index, int levelCount, const std::string& who) {
  if (levelCount <= 0) return 0;
  if (index >= 0 && index < levelCount) return index;
  // % keeps the sign of the index, hence the second round: of 3 levels, -1 becomes 2 and 5 becomes
  // 2.
  int wrapped = ((index % levelCount) + levelCount) % levelCount;
  engine::Log::Warning(who + ": only " + std::to_string(levelCount) + " levels; level " + std::to_string(index) +
                       " is played as level " + std::to_string(wrapped));
  return wrapped;
}

}  // namespace

const engine::IntListObject* CurrentLevelList(const LevelChoiceInputs& in) {
  bool alternative = in.intColoringObjectsActive && in.intColoringObjectsActive->value == 1;
  return alternative ? in.intWorldAlternative : in.intWorldLevelList;
}

int LayoutOfEntry(const engine::IntListObject* played, const engine::IntListObject* normal, int index,
                  bool countsNormalList) {
  if (!played || index < 0 || index >= played->Length()) return 0;
  // The kind is read from the played list even when the normal one is counted. For played {1, 0,
  // 0}, normal {0, 0, 1} and index 2, kind 0 gives 1 by the played list and 2 by the normal one.
  return CountKindBefore(countsNormalList ? normal : played, index, played->list[index]);
}

int ChooseLevelIndex(const LevelChoiceInputs& in, int kind, const std::vector<engine::Object*>& roots,
                     bool dontLoadLevel, const std::string& who) {
  // With no root active this falls through to the count by progress.
  if (dontLoadLevel)
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i] && roots[i]->ActiveSelf()) return static_cast<int>(i);
  const engine::IntListObject* list = CurrentLevelList(in);
  int upTo = in.intLevel ? in.intLevel->value : 0;
  if (!list)
    engine::Log::Warning(who + ": no world level list; the first level is shown");
  else if (upTo > list->Length())
    engine::Log::Warning(who + ": intLevel is beyond the world's level list");
  return WrapLevelIndex(CountKindBefore(list, upTo, kind), static_cast<int>(roots.size()), who);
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
