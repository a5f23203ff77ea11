// MainController: the skin-progress bar after the earnings. Each won level fills the bar towards
// the current reward; a full bar gives the reward for a video, or passes it over for good.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/sdk/sdks.h"
#include "game/hud/main_controller.h"

namespace game {

namespace {

int ClampPercent(int v) { return std::clamp(v, 0, 100); }

std::string Percent(int v) { return std::to_string(v) + "%"; }

}  // namespace

// Null means the index has run past the last reward, or is negative. Otherwise the reward is
// resolved for the current world, so a decor reward yields that world's item.
const SkinSprite* MainController::CurrentReward() const {
  int i = intCurrentSkinProgressIndex->value;
  if (i < 0 || i >= static_cast<int>(skinSpritesList.size())) return nullptr;
  return &skinSpritesList[i].In(intWorld->value);
}

// With no reward left, or the feature switched off, the flow goes straight to the interstitial
// event. Otherwise the earnings widgets and the map give way to the bar, which is set to the
// stored progress before RollSkinProgress animates it.
void MainController::ShowSkinProgress() {
  const SkinSprite* r = CurrentReward();
  if (!r || intSkinProgressActive->value == 0) {
    if (OnShowInter) OnShowInter->Raise();
    return;
  }
  if (engine::Image* back = imgSkinBackground.Get()) back->sprite = r->skinOutline;
  if (engine::Image* fill = imgSkinProg.Get()) fill->sprite = r->skin;
  SetShown(skinProgObj, true);
  if (engine::Text* earn = txtEarn.Get()) earn->object()->SetActive(false);
  for (Obj* o : {&earnObj, &btnNothanks, &btnDouble, &btnNoVideo, &btnNoThanksSkinDouble}) SetShown(*o, false);
  SetLabel(txtSkinPercent, Percent(intSkinProgress->value));
  if (engine::Image* fill = imgSkinProg.Get()) fill->fillAmount = intSkinProgress->value / 100.0f;
  SetShown(milestoneObj, false);
  StartRoutine(RollSkinProgress(intSkinProgress->value));
}

// The argument drives the animation, while the stored value grows by the same increase from
// intSkinProgress, so callers pass the current value. From 40 with an increase of 25 the fill runs
// from 0.40 to 0.65 in about half a second. The doubling reward runs this again, giving 65 to 90.
engine::Routine MainController::RollSkinProgress(int initalProgress) {
  co_await engine::WaitSeconds(0.25f);
  SetLabel(txtSkinPercent, Percent(intSkinProgress->value));
  if (intSkinProgress->value < 100) {
    const float target = ClampPercent(initalProgress + intSkinProgIncrease->value) / 100.0f;
    float fill = initalProgress / 100.0f;
    engine::Image* bar = imgSkinProg.Get();
    if (bar) bar->fillAmount = fill;
    while (fill < target) {
      // The min lands the last frame exactly on the target, which also ends the loop.
      fill = std::min(target, fill + 0.5f * engine::Time::DeltaTime());
      if (bar) bar->fillAmount = fill;
      SetLabel(txtSkinPercent, Percent(static_cast<int>(fill * 100)));
      co_await engine::EndOfFrame();
    }
    // Progress is stored after the fill has finished, so a roll cut short leaves the old value in
    // place.
    intSkinProgress->value = ClampPercent(intSkinProgress->value + intSkinProgIncrease->value);
    intSkinProgress->Save();
    SetLabel(txtSkinPercent, Percent(intSkinProgress->value));
  }
  const bool video = engine::Sdks::Ads().IsRewardedVideoAvailable();
  // 99 already counts as full, so an increase of 33 fills the bar on the third win: 33, 66, 99.
  if (intSkinProgress->value >= 99) {
    SetShown(rayObj, true);
    // Progress restarts before the player decides. The reward index moves later, in TakeSkinReward
    // or SkipSkin, so the offer on screen still matches CurrentReward.
    intSkinProgress->value = 0;
    intSkinProgress->Save();
    if (video) {
      SetShown(btnGetSkin, true);
      Invoke(&MainController::ShowSkipSkinButton, 1.0f);
    } else {
      // Without a video there is no choice to wait for, so the reward is passed over here and the
      // next one is up from now on.
      intCurrentSkinProgressIndex->value += 1;
      intCurrentSkinProgressIndex->Save();
      SetShown(btnNovideoSkin, true);
      EndSkinProgressWithoutVideo();
    }
    co_return;
  }
  dollarshakehands = endGame = dollarsSection = false;
  // A bar that is not full ends in one of three ways: already doubled waits for a tap, a ready
  // video offers the doubling, and no video waits for a tap. While the offer stands,
  // endSkinProgress stays false.
  if (video && doubleHadRewarded) {
    endSkinProgress = true;
    Invoke(&MainController::ShowTapToContinueSkin, 0.25f);
  } else if (video) {
    endSkinProgress = false;
    SetShown(btnDoubleSkinProgress, true);
    Invoke(&MainController::ShowNoThanksSkinDouble, 1.0f);
  } else {
    SetShown(tapToContinueSkinProg, true);
    endSkinProgress = true;
  }
}

void MainController::EndSkinProgressWithoutVideo() { WaitForTapToGoOn(tapToContinueSkinProg); }

// Shared by the passed-over reward and the decor reveal: the earlier stage flags are cleared so
// that endSkinProgress is the one left set.
void MainController::WaitForTapToGoOn(const Obj& prompt) {
  dollarshakehands = endGame = dollarsSection = false;
  SetShown(prompt, true);
  endSkinProgress = true;
}

void MainController::ShowTapToContinueSkin() { SetShown(tapToContinueSkinProg, true); }
void MainController::ShowNoThanksSkinDouble() { SetShown(btnNoThanksSkinDouble, true); }
void MainController::ShowSkipSkinButton() { SetShown(btnSkipSkin, true); }

// The cancel comes first because the no-thanks button may still be waiting out its second and
// would otherwise appear after the request. FallbackAfterVideo brings it back if the offer is
// still on screen.
void MainController::RequestDoubleProgress() {
  CancelInvoke(&MainController::ShowNoThanksSkinDouble);
  SetShown(btnNoThanksSkinDouble, false);
  if (OnRvRequest) OnRvRequest->Raise(engine::Payload{std::string("Skin_Progress_Double")});
  StartRoutine(FallbackAfterVideo(btnDoubleSkinProgress, btnNoThanksSkinDouble));
}

void MainController::NoThanksDoubleSkinProgress() {
  if (OnShowInter) OnShowInter->Raise();
}

void MainController::GetSkin() {
  CancelInvoke(&MainController::ShowSkipSkinButton);
  SetShown(btnSkipSkin, false);
  if (OnRvRequest) OnRvRequest->Raise(engine::Payload{std::string("Skin_Progress")});
  StartRoutine(FallbackAfterVideo(btnGetSkin, btnSkipSkin));
}

// Moving the index without touching the unlock variable is what gives the reward up; the next bar
// fills towards the following one.
void MainController::SkipSkin() {
  intCurrentSkinProgressIndex->value += 1;
  intCurrentSkinProgressIndex->Save();
  if (OnShowInter) OnShowInter->Raise();
}

void MainController::TakeSkinReward() {
  SetShown(btnGetSkin, false);
  SetShown(btnSkipSkin, false);
  intSkinProgress->value = 0;
  intSkinProgress->Save();
  // Read before the index advances, since CurrentReward would then name the next reward.
  const SkinSprite* found = CurrentReward();
  if (!found) return;  // a reward paid twice: the index has already moved on
  const SkinSprite r = *found;
  if (r.intVar) {
    r.intVar->value = 1;
    r.intVar->Save();
  }
  intCurrentSkinProgressIndex->value += 1;
  intCurrentSkinProgressIndex->Save();
  // Decor is revealed in the current scene and ends in a tap, while a skin goes on to load the
  // Office scene.
  if (r.decor) {
    SetShown(skinProgObj, false);
    SetShown(levelCompleteObj, false);
    if (OnUnlockDecor) OnUnlockDecor->Raise(engine::Payload{r.shopIndex, 0});
    Invoke(&MainController::DecorPoof, 1.0f);
    Invoke(&MainController::ShowDecorContinue, 3.0f);  // once the world's reveal is over
    return;
  }
  // A skin is also selected, not just unlocked, and the choice is saved before the scene changes.
  if (r.intCurrent) {
    r.intCurrent->value = r.shopIndex;
    r.intCurrent->Save();
  }
  engine::Engine::Get().Scenes().LoadScene("Office", engine::LoadMode::Single);
}

void MainController::DecorPoof() { Restart(starPoof); }

// The reveal is the reward's payoff; a tap then goes on, through the interstitial, as after
// any other level.
void MainController::ShowDecorContinue() { WaitForTapToGoOn(tapToContinueDecor); }

}  // namespace game
