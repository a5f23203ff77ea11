// The customize shop: tabs of items (line machines, painter skins, the world's decor) bought with
// cash or unlocked by a rewarded video, and the choice of each tab announced on its OnSelect
// channel so the level scenes show it. A plus-fifty button pays 50 cash for a video.
//
// A press on the greyed buy button of an item the cash cannot pay says so (the price flashes, "not
// enough cash" shows for a moment) instead of doing nothing. Two guards beyond the plain behaviour: a purchase needs the cash for the item's own price (cash
// never goes below zero, an unlocked item is never charged again), and a video unlock unlocks the
// item the video was asked for, even when the player has looked at other items or tabs since.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "game/shop/item_square.h"

namespace game {

class CustomizeController : public engine::Component {
 public:
  using Obj = engine::Ref<engine::Object>;
  using Btn = engine::Ref<engine::Button>;
  using Label = engine::Ref<engine::Text>;
  using Int = engine::IntVariableObject*;
  using Channel = engine::EventObject*;

  Obj customizePanel;
  std::vector<Obj> activeScreenObjectsToHide;
  std::vector<Obj> objsToHide;
  const engine::Sprite* spriteHighlight = nullptr;
  const engine::Sprite* spriteSlot = nullptr;
  const engine::Sprite* spriteLocked = nullptr;
  const engine::Sprite* lockedSelection = nullptr;
  engine::Color darkTabColor = engine::Color::Hex(0x8a93a8), brightTabColor = engine::Color::White();
  Btn btnUnlock, btnRV, btnUnlockRv;
  Int intCurrentCoins = nullptr;
  Label txtCost, txtUnlockAt, txtCoins, txtItemName;
  int currentTab = 0;
  std::vector<ItemContainer> itemContainerList;
  Obj notification;
  Obj unlockSoundFx;
  int cost = 0;
  int previewSelection = 0;
  Channel OnRVRequest = nullptr;
  engine::Ref<engine::Animator> plu50Anim;
  Channel OnDecorUnlock = nullptr;
  Channel OnCrossPromoSetActive = nullptr;
  Obj decorTab, blockArea, sprayTools, starPoof;
  Int intDecorActive = nullptr;
  std::vector<Obj> flyingDollarsList;
  Int intCash = nullptr;
  int videoCash = 50;  // what the plus-fifty video pays
  // Said for a moment when the buy button is pressed while the item costs more than the cash.
  Obj notEnoughCash;
  engine::Color priceColor = engine::Color::White(), priceFlashColor = engine::Color::Hex(0xff4d4d);
  static constexpr float kNotEnoughCashSeconds = 1.5f;

  void OnCreate() override;
  void OnStart() override;

  void OpenShop();
  void CloseShop();
  void OpenCustomizeScreen();
  void CloseCustomizeScreen();
  void ChangeTab(int index);
  void SelectItem(int index);
  void Unlock(int fromRv);
  void RVUnlock();
  void GetPlusFifty();
  void OnRVReward(const engine::Payload* o);
  void StartRollDollars();
  void CheckRVState();
  void CheckCoins();
  void RefusePurchase();  // the greyed buy button was pressed: the price flashes and says why

  // For the scene's effects, the bot and the tests.
  bool IsOpen() const;
  ItemContainer* CurrentTab();
  bool VideoPending() const { return rvTab_ >= 0; }

 private:
  void RestoreChoice(ItemContainer& tab);
  void SetFrames(ItemContainer& tab, int selected);
  void ShowModel(ItemContainer& tab, int index, bool preview);
  void UnlockItem(int tab, int index, bool fromRv);
  void ShowUnlocked(ItemSquare& item);
  void ShowPoof();
  void Reopen();
  void HideItemPoofs();
  engine::Routine FlyingDollars();
  engine::Routine RollDollars(int toADD, float delay);
  void ShowCoins(int value);
  void SayNotEnoughCash();
  void HideNotEnoughCash();
  engine::Routine FlashPrice();

  int rvTab_ = -1, rvItem_ = -1;  // the item the pending "Shop_Item" video unlocks
  int priceFlash_ = 0;             // the running FlashPrice
};

}  // namespace game
