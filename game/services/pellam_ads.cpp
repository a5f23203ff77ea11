// Interstitial pacing (cooldown and first ad level), the wait for a shown interstitial, and the
// rewarded video's closed + rewarded hand-shake.
#include "engine/core/log.h"
#include "engine/sdk/sdks.h"
#include "game/services/pellam_manager.h"

namespace game {
namespace {

void Say(const std::string& text) { engine::Log::Info("VELLOTAN: " + text); }
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

// Adds one per call and latches coolDownDone, so the message appears once per cooldown. Comparing
// with >= also catches a cooldown that was lowered below the time already counted.
void PellamManager::TickTimer() {
  intTimer->value += 1;
  if (intTimer->value >= intCooldown->value && !coolDownDone) {
    coolDownDone = true;
    Say("Cooldown done!");
  }
}

// A request ends in one of three ways: it is dropped while another is pending, it shows an ad and
// is answered later, or it raises OnInterNotReady at once so the caller can go on.
void PellamManager::ShowInterstitial() {
  if (interPending_) {
    // The Main scene asked twice; the answer to the first request is still to come.
    Say("INTER ALREADY SHOWING");
    return;
  }
  const bool interReady = true;
  // Both sides count from 0, so a first ad level of 2 allows ads from the level shown as 3.
  bool afterFirstLevel = intLevelUI->value >= intAdsFirstLevel->value;
  Say(std::string("show inter -> interReady: ") + TrueFalse(interReady) + " afterFirstLevel: " +
      TrueFalse(afterFirstLevel) + " cooldown done: " + TrueFalse(coolDownDone));
  if (afterFirstLevel && coolDownDone) {
    Say("SHOWING INTERSTITIAL");
    // The pending flag, the counters and the watcher are set up before the SDK is called, so an
    // event that arrives during that call already finds the request open.
    interPending_ = true;
    interWaitSeconds_ = interGoneSeconds_ = 0;
    InvokeRepeating(&PellamManager::WatchInterstitial, 1.0f, 1.0f);
    engine::Sdks::Ads().ShowInterstitial();
    return;
  }
  Say("INTER NOT READY RAISE");
  OnInterNotReady->Raise();
}

void PellamManager::LoadInterstitial() {
  Say("LOADING INTER");
  engine::Sdks::Ads().LoadInterstitial();
}

void PellamManager::InterstitialAdClosedEvent() {
  // Read before EndInterstitialWait clears the flag; afterwards a requested close could not be
  // told from a stray one.
  bool answered = interPending_;
  EndInterstitialWait();
  // A close with no request of ours (a late or second event) must not send the Main scene on.
  if (answered)
    OnInterClosed->Raise();
  else
    Say("INTER CLOSED WITHOUT A REQUEST, NOT RAISED");
  // The pacing starts over after any close, requested or not, but only an answered request loads
  // the next ad.
  intTimer->value = 0;
  coolDownDone = false;
  Say("TIMER RESETED");
  if (answered) LoadInterstitial();
}

// A failure for an open request lets the caller go on through OnInterNotReady. Timer and cooldown
// stay as they are, so a later request need not wait out the cooldown again.
void PellamManager::InterstitialAdShowFailedEvent(const engine::AdError& error) {
  Say("INTER SHOW FAILED: " + error.ToString());
  if (!interPending_) return;
  EndInterstitialWait();
  Say("INTER NOT READY RAISE");
  OnInterNotReady->Raise();
  LoadInterstitial();
}

// Once a second while a shown interstitial has not reported closed.
void PellamManager::WatchInterstitial() {
  // Two limits end the wait: lostCloseSeconds checks in a row without an ad on screen, or
  // interWatchdogSeconds in total even if one still seems to be showing. Seeing the ad resets only
  // the first count.
  ++interWaitSeconds_;
  if (engine::Sdks::Ads().IsShowingAd()) {
    interGoneSeconds_ = 0;
  } else {
    ++interGoneSeconds_;
  }
  if (interGoneSeconds_ < lostCloseSeconds && interWaitSeconds_ < interWatchdogSeconds) return;
  Say("INTER CLOSED EVENT NEVER CAME, GOING ON");
  // Takes the same path as a real close, which also stops this repeating check. If the real event
  // still comes later, it finds no open request and OnInterClosed is not raised twice.
  InterstitialAdClosedEvent();
}

void PellamManager::EndInterstitialWait() {
  interPending_ = false;
  CancelInvoke(&PellamManager::WatchInterstitial);
}

void PellamManager::ShowRV(const engine::Payload* o) {
  // Kept in a member because the reward is raised later, in TickRvDone, and must name the
  // placement that was asked for.
  myplacement = o && !o->empty() ? engine::PayloadText(o, 0) : std::string();
  if (myplacement.empty()) {
    Say("RV REQUEST WITHOUT PLACEMENT");
    return;
  }
  engine::AdsSdk& ads = engine::Sdks::Ads();
  if (!ads.IsRewardedVideoAvailable()) {
    Say("RV NOT AVAILABLE: " + myplacement);
    return;
  }
  Say("SHOWING RV: " + myplacement);
  ads.ShowRewardedVideo(myplacement);
}

void PellamManager::RewardedVideoAdClosedEvent() {
  rvClosed = true;
  TickRvDone();
}

void PellamManager::RewardedVideoAdRewardedEvent(const engine::AdPlacement&) {
  rvRewarded = true;
  TickRvDone();
}

void PellamManager::RewardedVideoAvailabilityChangedEvent(bool available) {
  engine::Payload payload{available};
  OnRVStateChanged->Raise(payload);
}

void PellamManager::RewardedVideoAdShowFailedEvent(const engine::AdError& error) {
  Say("RV SHOW FAILED: " + error.ToString());
}

// Closed and rewarded may arrive in either order. Each handler sets its flag and calls this, so
// the first call returns and the second pays out once.
void PellamManager::TickRvDone() {
  if (!rvClosed || !rvRewarded) return;
  coolDownDone = false;
  intTimer->value = 0;
  // Cleared before the event is raised, so a listener that reacts at once starts from a clean pair
  // of flags.
  rvClosed = rvRewarded = false;
  engine::Payload payload{myplacement};
  OnRvReward->Raise(payload);
  Say("TIMER RESETED");
}

}  // namespace game
