// The executable's command line: every value checked, a bad one is one line.
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(Options, LevelTakesAWholeNumberFromOne) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    int level;
  } cases[] = {
      {{"--scene", "LinePaintingScene2", "--level", "3"}, true, 3},
      {{"--level", "1"}, true, 1},
      {{}, true, 0},
      {{"--level", "0"}, false, 0},
      {{"--level", "-2"}, false, 0},
      {{"--level", "2x"}, false, 0},
      {{"--level", "99999999999"}, false, 0},
      {{"--level"}, false, 0},
  };
  for (auto& c : cases) {
    app::Options o;
    std::string error;
    bool ok = app::ParseOptions(c.args, o, error);
    EXPECT_EQ(ok, c.ok) << (c.args.empty() ? "" : c.args.back()) << ": " << error;
    if (ok) {
      EXPECT_EQ(o.level, c.level);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

}  // namespace
