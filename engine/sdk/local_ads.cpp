/*
 * Plays an ad network on a timer queue: a load is a task delayed by loadSeconds, and every event
 * for the game is queued by Emit rather than called directly. Update drives the presenter and the
 * queue, so nothing loads or is reported without it. A show first checks that an ad is loaded,
 * then that nothing refuses it, and goes up through Present. Its end returns through
 * OnOverlayClosed, which passes rewarded videos to FinishRewarded, and that starts the next load.
 * showing_ and showId_ together make each show end only once.
 */
#include "engine/sdk/local_ads.h"

#include "engine/core/log.h"

namespace engine {
namespace {

enum ErrorCode { kNoFill = 204, kNotLoaded = 509, kAlreadyShowing = 510, kShowFailed = 520 };

}  // namespace

bool ParseAdsTestMode(const std::string& mode, AdsTestSettings& out) {
  // Works on a copy, so an unknown name leaves out untouched. Only the four mode flags are
  // cleared: going from "fail" to "no-fill" leaves noFill alone set, while bannerFails,
  // rewardAfterClose and the durations keep their values.
  AdsTestSettings s = out;
  s.noFill = s.failShow = s.closeEarly = s.neverClose = false;
  if (mode == "no-fill")
    s.noFill = true;
  else if (mode == "fail")
    s.failShow = true;
  else if (mode == "close-early")
    s.closeEarly = true;
  else if (mode == "never-close")
    s.neverClose = true;
  else if (mode != "normal")
    return false;
  out = s;
  return true;
}

LocalAdsSdk::LocalAdsSdk(AdsTestSettings settings, AdPresenter* presenter)
    : settings_(settings), presenter_(presenter) {
  // The load is only queued here, so a listener set after construction but before it finishes
  // still hears of the video.
  LoadRewardedVideo();  // test mode fetches its first rewarded video on its own
}

LocalAdsSdk::~LocalAdsSdk() {
  if (presenter_ && showing_ != Showing::None) presenter_->Hide();  // its close would call us
}

// name: what a run's journal calls the event.
template <class... A, class... V>
void LocalAdsSdk::Emit(const char* name, std::function<void(A...)> AdsEvents::*slot, V... args) {
  // Looked up when delivered: events set in the meantime get it.
  queue_.Post(0, [this, slot, args...] {
    // An event the game did not set is an empty std::function, and calling it would throw.
    if (events_.*slot) (events_.*slot)(args...);
  }, name);
}

void LocalAdsSdk::ValidateIntegration() {
  Log::Info(std::string("Ads: integration valid (local test mode") + (settings_.noFill ? ", no fill" : "") +
            (settings_.failShow ? ", shows fail" : "") + (settings_.closeEarly ? ", ads close early" : "") +
            (settings_.neverClose ? ", closed events lost" : "") + ")");
}

void LocalAdsSdk::LoadBanner(BannerPosition position) {
  queue_.Post(settings_.loadSeconds, [this] {
    // Settings are read when the load finishes, so a change made through Settings() during the
    // wait still counts.
    if (settings_.noFill || settings_.bannerFails) {
      Emit("bannerLoadFailed", &AdsEvents::bannerLoadFailed, AdError{kNoFill, "no banner to show"});
      return;
    }
    if (presenter_) presenter_->SetBannerShown(true);
    Emit("bannerLoaded", &AdsEvents::bannerLoaded);
  });
}

void LocalAdsSdk::LoadInterstitial() {
  // At most one interstitial is held or on its way. After a load without fill both flags are
  // false, so a later call tries again.
  if (interLoaded_ || interLoading_) return;
  interLoading_ = true;
  queue_.Post(settings_.loadSeconds, [this] {
    interLoading_ = false;
    interLoaded_ = !settings_.noFill;
  });
}

void LocalAdsSdk::LoadRewardedVideo() {
  if (rvAvailable_ || rvLoading_) return;
  rvLoading_ = true;
  queue_.Post(settings_.loadSeconds, [this] {
    rvLoading_ = false;
    SetRewardedAvailable(!settings_.noFill);
  });
}

void LocalAdsSdk::SetRewardedAvailable(bool available) {
  // Only changes are reported: a load without fill goes from false to false and sends nothing.
  if (available == rvAvailable_) return;
  rvAvailable_ = available;
  Emit("rewardedVideoAvailabilityChanged", &AdsEvents::rewardedVideoAvailabilityChanged, available);
}

// True means the failure is already logged and its event queued, so the caller just returns. False
// also guarantees a presenter, which Present uses without checking.
bool LocalAdsSdk::Refuse(const char* what, std::function<void(const AdError&)> AdsEvents::*failed) {
  AdError error;
  if (showing_ != Showing::None)
    error = {kAlreadyShowing, "an ad is already showing"};
  else if (settings_.failShow)
    error = {kShowFailed, "show failed (test setting)"};
  else if (!presenter_)
    error = {kShowFailed, "nothing to show ads on"};
  else
    return false;
  Log::Warning(std::string("Ads: ") + what + " not shown: " + error.message);
  Emit(failed == &AdsEvents::interstitialShowFailed ? "interstitialShowFailed" : "rewardedVideoShowFailed", failed, error);
  return true;
}

void LocalAdsSdk::ShowInterstitial() {
  // A missing ad is reported here only when no stronger reason applies. With none loaded but
  // another ad on screen, Refuse answers with kAlreadyShowing instead of kNotLoaded.
  if (!interLoaded_ && showing_ == Showing::None && !settings_.failShow) {
    Log::Warning("Ads: interstitial not shown: none loaded");
    Emit("interstitialShowFailed", &AdsEvents::interstitialShowFailed, AdError{kNotLoaded, "no interstitial loaded"});
    return;
  }
  if (Refuse("interstitial", &AdsEvents::interstitialShowFailed)) return;
  // Used up only after the refusals, so a refused show keeps the loaded ad. The next one must be
  // requested through LoadInterstitial.
  interLoaded_ = false;
  Present(Showing::Interstitial, settings_.interstitialSeconds);
}

void LocalAdsSdk::ShowRewardedVideo(const std::string& placement) {
  if (!rvAvailable_ && showing_ == Showing::None && !settings_.failShow) {
    Log::Warning("Ads: rewarded video not shown: none available");
    Emit("rewardedVideoShowFailed", &AdsEvents::rewardedVideoShowFailed, AdError{kNotLoaded, "no rewarded video available"});
    return;
  }
  if (Refuse("rewarded video", &AdsEvents::rewardedVideoShowFailed)) return;
  placement_ = placement;
  // Must be false before the ad closes, or the LoadRewardedVideo call in FinishRewarded would
  // return early.
  SetRewardedAvailable(false);
  Present(Showing::RewardedVideo, settings_.rewardedSeconds);
}

void LocalAdsSdk::Present(Showing kind, float seconds) {
  showing_ = kind;
  // Each show captures its own number. If show 3 reports its close while show 4 is up, 3 does not
  // match showId_ and is dropped.
  int id = ++showId_;
  Log::Info(std::string("Ads: showing ") + (kind == Showing::Interstitial ? "an interstitial" : "a rewarded video") +
            " for " + std::to_string(static_cast<int>(seconds)) + " s");
  presenter_->Show(kind == Showing::Interstitial ? AdKind::Interstitial : AdKind::RewardedVideo, seconds,
                   [this, id](bool watchedToEnd) { OnOverlayClosed(id, watchedToEnd); });
  if (settings_.closeEarly)
    queue_.Post(seconds * 0.5f, [this, id] {
      // The half-way timer (7.5 s into a 15 s video) stays queued even if the ad has ended by
      // then, so it checks that its own show is still up.
      if (id != showId_ || showing_ == Showing::None) return;
      presenter_->Hide();
      OnOverlayClosed(id, false);
    });
}

void LocalAdsSdk::OnOverlayClosed(int showId, bool watchedToEnd) {
  if (showId != showId_ || showing_ == Showing::None) return;
  Showing kind = showing_;
  // Cleared before any event is queued, so a second report of the same close stops at the check
  // above. This lets callers use Hide and then report the close themselves.
  showing_ = Showing::None;
  if (kind == Showing::RewardedVideo) return FinishRewarded(watchedToEnd);
  Log::Info("Ads: interstitial closed");
  // With neverClose the state is still reset and IsShowingAd turns false; only the event is
  // withheld.
  if (!settings_.neverClose) Emit("interstitialClosed", &AdsEvents::interstitialClosed);
}

void LocalAdsSdk::FinishRewarded(bool paid) {
  Log::Info(std::string("Ads: rewarded video closed, ") + (paid ? "watched to the end" : "not watched to the end"));
  // The record travels by value in the queued event, so a later show that overwrites placement_
  // does not alter it.
  AdPlacement record{placement_, "reward", 1};
  bool sendClosed = !settings_.neverClose;
  if (paid && !settings_.rewardAfterClose) Emit("rewardedVideoRewarded", &AdsEvents::rewardedVideoRewarded, record);
  if (sendClosed) Emit("rewardedVideoClosed", &AdsEvents::rewardedVideoClosed);
  if (paid && settings_.rewardAfterClose) Emit("rewardedVideoRewarded", &AdsEvents::rewardedVideoRewarded, record);
  LoadRewardedVideo();
}

void LocalAdsSdk::OnApplicationPause(bool paused) {
  paused_ = paused;
  Log::Info(paused ? "Ads: application paused" : "Ads: application resumed");
}

void LocalAdsSdk::Update(double now) {
  // The presenter goes first, so a close it reports has queued its events before the queue runs.
  if (presenter_) presenter_->Update(now);
  queue_.Run(now);
}

void LocalAdsSdk::SetPresenter(AdPresenter* presenter) {
  if (presenter_ && showing_ != Showing::None) {
    presenter_->Hide();
    // Ends the show as unwatched while the old presenter is still set; otherwise showing_ would
    // stay on and refuse later shows.
    OnOverlayClosed(showId_, false);  // the ad on the old presenter is gone
  }
  presenter_ = presenter;
}

}  // namespace engine
