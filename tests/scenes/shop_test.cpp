// The customize shop in the real game: the first line level of world 1 waits for its tap, the
// player opens the shop with the shop button and works it through the pointer; rewarded videos
// are the local ads' (a video left alone pays after a few seconds) through the services manager.
#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <memory>

#include "engine/ui/button.h"
#include "game/hud/main_controller.h"
#include "game/shop/customize_controller.h"
#include "tests/scenes/game_run.h"

namespace {

using namespace engine;
using game::CustomizeController;
using testing_support::GameRun;

enum Tab { kMachines, kSkins, kDecor };

class ShopTest : public ::testing::Test {
 protected:
  std::unique_ptr<GameRun> run;
  testing_support::ChannelRecorder heard;

  ShopTest() { NewRun(); }
  // A fresh game (memory store) at the first level, the job accepted and the van arrived.
  void NewRun() {
    run.reset();
    heard.Clear();
    run = std::make_unique<GameRun>();
    run->Int("intJobAccepted") = 1;
    run->Int("intVanArrived") = 1;
    Object* probe = run->f.engine.Scenes().Survivors().CreateObject("ShopProbe");
    heard.Listen(probe, run->game.Assets(), {"OnSelectMachine", "OnSelectSkin", "OnDecorUnlock", "OnRvReward"});
  }
  int& Int(const std::string& id) { return run->Int(id); }
  int Stored(const std::string& key) { return run->f.store.GetInt(key); }
  // Launches with this cash (also saved) and opens the shop at a tab.
  CustomizeController* Open(int cash, Tab tab = kMachines) {
    Int("intCash") = cash;
    run->f.store.SetInt("intCash", cash);
    run->Launch();
    EXPECT_TRUE(run->WaitFor([&] { return run->Shown("BtnShop") && run->StartPromptShown(); }, 30));
    run->Tap("BtnShop");
    static const char* const kTabs[] = {"TabMachines", "TabSkins", "TabDecor"};
    run->Tap(kTabs[tab]);
    return Shop();
  }
  CustomizeController* Shop() {
    Object* o = run->Find("CustomizeController");
    return o ? o->GetComponent<CustomizeController>() : nullptr;
  }
  // Item i of the tab on show.
  void TapItem(int i) {
    Object* area = nullptr;
    for (const char* name : {"AreaMachines", "AreaSkins", "AreaDecor"})
      if (run->Shown(name)) area = run->Find(name);
    ASSERT_NE(area, nullptr);
    Object* item = area->FindChild("Item" + std::to_string(i));
    ASSERT_TRUE(item && item->ActiveInHierarchy());
    Rect2D r = FrameOf(item).rect;
    run->TapAt({r.x + r.width / 2, r.y + r.height / 2});
  }
  const game::ItemSquare& Item(Tab tab, int i) { return Shop()->itemContainerList[tab].itemSquareList[i]; }
  bool Interactable(const std::string& button) {
    Object* o = run->Find(button);
    auto* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->IsInteractable();
  }
  std::string Text(const std::string& name) {
    Object* o = run->Find(name);
    if (o && !o->GetComponent<engine::Text>()) o = o->FindChild("Label");
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
  }
  // Taps a video button and waits out the video (the local ads pay one left alone).
  bool WatchVideoFrom(const std::string& button, const std::function<void()>& meanwhile = {}) {
    int before = heard.Count("OnRvReward");
    run->Tap(button);
    if (!run->WaitFor([&] { return run->sdks.Ads().IsShowingAd(); }, 5)) return false;
    if (meanwhile) meanwhile();
    return run->WaitFor([&] { return heard.Count("OnRvReward") > before && !run->sdks.Ads().IsShowingAd(); }, 15);
  }
};

TEST_F(ShopTest, SavedChoiceOpensHighlightedAndChoosingItAgainRaisesAndSavesNothing) {
  Int("intSkin3Unlocked") = 1;
  Int("intSkin") = 3;
  CustomizeController* c = Open(0, kSkins);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Item(kSkins, 3).imgRect->sprite, c->spriteHighlight);
  EXPECT_TRUE(c->itemContainerList[kSkins].model3DList[3]->ActiveSelf());
  EXPECT_EQ(Text("ItemName"), "Sky");
  run->f.store.SetInt("intSkin", 99);  // a save now would write 3 over it
  TapItem(3);
  EXPECT_EQ(heard.Count("OnSelectSkin"), 0);
  EXPECT_EQ(Stored("intSkin"), 99);
}

// The buy button and the purchase, through the pointer. The cash can also fall after the button
// was made interactable (a purchase must still check it), and a second Unlock never charges again.
// A purchase the cash cannot pay says why: the price flashes and "not enough cash" shows a moment.
TEST_F(ShopTest, BuyingNeedsTheCashChargesTheItemsPriceOnceSavesUnlocksAndChooses) {
  const struct {
    const char* name;
    int cash, item;
    int cashAtTap;  // the cash when the buy button is tapped (-1: unchanged)
    bool interactable, bought;
    int cashAfter;
    bool saysWhy;
  } cases[] = {
      {"too little cash", 100, 1, -1, false, false, 100, true},
      {"exactly the price", 150, 1, -1, true, true, 0, false},
      {"plenty, the dearer machine", 1000, 2, -1, true, true, 600, false},
      {"the cash fell after the button lit up", 200, 1, 100, true, false, 100, true},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.name);
    NewRun();
    CustomizeController* c = Open(k.cash);
    ASSERT_NE(c, nullptr);
    TapItem(k.item);
    const game::ItemSquare& item = Item(kMachines, k.item);
    EXPECT_TRUE(run->Shown("BtnUnlock"));
    EXPECT_FALSE(run->Shown("BtnUnlockRv"));
    EXPECT_EQ(Text("BtnUnlock"), k.item == 1 ? "$150" : "$400");
    EXPECT_EQ(item.imgRect->sprite, c->lockedSelection);
    EXPECT_TRUE(c->itemContainerList[kMachines].model3DListPreview[k.item]->ActiveSelf());
    EXPECT_EQ(Interactable("BtnUnlock"), k.interactable);
    if (k.cashAtTap >= 0) Int("intCash") = k.cashAtTap;
    run->Tap("BtnUnlock");
    EXPECT_EQ(Int("intMachine" + std::to_string(k.item) + "Unlocked"), k.bought ? 1 : 0);
    EXPECT_EQ(Stored("intMachine" + std::to_string(k.item) + "Unlocked"), k.bought ? 1 : 0);
    EXPECT_EQ(Int("intCash"), k.cashAfter);
    EXPECT_EQ(Int("intMachine"), k.bought ? k.item : 0);
    EXPECT_EQ(heard.Count("OnSelectMachine"), k.bought ? 1 : 0);
    EXPECT_EQ(run->Shown("NotEnoughCash"), k.saysWhy);
    EXPECT_EQ(c->txtCost->color == c->priceFlashColor, k.saysWhy) << "the price flashes";
    if (k.saysWhy) {
      run->Seconds(2);
      EXPECT_FALSE(run->Shown("NotEnoughCash")) << "said for a moment";
      EXPECT_EQ(c->txtCost->color, c->priceColor);
    }
    if (!k.bought) continue;
    EXPECT_EQ(Stored("intCash"), k.cashAfter);
    EXPECT_EQ(Stored("intMachine"), k.item);
    EXPECT_EQ(heard.LastPayload("OnSelectMachine"), Payload{k.item});
    EXPECT_EQ(item.imgRect->sprite, c->spriteHighlight);
    EXPECT_EQ(Text("Dollars"), k.cashAfter == 0 ? "$0" : "$600");
    EXPECT_FALSE(run->Shown("BtnUnlock"));
    c->Unlock(0);  // the buy button's call once more
    EXPECT_EQ(Int("intCash"), k.cashAfter);
  }
}

// Video items (rv, and progress ones, which become rv) show the video button, not the price, and
// unlock for nothing; the video's item is unlocked even when the player looked elsewhere meanwhile.
TEST_F(ShopTest, AVideoUnlocksTheItemItWasAskedForAndChargesNothing) {
  const struct {
    const char* name;
    int item;
    bool lookElsewhere;
  } cases[] = {{"rv item", 4, false}, {"progress item", 2, false}, {"rv item, other tab meanwhile", 4, true}};
  for (auto& k : cases) {
    SCOPED_TRACE(k.name);
    NewRun();
    CustomizeController* c = Open(500, kSkins);
    ASSERT_NE(c, nullptr);
    run->Seconds(1.1f);  // the video buttons are made ready every second
    TapItem(k.item);
    EXPECT_TRUE(run->Shown("BtnUnlockRv"));
    EXPECT_FALSE(run->Shown("BtnUnlock"));
    EXPECT_TRUE(Interactable("BtnUnlockRv"));
    ASSERT_TRUE(WatchVideoFrom("BtnUnlockRv", [&] {
      if (!k.lookElsewhere) return;
      c->ChangeTab(kMachines);
      c->SelectItem(2);  // a locked machine becomes the preview
    }));
    EXPECT_EQ(heard.LastPayload("OnRvReward"), Payload{std::string("Shop_Item")});
    std::string flag = "intSkin" + std::to_string(k.item) + "Unlocked";
    EXPECT_EQ(Int(flag), 1);
    EXPECT_EQ(Stored(flag), 1);
    EXPECT_EQ(Int("intMachine2Unlocked"), 0);
    EXPECT_EQ(Int("intCash"), 500);
    EXPECT_EQ(Int("intSkin"), k.item);
    EXPECT_EQ(heard.LastPayload("OnSelectSkin"), Payload{k.item});
    EXPECT_EQ(c->currentTab, kSkins);
  }
}

// The plus-fifty video pays only through the cash roll, saved at its end; the sum saturates.
TEST_F(ShopTest, PlusFiftyPaysThroughTheRollAndSavesAtItsEnd) {
  const std::pair<int, int> cases[] = {{120, 170}, {INT_MAX - 20, INT_MAX}};
  for (auto& [cash, after] : cases) {
    SCOPED_TRACE(cash);
    NewRun();
    ASSERT_NE(Open(cash), nullptr);
    run->Seconds(1.1f);
    EXPECT_TRUE(Interactable("BtnPlusFifty"));
    ASSERT_TRUE(WatchVideoFrom("BtnPlusFifty"));
    EXPECT_EQ(heard.LastPayload("OnRvReward"), Payload{std::string("Shop_Money")});
    EXPECT_EQ(Int("intCash"), cash);  // the dollars are still in the air
    EXPECT_EQ(Stored("intCash"), cash);
    EXPECT_TRUE(run->Shown("ShopDollar0"));
    ASSERT_TRUE(run->WaitFor([&] { return Int("intCash") != cash; }, 10));
    EXPECT_EQ(Int("intCash"), after);
    EXPECT_EQ(Stored("intCash"), after);
  }
}

TEST_F(ShopTest, OtherRewardsChangeNothingInTheShop) {
  CustomizeController* c = Open(300);
  ASSERT_NE(c, nullptr);
  TapItem(1);
  for (const char* placement : {"Shop_Item", "shop_money", "Shop_Money ", ""}) {
    SCOPED_TRACE(placement);
    run->game.Assets().Find<EventObject>("OnRvReward")->Raise(Payload{std::string(placement)});
    run->Seconds(3);
    EXPECT_EQ(Int("intCash"), 300);
    EXPECT_EQ(Int("intMachine1Unlocked"), 0);  // no video was asked for this item
  }
  EXPECT_FALSE(run->Shown("ShopDollar0"));
  EXPECT_FALSE(c->VideoPending());
}

// A decor unlock shows the item in the world for a while with taps blocked, then the shop
// comes back; no tab's choice changes. In a spray level the can and its aim marker leave the view
// for the reveal and come back with the shop.
TEST_F(ShopTest, DecorUnlockRevealsTheItemInTheWorldAndChoosesNothing) {
  const struct {
    const char* name;
    int kind;  // the first level of this kind in world 1's normal order
    bool spray;
  } cases[] = {{"line level", 0, false}, {"sign level", 1, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    NewRun();
    const std::vector<int>& order = run->game.Assets().Find<IntListObject>("intListWorld1Scenes")->list;
    Int("intLevel") = static_cast<int>(std::find(order.begin(), order.end(), k.kind) - order.begin());
    Int("intVariablesLoaded") = 1;  // keep the normal order
    Int("intColoringActive") = 0;
    CustomizeController* c = Open(200, kDecor);
    ASSERT_NE(c, nullptr);
    if (k.spray) {
      ASSERT_TRUE(run->WaitFor([&] { return run->Find("SprayTool") != nullptr; }, 5));
    }
    Object* can = run->Find("SprayTool");
    ASSERT_EQ(can != nullptr, k.spray);
    TapItem(0);
    run->Tap("BtnUnlock");
    EXPECT_EQ(c->sprayTools.Get(), can);
    EXPECT_EQ(heard.LastPayload("OnDecorUnlock"), Payload{0});
    EXPECT_EQ(Int("intWorld1Decor0"), 1);
    EXPECT_EQ(Int("intCash"), 120);
    EXPECT_TRUE(run->Shown("ShopBlockArea"));
    EXPECT_FALSE(run->Shown("CustomizePanel"));
    if (can) {
      EXPECT_FALSE(can->ActiveSelf()) << "the can and the aim marker stay over the reveal";
    }
    run->Seconds(1.5f);
    Object* world = run->Find("Decor");
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->GetChild(0)->ActiveSelf());
    run->Seconds(1.6f);
    EXPECT_FALSE(run->Shown("ShopBlockArea"));
    EXPECT_TRUE(run->Shown("CustomizePanel"));
    if (can) {
      EXPECT_TRUE(can->ActiveSelf());
    }
    EXPECT_EQ(Int("intMachine"), 0);
    EXPECT_EQ(Int("intSkin"), 0);
    EXPECT_EQ(heard.Count("OnSelectMachine") + heard.Count("OnSelectSkin"), 0);
  }
}

// The skin-progress rewards and the shop hold one unlock flag per item.
TEST_F(ShopTest, RewardsAndShopShareTheUnlockFlags) {
  CustomizeController* c = Open(0);
  ASSERT_NE(c, nullptr);
  Object* hud = run->Find("MainController");
  auto* main = hud ? hud->GetComponent<game::MainController>() : nullptr;
  ASSERT_NE(main, nullptr);
  int checked = 0;
  for (const game::SkinSprite& reward : main->skinSpritesList) {
    const game::SkinSprite& r = reward.In(Int("intWorld"));
    const game::ItemContainer& tab = c->itemContainerList[r.decor ? kDecor : kSkins];
    ASSERT_TRUE(tab.Has(r.shopIndex));
    EXPECT_EQ(tab.itemSquareList[r.shopIndex].intVarUnlockData, r.intVar) << r.shopIndex;
    if (!r.decor) {
      EXPECT_EQ(tab.intSelected, r.intCurrent);
    }
    ++checked;
  }
  EXPECT_EQ(checked, 8);
}

TEST_F(ShopTest, ASavedChoiceThatIsNoUnlockedItemFallsBackToTheDefault) {
  LogCapture log;
  Int("intMachine") = 2;  // never bought
  ASSERT_NE(Open(0), nullptr);
  EXPECT_EQ(Int("intMachine"), 0);
  EXPECT_EQ(Stored("intMachine"), 0);
  EXPECT_TRUE(log.Contains("Shop: saved choice 2 of 'intMachine' is not an unlocked item; back to item 0"));
}

}  // namespace
