/*
 * Steps a shop visit as a small state machine, giving at most one tap per call. OnLevelLoad makes
 * a visit due, NextTap opens the shop and then hands over to Browse, and Browse rereads the page
 * from the screen on each call, so picking an item, buying it and changing tab each take a call of
 * their own. Close returns the state to Idle and leaves a summary, which TakeReport hands out
 * once.
 */
#include "game/bot/shop_autoplay.h"

#include <cctype>
#include <vector>

#include "engine/sdk/sdks.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/bot/on_screen.h"

namespace game {
namespace {

using engine::Object;

constexpr int kMostSteps = 40;          // a visit that goes nowhere is given up
constexpr float kLongestVideo = 25;     // then the bot's other taps deal with the ad
const char* const kTabs[] = {"Machines", "Skins"};  // each a tab button "Tab…" over its page "Area…"

using on_screen::Centre;
using on_screen::Find;
using on_screen::Shown;

bool Ready(Object* o) {
  auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
  return b && b->IsInteractable();
}

std::string TextOf(Object* o) {
  auto* t = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
  return t ? t->text : std::string();
}

// One item square as the screen shows it.
struct SeenItem {
  Object* square = nullptr;
  bool locked = false, picked = false;  // from its frame: grey or bright, rimmed when picked
  bool video = false;                   // a video badge: unlocked by a video
  int price = 0;                        // a cash item's price badge
};

bool Locked(const Object* square) {
  auto* frame = square ? square->GetComponent<engine::Image>() : nullptr;
  // A prefix test: "shop_locked_selection", the frame of a locked item that is picked, must count
  // as locked too.
  return frame && frame->sprite && frame->sprite->name.rfind("shop_locked", 0) == 0;
}

SeenItem See(Object* square) {
  SeenItem item;
  item.square = square;
  auto* frame = square->GetComponent<engine::Image>();
  std::string look = frame && frame->sprite ? frame->sprite->name : "";
  item.locked = Locked(square);
  item.picked = look == "shop_highlight" || look == "shop_locked_selection";
  item.video = square->FindChild("Video") != nullptr;
  // Only the digits count, so a badge reading "1,250" gives 1250. Without a Price child the text
  // is empty and the price stays 0.
  for (char ch : TextOf(square->FindChild("Price")))
    if (std::isdigit(static_cast<unsigned char>(ch))) item.price = item.price * 10 + (ch - '0');
  return item;
}

std::vector<SeenItem> ItemsOf(Object* page) {
  std::vector<SeenItem> items;
  if (!page) return items;
  // The first missing number ends the list, so the squares must be numbered from Item0 without
  // gaps.
  for (int i = 0; Object* square = page->FindChild("Item" + std::to_string(i)); ++i) items.push_back(See(square));
  return items;
}

}  // namespace

void ShopAutoplay::OnLevelLoad(int levelsPlayed) {
  // The test for > 0 comes first, as a remainder by zero is undefined. With the default of 3,
  // visits fall due at 1, 4 and 7 levels played.
  if (state_ == State::Idle && everyLevels_ > 0 && levelsPlayed % everyLevels_ == 1) state_ = State::Due;
}

// A due visit claims the pointer only once BtnShop is shown; until then it stays due and the bot's
// other taps go on.
bool ShopAutoplay::Busy() const { return state_ == State::Browsing || (state_ == State::Due && Shown("BtnShop")); }

std::optional<engine::Vec2> ShopAutoplay::NextTap(float seconds, int cash) {
  // Checked before the step count, so waiting for a video uses up none of the visit's steps.
  if (engine::Sdks::Ads().IsShowingAd()) {  // the video pays when left alone
    adSeconds_ += seconds;
    if (adSeconds_ > kLongestVideo) state_ = State::Idle;
    return std::nullopt;
  }
  adSeconds_ = 0;
  if (state_ == State::Due) {
    if (!Shown("BtnShop")) return std::nullopt;
    state_ = State::Browsing;
    tab_ = steps_ = 0;
    report_.clear();
    // videoUsed_ is not reset with the rest: it holds the bot to one video for the whole run, not
    // per visit.
    videoItem_ = nullptr;
    cashBefore_ = cash;
    return Centre(Find("BtnShop"));
  }
  if (state_ != State::Browsing) return std::nullopt;
  // A shop gone, or closed for longer than a decor's reveal, ends the visit.
  Object* panel = Find("CustomizePanel");
  // Calls made while the panel is hidden count too. The 41st step gives up, about 12 seconds at a
  // 0.3 second pause.
  if (!panel || ++steps_ > kMostSteps) {
    state_ = State::Idle;
    return panel && panel->ActiveInHierarchy() ? Close(cash) : std::nullopt;
  }
  if (!panel->ActiveInHierarchy()) return std::nullopt;
  return Browse(cash);
}

std::optional<engine::Vec2> ShopAutoplay::Browse(int cash) {
  std::string tab = kTabs[tab_];
  Object* page = Find("Area" + tab);
  if (!page || !page->ActiveInHierarchy()) return Centre(Find("Tab" + tab));
  for (const SeenItem& item : ItemsOf(page)) {
    bool cashItem = !item.video && item.price <= cash;
    bool videoItem = item.video && !videoUsed_;
    if (!item.locked || (!cashItem && !videoItem)) continue;
    // This tap only picks the square; a later call sees the picked frame and goes on to the buy
    // button.
    if (!item.picked) return Centre(item.square);
    std::string name = TextOf(Find("ItemName"));
    if (cashItem && Ready(Find("BtnUnlock"))) {
      report_ += " bought " + name;
      return Centre(Find("BtnUnlock"));
    }
    if (videoItem && Ready(Find("BtnUnlockRv"))) {
      videoUsed_ = true;
      videoItem_ = item.square;
      videoItemName_ = name;
      return Centre(Find("BtnUnlockRv"));
    }
    return std::nullopt;  // the buttons get ready within a second
  }
  if (tab_ + 1 < static_cast<int>(sizeof kTabs / sizeof kTabs[0])) {
    ++tab_;
    return Centre(Find("Tab" + std::string(kTabs[tab_])));
  }
  return Close(cash);
}

std::optional<engine::Vec2> ShopAutoplay::Close(int cash) {
  state_ = State::Idle;
  // Judged by the square's frame at closing time: still locked means the video unlocked nothing.
  if (videoItem_)
    report_ += (Locked(videoItem_.Get()) ? " no video paid for " : " unlocked by video ") + videoItemName_;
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
