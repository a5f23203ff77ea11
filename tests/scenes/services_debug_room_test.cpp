// The debug room on the fixture of services_fixture.h: its jump to a world and level, its buttons,
// and its start of play.
#include <gtest/gtest.h>

#include "tests/scenes/services_fixture.h"

namespace {

using namespace services_testing;

TEST_F(ServicesTest, DebugRoomJumpMapsToWorldAndLevelWithinTheClamp) {
  Int("intDebugRoom") = 1;
  Launch();
  // The fixture's worlds have 10, 12, 8 and 10 levels, 40 in all, and jumps count from 0, so the
  // last one is 39.
  EXPECT_EQ(Manager()->JumpClamp(), 39);
  // The lengths of the worlds before are taken off the jump: 21 - 10 leaves level 11 of world 1,
  // and 22 - 10 - 12 leaves level 0 of world 2. 40 lies past the last level and matches none.
  const struct {
    int jump, world, level;
  } cases[] = {{0, 0, 0}, {9, 0, 9}, {10, 1, 0}, {21, 1, 11}, {22, 2, 0}, {39, 3, 9}, {40, -7, -7}};
  for (auto& c : cases) {
    Int("intLevelUI") = c.jump;
    // No jump gives -7, so finding it afterwards proves that the world and level were left alone.
    Int("intWorld") = Int("intLevel") = -7;
    // The store is emptied for each case, so a key found below was saved by this very call.
    f.store.DeleteAll();
    Manager()->LoadOffice();
    EXPECT_EQ(Int("intWorld"), c.world) << c.jump;
    EXPECT_EQ(Int("intLevel"), c.level) << c.jump;
    EXPECT_EQ(f.store.HasKey("intLevelUI"), c.world >= 0) << "saved only when a level matches";
  }
}

TEST_F(ServicesTest, DebugRoomButtonsKeepTheirBoundsAndUpdateTheirLabels) {
  Int("intDebugRoom") = 1;
  Launch();
  Scene* start = f.engine.Scenes().GetScene("Start");
  ASSERT_NE(start, nullptr);
  // One press of a button: the variable before and after it, and the text its label must then
  // show. The first level and the jump are shown counted from 1, so a value of 39 reads 40; the
  // other labels show the value itself.
  struct Case {
    void (PellamManager::*press)();
    const char* var;
    int before, after;
    const char* label;
    const char* text;
  };
  const Case cases[] = {
      {&PellamManager::MinusTimer, "intCooldown", 1000, 999, "txtTimer", "999"},
      {&PellamManager::PlusTimer, "intCooldown", 999, 1000, "txtTimer", "1000"},
      {&PellamManager::MinusTimer, "intCooldown", 0, 0, "txtTimer", "0"},
      {&PellamManager::PlusFirstLevel, "intAdsFirstLevel", 5, 6, "txtFirstLevel", "7"},
      {&PellamManager::MinusFirstLevel, "intAdsFirstLevel", 0, 0, "txtFirstLevel", "1"},
      {&PellamManager::PlusGameplayVariant, "intGamePlay", 3, 3, "txtGameplayVar", "3"},
      {&PellamManager::MinusGameplayVariant, "intGamePlay", 0, 0, "txtGameplayVar", "0"},
      {&PellamManager::PlusJump, "intLevelUI", 39, 39, "txtJumpToLevel", "40"},
      {&PellamManager::MinusJump, "intLevelUI", 0, 0, "txtJumpToLevel", "1"},
      {&PellamManager::PlusCash, "intCash", 9999, 9999, "txtCash", "9999"},
      {&PellamManager::MinusCash, "intCash", 0, 0, "txtCash", "0"},
      {&PellamManager::SkinProgressPlus, "intSkinProgress", 100, 100, "txtSkinProgress", "100%"},
      {&PellamManager::SkinProgressMinus, "intSkinProgress", 0, 0, "txtSkinProgress", "0%"},
  };
  for (const Case& c : cases) {
    // The variable is written directly, without telling the manager, so the button has to work
    // from its current value and not from a copy.
    Int(c.var) = c.before;
    (Manager()->*c.press)();
    EXPECT_EQ(Int(c.var), c.after) << c.var << " from " << c.before;
    EXPECT_EQ(start->Find(c.label)->GetComponent<game::DebugLabel>()->text, c.text) << c.label;
  }
  EXPECT_TRUE(f.store.Values().empty()) << "no button but Play saves";
}

TEST_F(ServicesTest, DebugRoomWithoutLevelsNeverJumpsToANegativeLevel) {
  // The list must be emptied before Launch, which hands the content to the start scene.
  content.levelListIds.clear();
  Int("intDebugRoom") = 1;
  Int("intLevelUI") = 0;
  Launch();
  // With no levels the last index is -1, so holding the jump to that upper bound alone would make
  // it negative; both buttons must leave it at 0.
  EXPECT_EQ(Manager()->JumpClamp(), -1);
  Manager()->PlusJump();
  Manager()->MinusJump();
  EXPECT_EQ(Int("intLevelUI"), 0);
}

TEST_F(ServicesTest, DebugRoomPlayStoresTheChoicesAndStartsAtTheOffice) {
  Int("intDebugRoom") = 1;
  Launch();
  Int("intGamePlay") = 2;
  // Jump 22 is the first level of world 2, which gives the world and level expected in the store.
  Int("intLevelUI") = 22;
  Int("intCash") = 77;
  Manager()->LoadOffice();
  // The change of scene takes effect in the next frame.
  f.Step();
  auto& scenes = f.engine.Scenes();
  EXPECT_NE(scenes.GetScene("Office"), nullptr);
  EXPECT_EQ(scenes.GetScene("Start"), nullptr) << "the panel goes with the start scene";
  // Besides the choices made above, the values the test did not touch are stored too, such as the
  // cooldown of 20 and the first ad level of 1.
  const std::pair<const char*, int> stored[] = {{"intColoringActive", 1}, {"intDecorsActive", 0}, {"intWorld", 2},
                                                {"intLevel", 0},          {"intLevelUI", 22},      {"intCash", 77},
                                                {"intGamePlay", 2},       {"intCooldown", 20},     {"intAdsFirstLevel", 1}};
  for (auto& [key, value] : stored) EXPECT_EQ(f.store.GetInt(key), value) << key;
  EXPECT_EQ(Int("intFeedbacksActive"), 0);
  EXPECT_EQ(Int("intDebugRoom"), 1);
  EXPECT_FALSE(Manager()->CoolDownDone());
}

}  // namespace
