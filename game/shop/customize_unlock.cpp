// CustomizeController: unlocking by cash or video, the decor reveal, the plus-fifty video with
// its flying dollars and cash roll.
#include "engine/core/haptics.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "game/core/dollar_string.h"
#include "game/core/level_tool.h"
#include "game/core/game_sounds.h"
#include "game/hud/main_controller.h"
#include "game/shop/customize_controller.h"
#include "game/core/vibrations.h"

namespace game {

using engine::Payload;

namespace {

const char* const kItemPlacement = "Shop_Item";
const char* const kMoneyPlacement = "Shop_Money";

// A channel that was not set is skipped, so the request is dropped without an error.
void RaiseText(engine::EventObject* channel, const std::string& text) {
  if (channel) channel->Raise(Payload{text});
}

}  // namespace

void CustomizeController::Unlock(int fromRv) { UnlockItem(currentTab, previewSelection, fromRv != 0); }

// Cash purchases and video rewards both end here. All refusals come before the first change, so a
// refused call leaves the unlock data and the cash as they were.
void CustomizeController::UnlockItem(int tabIndex, int index, bool fromRv) {
  if (tabIndex < 0 || tabIndex >= static_cast<int>(itemContainerList.size()) ||
      !itemContainerList[tabIndex].Has(index)) {
    engine::Log::Warning("Shop: no item " + std::to_string(index) + " in tab " + std::to_string(tabIndex) + " to unlock");
    return;
  }
  ItemContainer& tab = itemContainerList[tabIndex];
  ItemSquare& item = tab.itemSquareList[index];
  // Also covers an item bought with cash while its video was still pending: the late reward
  // changes nothing.
  if (!item.Locked()) {
    engine::Log::Info("Shop: " + item.name + " is already unlocked; nothing charged");
    return;
  }
  // Tests the item's own price rather than the cost field, so the charge further down cannot take
  // the cash below zero.
  if (!fromRv && intCurrentCoins->value < item.price) {
    engine::Log::Info("Shop: " + item.name + " costs " + DollarString::Get(item.price) + ", cash is " +
                      DollarString::Get(intCurrentCoins->value) + "; not bought");
    CheckCoins();
    SayNotEnoughCash();
    return;
  }
  if (tabIndex != currentTab) ChangeTab(tabIndex);  // a video that paid after the player moved on
  item.intVarUnlockData->value = 1;
  item.intVarUnlockData->Save();
  engine::Haptics::Vibrate(vibrations::kPurchase);
  ShowUnlocked(item);
  if (!fromRv) {
    intCurrentCoins->value -= item.price;
    intCurrentCoins->Save();
    ShowCoins(intCurrentCoins->value);
  }
  previewSelection = index;
  // Decor is revealed in the level itself: the panel and spray tools hide at once, the poof and
  // sound come after 1 second, and Reopen brings both back after 3. Other items stay in the panel
  // and play the sound immediately.
  if (tab.decor) {
    if (OnDecorUnlock) OnDecorUnlock->Raise(Payload{index});
    SetShown(blockArea, true);
    SetShown(customizePanel, false);
    sprayTools = LevelTool::Shown();  // the level's, loaded after the shop was built
    SetShown(sprayTools, false);
    Invoke(&CustomizeController::ShowPoof, 1.0f);
    Invoke(&CustomizeController::Reopen, 3.0f);
  } else {
    Restart(unlockSoundFx);
  }
  SelectItem(index);
  CheckCoins();
}

// Stays silent when the tab or item does not exist, the item is already unlocked, or the cash
// covers the cost.
void CustomizeController::RefusePurchase() {
  ItemContainer* tab = CurrentTab();
  if (!tab || !tab->Has(previewSelection) || !tab->itemSquareList[previewSelection].Locked()) return;
  if (intCurrentCoins->value < cost) SayNotEnoughCash();
}

void CustomizeController::SayNotEnoughCash() {
  SetShown(notEnoughCash, true);
  // Drops the hide still waiting from an earlier press. With presses at 0 and 1.0 seconds the
  // message goes at 2.5, not at 1.5.
  CancelInvoke(&CustomizeController::HideNotEnoughCash);
  Invoke(&CustomizeController::HideNotEnoughCash, kNotEnoughCashSeconds);
  // Two flashes running together would overwrite each other's colour, so the old one stops first;
  // 0 means none is running.
  if (priceFlash_) StopRoutine(priceFlash_);
  priceFlash_ = StartRoutine(FlashPrice());
}

void CustomizeController::HideNotEnoughCash() { SetShown(notEnoughCash, false); }

// Three blinks of 0.3 seconds, 0.9 in all, ending on the normal colour. The label is looked up
// again after each wait because it may have gone meanwhile.
engine::Routine CustomizeController::FlashPrice() {
  for (int i = 0; i < 3; ++i) {
    if (engine::Text* t = txtCost.Get()) t->color = priceFlashColor;
    co_await engine::WaitSeconds(0.15f);
    if (engine::Text* t = txtCost.Get()) t->color = priceColor;
    co_await engine::WaitSeconds(0.15f);
  }
  priceFlash_ = 0;
}

void CustomizeController::ShowUnlocked(ItemSquare& item) {
  if (engine::Image* frame = item.imgRect.Get()) {
    frame->sprite = spriteSlot;
    if (engine::Object* child = frame->object()->ChildCount() > 0 ? frame->object()->GetChild(0) : nullptr)
      if (auto* tint = child->GetComponent<engine::Image>()) tint->color = engine::Color(1, 1, 1, 1);
  }
  if (engine::Image* icon = item.imgSprite.Get()) icon->sprite = item.spriteUnlocked;
  SetShown(item.poof, true);
  SetShown(item.rvObj, false);
  SetShown(item.priceTag, false);
}

void CustomizeController::ShowPoof() {
  Restart(unlockSoundFx);
  Restart(starPoof);
}

void CustomizeController::Reopen() {
  SetShown(blockArea, false);
  SetShown(customizePanel, true);
  SetShown(sprayTools, true);
  HideItemPoofs();
}

void CustomizeController::HideItemPoofs() {
  for (ItemContainer& tab : itemContainerList)
    for (ItemSquare& item : tab.itemSquareList) SetShown(item.poof, false);
}

// The item is noted before the request is raised, so a reward that arrives during the raise
// already finds it. A newer request replaces the noted item.
void CustomizeController::RVUnlock() {
  ItemContainer* tab = CurrentTab();
  if (!tab || !tab->Has(previewSelection) || !tab->itemSquareList[previewSelection].Locked()) return;
  rvTab_ = currentTab;
  rvItem_ = previewSelection;
  RaiseText(OnRVRequest, kItemPlacement);
}

void CustomizeController::GetPlusFifty() { RaiseText(OnRVRequest, kMoneyPlacement); }

// A missing or empty payload gives an empty placement, which matches neither branch.
void CustomizeController::OnRVReward(const Payload* o) {
  std::string placement = o && !o->empty() ? engine::PayloadText(o, 0) : std::string();
  if (placement == kItemPlacement) {
    if (rvTab_ < 0) {
      engine::Log::Warning("Shop: a Shop_Item reward with no item asked for; nothing unlocked");
      return;
    }
    // Copied and cleared before unlocking, so one request unlocks at most one item and
    // VideoPending is already false while UnlockItem runs.
    int tab = rvTab_, item = rvItem_;
    rvTab_ = rvItem_ = -1;
    UnlockItem(tab, item, true);
  } else if (placement == kMoneyPlacement) {
    StartRoutine(FlyingDollars());
  }
}

// Only the show: dollars start 0.25 seconds apart, and no cash is added here. RollDollars does the
// paying.
engine::Routine CustomizeController::FlyingDollars() {
  for (auto& dollar : flyingDollarsList) {
    Restart(dollar);
    co_await engine::WaitSeconds(0.25f);
  }
  co_await engine::WaitSeconds(4.0f);
}

void CustomizeController::StartRollDollars() { StartRoutine(RollDollars(videoCash, 0.02f)); }

// Counts up on the label only; the variable changes once, after the roll. The saturating target
// keeps the count from overflowing near the largest int.
engine::Routine CustomizeController::RollDollars(int toADD, float delay) {
  int v = intCash->value;
  const int target = engine::SaturatingAdd(v, toADD);
  ShowCoins(v);
  while (v < target) {
    v += 1;
    ShowCoins(v);
    PlaySound(GameSound::CoinTick);
    co_await engine::WaitSeconds(delay);
  }
  co_await engine::WaitSeconds(0.5f);
  // Adds to the value as it is now, not to the one read at the start, so changes made during the
  // roll survive: 120 rolls to 170 on the label, but if 100 went meanwhile, 20 + 50 = 70 is
  // stored.
  intCash->value = engine::SaturatingAdd(intCash->value, toADD);
  intCash->Save();
  ShowCoins(intCash->value);
  CheckCoins();
}

}  // namespace game
