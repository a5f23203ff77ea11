// The advertising SDK: interstitials, rewarded videos and a banner. The game subscribes one set of
// events; every event comes on the main thread, never from inside the call that caused it.
// The full-screen overlay and the banner strip are drawn by an AdPresenter, so the SDK's logic
// runs the same headless, in tests and behind a real UI.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct AdError {
  int code = 0;
  std::string message;
  std::string ToString() const { return std::to_string(code) + " " + message; }
};

// The SDK's placement record of a paid rewarded video.
struct AdPlacement {
  std::string name;
  std::string rewardName;
  int rewardAmount = 0;
};

enum class BannerPosition { Bottom, Top };

struct AdsEvents {
  std::function<void()> rewardedVideoClosed;
  std::function<void()> interstitialClosed;
  std::function<void(const AdPlacement&)> rewardedVideoRewarded;
  std::function<void(bool available)> rewardedVideoAvailabilityChanged;
  std::function<void()> bannerLoaded;
  std::function<void(const AdError&)> bannerLoadFailed;
  std::function<void(const AdError&)> interstitialShowFailed;
  std::function<void(const AdError&)> rewardedVideoShowFailed;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  // One subscriber: setting the events again replaces the earlier ones, so nothing fires twice.
  virtual void SetEvents(AdsEvents events) = 0;
  virtual void ValidateIntegration() = 0;
  virtual void LoadBanner(BannerPosition position) = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
  // True while a full-screen ad is on screen.
  virtual bool IsShowingAd() const = 0;
  virtual void OnApplicationPause(bool paused) = 0;
};

enum class AdKind { Interstitial, RewardedVideo };

// Draws the full-screen ad (countdown, close button) and the banner strip.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // Shows an ad lasting `seconds`; onClose(watchedToEnd) runs once when it goes away by itself or
  // by the player's close button. A rewarded video pays only when watched to the end.
  virtual void Show(AdKind kind, float seconds, std::function<void(bool watchedToEnd)> onClose) = 0;
  virtual void Hide() = 0;  // takes the ad away without calling onClose
  virtual bool IsShowing() const = 0;
  virtual void SetBannerShown(bool shown) = 0;
  virtual void Update(double now) {}  // game time, once a frame
};

}  // namespace engine
