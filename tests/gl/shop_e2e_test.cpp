// The shop end to end, in the whole game with real rendering offscreen: the player buys the
// second machine with cash, plays a line level and the machine that drives is the one bought;
// after a restart (a new engine over the same save folder) purchase, choice and cash remain.
// Pictures go to $FRESHCOAT_SHOTS (the docs' pictures of the shop come from here) or the
// build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/assets/variables.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/store/file_store.h"
#include "engine/ui/rect_transform.h"
#include "game/game.h"
#include "game/minigames/line/line_paint_controller.h"
#include "game/minigames/line/skin_controller.h"
#include "game/shop/customize_controller.h"
#include "tests/gl/game_launch.h"

namespace {

using namespace engine;
using testing_support::Launch;
using testing_support::ShotPath;

// The first line level of world 1, the job accepted and the van arrived: Main waits for a tap.
void SeedAtTheFirstLevel(Store& s, int cash) {
  s.SetInt("intCash", cash);
  s.SetInt("intJobAccepted", 1);
  s.SetInt("intVanArrived", 1);
}

class ShopEndToEnd : public ::testing::Test {
 protected:
  std::string folder = std::filesystem::temp_directory_path().string() + "/freshcoat-shop-e2e-" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
  ShopEndToEnd() { std::filesystem::remove_all(folder); }
  ~ShopEndToEnd() override { std::filesystem::remove_all(folder); }
};

TEST_F(ShopEndToEnd, TheSecondMachineBoughtWithCashDrivesAndStaysAfterARestart) {
  const int cash = 400, pro = 150;
  {
    Launch run;
    if (!run.Start(folder, [&](Store& s) { SeedAtTheFirstLevel(s, cash); })) GTEST_SKIP() << "no offscreen GL: " << run.error;
    ASSERT_TRUE(run.WaitFor("BtnShop"));
    run.TapOn("BtnShop");
    run.TapOn("AreaMachines/Item1");  // the machines tab opens first; item 1 is the Pro
    run.TapOn("BtnUnlock");
    EXPECT_EQ(run.Var("intMachine1Unlocked"), 1);
    EXPECT_EQ(run.Var("intMachine"), 1);
    EXPECT_EQ(run.Var("intCash"), cash - pro);
    EXPECT_TRUE(run.Picture("shop_bought_pro.png"));
    run.TapOn("BtnCloseShop");
    run.TapOn("TapToStartUI");
    run.Seconds(4);
    auto* skins = run.Component<game::SkinController>("Machine");
    auto* level = run.Component<game::LinePaintController>("LinePaintController");
    ASSERT_TRUE(skins && level);
    ASSERT_TRUE(level->Started());
    for (int m = 0; m < 3; ++m) EXPECT_EQ(skins->machineList[m].obj->ActiveSelf(), m == 1) << "machine " << m;
    EXPECT_EQ(level->Wheels().size(), skins->machineList[1].wheelsRotate.size());
    EXPECT_GT(level->follower->Percent(), 0.0);  // it drives
    EXPECT_TRUE(run.Picture("shop_pro_drives.png"));
  }
  Launch again;
  ASSERT_TRUE(again.Start(folder)) << again.error;
  EXPECT_EQ(again.Var("intMachine1Unlocked"), 1);
  EXPECT_EQ(again.Var("intMachine"), 1);
  EXPECT_EQ(again.Var("intCash"), cash - pro);
  ASSERT_TRUE(again.WaitFor("LinePaintController"));
  again.Step(2);
  auto* skins = again.Component<game::SkinController>("Machine");
  ASSERT_NE(skins, nullptr);
  EXPECT_TRUE(skins->machineList[1].obj->ActiveSelf());
  EXPECT_FALSE(skins->machineList[0].obj->ActiveSelf());
}

}  // namespace

namespace {

// The docs' pictures of the shop: each tab with a chosen, an unlocked and a locked item.
TEST_F(ShopEndToEnd, PicturesOfEachTab) {
  Launch run;
  bool gpu = run.Start(folder, [](Store& s) {
    SeedAtTheFirstLevel(s, 260);
    s.SetInt("intMachine1Unlocked", 1);
    s.SetInt("intSkin1Unlocked", 1);
    s.SetInt("intSkin", 1);
    s.SetInt("intWorld1Decor0", 1);
    s.SetInt("intWorld1Decor1", 1);
  });
  if (!gpu) GTEST_SKIP() << "no offscreen GL: " << run.error;
  ASSERT_TRUE(run.WaitFor("BtnShop"));
  run.TapOn("BtnShop");
  run.Seconds(1.5f);  // the turntable turns a little
  EXPECT_TRUE(run.Picture("shop_machines.png"));
  run.TapOn("TabSkins");
  run.TapOn("AreaSkins/Item3");  // a locked skin: its dimmed model, the price on the buy button
  run.Seconds(1);
  EXPECT_TRUE(run.Picture("shop_skins.png"));
  run.TapOn("TabDecor");
  run.TapOn("AreaDecor/Item0");
  run.Seconds(1);
  EXPECT_TRUE(run.Picture("shop_decor.png"));
}

}  // namespace
