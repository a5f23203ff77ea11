/*
 * Runs a shop visit as a small state machine that gives at most one tap per call. OnLevelLoad
 * moves Idle to Due, NextTap moves Due to Browsing when it taps the shop button, and Close returns
 * to Idle with a report. Each call reads the shop's state afresh, so a tap that had no effect is
 * simply chosen again, up to the step limit.
 */
#include "game/bot/shop_autoplay.h"

#include "engine/core/engine.h"
#include "engine/sdk/sdks.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/shop/customize_controller.h"

namespace game {
namespace {

using engine::Object;

constexpr int kMostSteps = 40;          // a visit that goes nowhere is given up
constexpr float kLongestVideo = 25;     // then the bot's other taps deal with the ad
const char* const kTabs[] = {"TabMachines", "TabSkins"};

Object* Find(const std::string& name) {
  for (engine::Scene* s : engine::Engine::Get().Scenes().LoadedScenes())
    if (Object* o = s->Find(name)) return o;
  return nullptr;
}

bool Shown(const std::string& name) {
  Object* o = Find(name);
  return o && o->ActiveInHierarchy();
}

bool Ready(Object* o) {
  auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
  return b && b->IsInteractable();
}

// A null or hidden object gives no point, so callers can pass the result of Find unchecked.
std::optional<engine::Vec2> Centre(Object* o) {
  if (!o || !o->ActiveInHierarchy()) return std::nullopt;
  engine::Rect2D r = engine::FrameOf(o).rect;
  return engine::Vec2{r.x + r.width / 2, r.y + r.height / 2};
}

CustomizeController* Shop() {
  Object* o = Find("CustomizeController");
  return o ? o->GetComponent<CustomizeController>() : nullptr;
}

}  // namespace

void ShopAutoplay::OnLevelLoad(int levelsPlayed) {
  // With everyLevels_ at 3 the visit falls due at counts 1, 4 and 7. A visit already due or under
  // way is left as it is.
  if (state_ == State::Idle && everyLevels_ > 0 && levelsPlayed % everyLevels_ == 1) state_ = State::Due;
}

// A due visit claims the pointer only while the shop button is showing; until then the caller
// keeps tapping as usual.
bool ShopAutoplay::Busy() const { return state_ == State::Browsing || (state_ == State::Due && Shown("BtnShop")); }

std::optional<engine::Vec2> ShopAutoplay::NextTap(float seconds) {
  if (engine::Sdks::Ads().IsShowingAd()) {  // the video pays when left alone
    adSeconds_ += seconds;
    // Going Idle here skips Close, so this visit leaves no report.
    if (adSeconds_ > kLongestVideo) state_ = State::Idle;
    return std::nullopt;
  }
  adSeconds_ = 0;
  if (state_ == State::Due) {
    if (!Shown("BtnShop")) return std::nullopt;
    state_ = State::Browsing;
    tab_ = steps_ = 0;
    report_.clear();
    videoItem_ = nullptr;
    if (CustomizeController* shop = Shop()) cashBefore_ = shop->intCurrentCoins->value;
    return Centre(Find("BtnShop"));
  }
  CustomizeController* shop = Shop();
  if (state_ != State::Browsing) return std::nullopt;
  // A shop gone, or closed for longer than a decor's reveal, ends the visit.
  if (!shop || ++steps_ > kMostSteps) {
    state_ = State::Idle;
    // Close is used only while the shop is open; otherwise the visit ends with no tap and no
    // report.
    return shop && shop->IsOpen() ? Close() : std::nullopt;
  }
  if (!shop->IsOpen()) return std::nullopt;
  return Browse(*shop);
}

std::optional<engine::Vec2> ShopAutoplay::Browse(CustomizeController& shop) {
  if (shop.currentTab != tab_) return Centre(Find(kTabs[tab_]));
  ItemContainer& tab = shop.itemContainerList[tab_];
  int cash = shop.intCurrentCoins->value;
  for (int i = 0; i < tab.Count(); ++i) {
    ItemSquare& item = tab.itemSquareList[i];
    // Cash is read on each call, so after a purchase the scan repeats with what is left. With 500
    // and prices of 200 and 400, the first is bought and the second, above the remaining 300, is
    // passed over.
    bool cashItem = !item.rv && item.price <= cash;
    bool videoItem = item.rv && !videoUsed_;
    if (!item.Locked() || (!cashItem && !videoItem)) continue;
    // The item has to be selected before the unlock buttons are considered, so selecting and
    // buying take separate calls.
    if (tab.auxSelected != i) return Centre(item.imgRect.Get() ? item.imgRect->object() : nullptr);
    if (cashItem && Ready(Find("BtnUnlock"))) {
      report_ += " bought " + item.name;
      return Centre(Find("BtnUnlock"));
    }
    if (videoItem && Ready(Find("BtnUnlockRv"))) {
      // Set at the tap and not cleared by later visits, so the run's one video is used up even if
      // it pays nothing.
      videoUsed_ = true;
      videoItem_ = &item;
      return Centre(Find("BtnUnlockRv"));
    }
    return std::nullopt;  // the buttons get ready within a second
  }
  if (tab_ + 1 < static_cast<int>(sizeof kTabs / sizeof kTabs[0])) {
    ++tab_;
    return Centre(Find(kTabs[tab_]));
  }
  return Close();
}

std::optional<engine::Vec2> ShopAutoplay::Close() {
  state_ = State::Idle;
  CustomizeController* shop = Shop();
  // Whether the item is still locked tells if the video paid.
  if (videoItem_) report_ += (videoItem_->Locked() ? " no video paid for " : " unlocked by video ") + videoItem_->name;
  // Without a shop the starting cash stands in, making the amount spent 0.
  int cash = shop ? shop->intCurrentCoins->value : cashBefore_;
  finished_ = "BOT SHOP:" + (report_.empty() ? std::string(" nothing to buy") : report_) + ", spent " +
              std::to_string(cashBefore_ - cash) + ", cash " + std::to_string(cash);
  return Centre(Find("BtnCloseShop"));
}

std::string ShopAutoplay::TakeReport() {
  std::string r = finished_;
  finished_.clear();
  return r;
}

}  // namespace game
