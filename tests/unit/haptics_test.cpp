// Vibrations: from the game's call through the switch to the platform backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/haptics.h"
#include "engine/platform/headless/headless_platform.h"

using namespace engine;

// Vibrations reach the platform clamped to short buzzes, and none while the player has them off.
TEST(Haptics, ReachThePlatformClampedAndOnlyWhileOn) {
  PlatformOptions po;
  po.backend = Platform::Backend::Headless;
  po.render = false;
  std::string error;
  auto platform = Platform::Create(po, &error);
  ASSERT_TRUE(platform) << error;
  auto* headless = static_cast<HeadlessPlatform*>(platform.get());
  Haptics::Connect([p = platform.get()](int ms) { p->Vibrate(ms); });
  const struct {
    bool on;
    int asked;
  } calls[] = {{true, 30}, {true, 5000}, {true, -4}, {false, 30}, {true, 12}};
  for (auto& c : calls) {
    Haptics::SetEnabled(c.on);
    Haptics::Vibrate(c.asked);
  }
  Haptics::Connect({});
  Haptics::SetEnabled(true);
  Haptics::Vibrate(30);  // nothing connected
  EXPECT_EQ(headless->Vibrations(), (std::vector<int>{30, 1000, 1, 12}));
}
