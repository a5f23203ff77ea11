// How a level scene picks its level: the number of entries of its own kind among the first
// intLevel entries of the world's list in use (the alternative one while intColoringObjectsActive
// is 1). A scene with fewer levels than the list asks for wraps round, with one warning, rather
// than index outside its array.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/variables.h"

namespace engine {
class Object;
}

namespace game {

struct LevelChoiceInputs {
  const engine::IntVariableObject* intLevel = nullptr;
  const engine::IntListObject* intWorldLevelList = nullptr;
  const engine::IntListObject* intWorldAlternative = nullptr;
  const engine::IntVariableObject* intColoringObjectsActive = nullptr;
};

// The list in use.
const engine::IntListObject* CurrentLevelList(const LevelChoiceInputs& in);
// The layout entry index of the list played plays, of the kind that entry names: the kind's entries
// before it in that list, or in the normal list for a kind that counts there whatever the order
// (what ChooseLevelIndex gives the entry's level scene). 0 for an index outside the list.
int LayoutOfEntry(const engine::IntListObject* played, const engine::IntListObject* normal, int index,
                  bool countsNormalList);

// The level a scene plays, from 0, among its levels' roots (null for a level not built): with
// dontLoadLevel the root left active (PlayRequestedLevel); else the entries of kind among the first
// intLevel entries of the list in use, wrapped. Warns, naming who, when there is no list (the first
// level is played) or intLevel is past its end. 0 when there are no roots.
int ChooseLevelIndex(const LevelChoiceInputs& in, int kind, const std::vector<engine::Object*>& roots,
                     bool dontLoadLevel, const std::string& who);

// The level a designer asked for (--level N; here from 0, -1 for none), through the scene's
// authoring switch: only that level's root stays active and dontLoadLevel is set. A scene without
// that level warns, naming it ("Graffiti1 has 2 graffiti levels; ..."), and leaves the choice to
// the progress.
void PlayRequestedLevel(const std::vector<engine::Object*>& roots, int level, bool& dontLoadLevel,
                        const std::string& sceneName, const std::string& kindName);

}  // namespace game
