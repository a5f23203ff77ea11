// Saves that pass the checksum but hold values the game cannot show: each is brought back into
// range at load with one warning, and the game plays on through the pointer.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "tests/scenes/game_run.h"

namespace {

using testing_support::GameRun;

TEST(BadSave, ValuesOutsideTheGameAreBroughtBackAndPlayGoesOn) {
  const struct {
    const char* key;
    int saved, loaded;
  } cases[] = {
      {"intWorld", 7, 3},   {"intWorld", 99, 3},  {"intWorld", -5, 0},         {"intLevel", -1, 0},
      {"intLevel", 99, 15},  {"intSkin", 99, 5},   {"intSkin", -2, 0},          {"intMachine", 7, 2},
      {"intCash", -50, 0},  {"intLevelUI", -3, 0}, {"intCustomer", std::numeric_limits<int>::min(), 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.saved));
    engine::LogCapture log;
    GameRun run(testing_support::QuickAds(), {{c.key, c.saved}});
    EXPECT_EQ(run.Int(c.key), c.loaded);
    EXPECT_EQ(run.f.store.GetInt(c.key), c.loaded) << "the corrected value is saved";
    int warnings = 0;
    for (auto& l : log.Lines())
      warnings += l.level == engine::LogLevel::Warning && l.text.find("brought back: " + std::string(c.key)) != std::string::npos;
    EXPECT_EQ(warnings, 1);
    run.Launch();
    ASSERT_TRUE(run.WaitShown("BtnAccept"));
    run.Tap("BtnAccept");
    // A level to start, or (the world was done) the hand-shake's screen.
    ASSERT_TRUE(run.WaitFor([&] { return run.StartPromptShown() || run.Shown("ParkComplete"); }, 30));
    if (run.Shown("ParkComplete")) continue;
    run.TapAt({270, 600});
    run.Seconds(1);
    EXPECT_FALSE(run.StartPromptShown()) << "the level started";
    for (auto& l : log.Lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
  }
}

}  // namespace
