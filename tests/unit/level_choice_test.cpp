// The one choice of level every level controller makes: from the progress and the world's lists,
// or the root a designer's --level left active; wrapped round, with a warning where the lists are
// missing or short.
#include "game/core/level_choice.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace {

struct ChoiceCase {
  const char* what;
  std::vector<int> normal;
  std::vector<int> alternative;
  bool alternativeActive;
  bool noList;
  int intLevel;
  int roots;           // levels the scene has
  int activeRoot;      // the root left active, -1 none
  bool dontLoadLevel;
  int expected;
  std::string warning;  // the one warning expected, "" none
};

TEST(LevelChoice, EveryControllerChoosesItsLevelThisWay) {
  const ChoiceCase cases[] = {
      {"counts its kind before intLevel", {4, 2, 4, 2, 4}, {}, false, false, 4, 3, -1, false, 2, ""},
      {"the first level", {4, 2, 4}, {}, false, false, 0, 3, -1, false, 0, ""},
      {"the alternative list while it is active", {4, 4, 2}, {2, 2, 4}, true, false, 2, 3, -1, false, 0, ""},
      {"the normal list while it is not", {4, 4, 2}, {2, 2, 4}, false, false, 2, 3, -1, false, 2, ""},
      {"the root --level left active", {4, 4, 4}, {}, false, false, 2, 3, 0, true, 0, ""},
      {"no root active: the count", {4, 4, 4}, {}, false, false, 2, 3, -1, true, 2, ""},
      {"an active root without dontLoadLevel is not a choice", {4, 4}, {}, false, false, 1, 3, 2, false, 1, ""},
      {"more entries than levels wrap", {4, 4, 4, 4}, {}, false, false, 3, 2, -1, false, 1,
       "Who: only 2 levels; level 3 is played as level 1"},
      {"no list: the first level", {}, {}, false, true, 3, 3, -1, false, 0,
       "Who: no world level list; the first level is shown"},
      {"intLevel past the list's end", {4, 4}, {}, false, false, 5, 3, -1, false, 2,
       "Who: intLevel is beyond the world's level list"},
      {"a scene without levels", {4, 4}, {}, false, false, 1, 0, -1, false, 0, ""},
  };
  for (const ChoiceCase& k : cases) {
    engine::IntVariableObject level, active;
    engine::IntListObject normal, alternative;
    level.value = k.intLevel;
    active.value = k.alternativeActive ? 1 : 0;
    normal.list = k.normal;
    alternative.list = k.alternative;
    std::vector<std::unique_ptr<engine::Object>> owned;
    std::vector<engine::Object*> roots;
    for (int i = 0; i < k.roots; ++i) {
      owned.push_back(std::make_unique<engine::Object>("Level" + std::to_string(i)));
      owned.back()->SetActive(i == k.activeRoot);
      roots.push_back(owned.back().get());
    }
    game::LevelChoiceInputs in{&level, k.noList ? nullptr : &normal, &alternative, &active};
    engine::LogCapture log;
    EXPECT_EQ(game::ChooseLevelIndex(in, 4, roots, k.dontLoadLevel, "Who"), k.expected) << k.what;
    std::vector<std::string> expected;
    if (!k.warning.empty()) expected.push_back(k.warning);
    EXPECT_EQ(log.Texts(), expected) << k.what;
  }
}

// The layout a list's entry plays, as the world's marks and the start-up check see it: what the
// entry's scene chooses.
TEST(LevelChoice, AnEntryPlaysTheLayoutItsSceneChooses) {
  engine::IntListObject played, normal;
  played.list = {4, 2, 4, 2, 4};
  normal.list = {2, 2, 2, 4, 4};
  EXPECT_EQ(game::LayoutOfEntry(&played, &normal, 4, false), 2);
  EXPECT_EQ(game::LayoutOfEntry(&played, &normal, 4, true), 1);  // counted in the normal list
  EXPECT_EQ(game::LayoutOfEntry(&played, &normal, 1, false), 0);
  EXPECT_EQ(game::LayoutOfEntry(&played, &normal, 5, false), 0);  // past the list
  EXPECT_EQ(game::LayoutOfEntry(nullptr, &normal, 0, false), 0);
  engine::IntVariableObject level;
  level.value = 4;
  engine::Object a("A"), b("B"), c("C");
  EXPECT_EQ(game::ChooseLevelIndex({&level, &played}, 4, {&a, &b, &c}, false, "Who"),
            game::LayoutOfEntry(&played, &normal, 4, false));
}

}  // namespace
