// MainController: the earnings of a won level and the world-complete bonus. Stars and a counted
// "+amount" come first, then the video offer (or a no-video tap), then flying dollars whose
// arrival rolls the cash counter up one dollar per step and saves the cash once, at the end.
#include "engine/core/haptics.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "engine/sdk/sdks.h"
#include "game/core/dollar_string.h"
#include "game/core/game_sounds.h"
#include "game/hud/main_controller.h"

#include <algorithm>
#include "game/core/vibrations.h"

namespace game {

using engine::WaitSeconds;

void MainController::EnableTapToContinue() {
  hasVideo = engine::Sdks::Ads().IsRewardedVideoAvailable();
  SetShown(cashObj, true);
  // Stars are 1 to 3; a level that wrote none must not show or pay 0.
  intStars->value = std::clamp(intStars->value, 1, 3);
  if (intFeedbackActive->value == 1) {
    StartRoutine(ShowStars());
    StartRoutine(RollEarn());
  } else {
    SetShown(earnObj, true);
    intStars->value = 1;
    Invoke(&MainController::ShowBtnVideoOrBtnNovideo, 0.6f);
  }
  if ((intLevelUI->value == 2 || intLevelUI->value == 19) && OnRequestReviewbox) OnRequestReviewbox->Raise();
}

engine::Routine MainController::ShowStars() {
  SetShown(starObj, true);
  for (int i = 0; i < intStars->value && i < static_cast<int>(starList.size()); ++i) {
    SetShown(starList[i], true);
    PlaySound(GameSound::Star, i);
    engine::Haptics::Vibrate(vibrations::kStar);
    co_await WaitSeconds(0.2f);
  }
}

engine::Routine MainController::RollEarn() {
  co_await WaitSeconds(1.0f);
  SetShown(earnObj, true);
  SetLabel(txtEarn, "+0");
  const int total = intStars->value * 10;
  for (int i = 1; i <= total; ++i) {
    SetLabel(txtEarn, "+" + std::to_string(i));
    co_await WaitSeconds(0.01f);
  }
  ShowBtnVideoOrBtnNovideo();
}

void MainController::ShowBtnVideoOrBtnNovideo() {
  if (hasVideo) {
    SetShown(btnDouble, true);
    Invoke(&MainController::ShowNoThanks, 2.0f);
    return;
  }
  SetShown(btnNoVideo, true);
  SetShown(tapToContinue, true);
  dollarsSection = true;
}

void MainController::ShowNoThanks() { SetShown(btnNothanks, true); }

void MainController::RequestDouble() {
  CancelInvoke(&MainController::ShowNoThanks);
  if (OnRvRequest) OnRvRequest->Raise(engine::Payload{std::string("End_Level_Winnings")});
  StartRoutine(FallbackAfterVideo(btnDouble, btnNothanks));
}

// A video that never pays (no fill, closed early, failed) must not strand the player on an offer
// whose way on was hidden: once no ad is on screen, the way on comes back while the offer stands.
engine::Routine MainController::FallbackAfterVideo(Obj offer, Obj fallback) {
  co_await engine::NextFrame();
  auto noAd = [] { return !engine::Sdks::Ads().IsShowingAd(); };
  co_await engine::WaitUntil(noAd);
  co_await WaitSeconds(3.0f);
  if (engine::Object* o = offer.Get(); o && o->ActiveInHierarchy()) SetShown(fallback, true);
}

void MainController::ShowFlyingDollarsDefault() { SetShown(flyingDollars, true); }

void MainController::OnRvReward(const engine::Payload* o) {
  const std::string placement = engine::PayloadText(o, 0);
  if (placement == "End_Level_Winnings") {
    const int amount = intStars->value * intMultiplier->value * 10;
    SetLabel(txtEarn, "+" + std::to_string(amount));
    SetShown(btnDouble, false);
    SetShown(btnNothanks, false);
    doubleDollars = true;
    StartRoutine(MultiFlyingDollars(intMultiplier->value * intStars->value));
  } else if (placement == "Skin_Progress") {
    TakeSkinReward();
  } else if (placement == "Skin_Progress_Double") {
    // Doubled once per level: the offer goes with its reward.
    SetShown(btnDoubleSkinProgress, false);
    SetShown(btnNoThanksSkinDouble, false);
    doubleHadRewarded = true;
    StartRoutine(RollSkinProgress(intSkinProgress->value));
  }
}

engine::Routine MainController::MultiFlyingDollars(int multi) {
  growSkin = false;
  for (int i = 0; i < multi; ++i) {
    // The list holds the most a video can pay (5 x 3 stars); a bigger multiplier sends them all.
    if (i < static_cast<int>(flyingDollarsList.size())) SetShown(flyingDollarsList[i], true);
    co_await WaitSeconds(0.25f);
  }
}

engine::Routine MainController::BigFlyingDollars() {
  for (auto& dollar : flyingDollarsList) {
    SetShown(dollar, true);
    co_await WaitSeconds(0.25f);
  }
  co_await WaitSeconds(4.0f);
}

void MainController::StartRoll() { StartRoutine(RollDollars(intStars->value * 10, 0.025f, true)); }

void MainController::StartRollParkingLot() {
  if (bigrollrunning) return;
  bigrollrunning = true;
  if (doubleDollars)
    StartRoutine(RollDollars(intMultiplier->value * intStars->value * 10, 0.01f, growSkin));
  else
    StartRoutine(RollDollars(100, 0.02f, growSkin));
  InvokeRepeating(&MainController::CheckFinishRoll, 0.0f, 1.0f);
}

engine::Routine MainController::RollDollars(int toADD, float delay, bool growSkinArg) {
  int v = intCash->value;
  const int target = engine::SaturatingAdd(v, toADD);
  SetLabel(txtDollars, DollarString::Get(v));
  while (v < target) {
    v += 1;
    SetLabel(txtDollars, DollarString::Get(v));
    PlaySound(GameSound::CoinTick);
    co_await WaitSeconds(delay);
  }
  co_await WaitSeconds(0.5f);
  intCash->value = engine::SaturatingAdd(intCash->value, toADD);
  intCash->Save();
  rollDollarsDone = true;
  if (growSkinArg) ShowSkinProgress();
}

void MainController::CheckLastFlyingDollar() {
  CancelInvoke(&MainController::SetFlyingDollarDone);
  Invoke(&MainController::SetFlyingDollarDone, 1.0f);
}

void MainController::CheckFinishRoll() {
  if (!rollDollarsDone || !flyingDollarsDone) return;
  CancelInvoke(&MainController::CheckFinishRoll);
  if (dollarshakehands) {
    if (OnNextWorld) OnNextWorld->Raise();
    return;
  }
  ShowSkinProgress();
}

}  // namespace game
