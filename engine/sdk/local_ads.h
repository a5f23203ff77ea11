// The advertising SDK in local test mode. Ads load after `loadSeconds` of game time and are shown
// by the presenter as a full-screen overlay with a countdown; a rewarded video pays only when
// watched to the end. Test settings make it behave like a real network on a bad day: no fill, a
// show that fails, an ad that closes itself early, or one whose closed event never comes.
#pragma once

#include <string>

#include "engine/sdk/ads_sdk.h"
#include "engine/sdk/callback_queue.h"

namespace engine {

struct AdsTestSettings {
  bool noFill = false;           // nothing loads: no interstitial, no rewarded video, no banner
  bool failShow = false;         // every show fails at once
  bool closeEarly = false;       // ads close themselves half-way: a rewarded video does not pay
  bool neverClose = false;       // the overlay goes away but no closed event is sent
  bool bannerFails = false;      // the banner alone fails to load
  bool rewardAfterClose = false; // send the rewarded event after the closed one (default: before)
  float loadSeconds = 0.5f;
  float interstitialSeconds = 5.0f;
  float rewardedSeconds = 15.0f;
};

// Test modes by name, for the command line: "normal", "no-fill", "fail", "close-early",
// "never-close". False on any other name.
bool ParseAdsTestMode(const std::string& mode, AdsTestSettings& out);

class LocalAdsSdk : public AdsSdk {
 public:
  LocalAdsSdk(AdsTestSettings settings, AdPresenter* presenter);
  ~LocalAdsSdk() override;
  LocalAdsSdk(const LocalAdsSdk&) = delete;
  LocalAdsSdk& operator=(const LocalAdsSdk&) = delete;

  void SetEvents(AdsEvents events) override { events_ = std::move(events); }
  void ValidateIntegration() override;
  void LoadBanner(BannerPosition position) override;
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() const override { return rvAvailable_; }
  void ShowRewardedVideo(const std::string& placement) override;
  bool IsShowingAd() const override { return showing_ != Showing::None; }
  void OnApplicationPause(bool paused) override;

  void Update(double now);  // game time, once a frame
  void SetPresenter(AdPresenter* presenter);
  AdsTestSettings& Settings() { return settings_; }
  bool Paused() const { return paused_; }

 private:
  enum class Showing { None, Interstitial, RewardedVideo };
  template <class... A, class... V>
  void Emit(const char* name, std::function<void(A...)> AdsEvents::*slot, V... args);
  void LoadRewardedVideo();
  void SetRewardedAvailable(bool available);
  bool Refuse(const char* what, std::function<void(const AdError&)> AdsEvents::*failed);
  void Present(Showing kind, float seconds);
  void OnOverlayClosed(int showId, bool watchedToEnd);
  void FinishRewarded(bool paid);

  AdsTestSettings settings_;
  AdPresenter* presenter_;
  AdsEvents events_;
  CallbackQueue queue_;
  Showing showing_ = Showing::None;
  std::string placement_;
  int showId_ = 0;  // tells a stale close (an earlier show's) from the current one
  bool interLoaded_ = false;
  bool interLoading_ = false;
  bool rvAvailable_ = false;
  bool rvLoading_ = false;
  bool paused_ = false;
};

}  // namespace engine
