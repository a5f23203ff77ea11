// The services manager: lives from launch to the end in the survivors' scene and connects the
// game to the publisher SDK (start-up, remote settings, level events), the ads SDK (interstitial
// pacing, rewarded videos, banner) and the review flow; it also runs the debug room panel of the
// start scene. Its log lines begin with "VELLOTAN: ".
//
// Channel answers: OnLevelStart / OnLevelComplete / OnLevelFailed, ShowInterstitial, ShowRV,
// RequestReview. It raises OnInterClosed or OnInterNotReady exactly once for every interstitial
// request, also when the ads SDK fails a show or never reports it closed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/core/object.h"
#include "engine/sdk/ads_sdk.h"
#include "engine/sdk/review_sdk.h"
#include "game/services/debug_label.h"

namespace game {

class PellamManager : public engine::Component {
 public:
  using Int = engine::IntVariableObject*;

  // Start-up and remote settings.
  bool ready = false;
  Int intTimer = nullptr;
  Int intDebugRoom = nullptr;
  Int intLoadVariants = nullptr;
  Int intVariablesLoaded = nullptr;
  Int intLevelUI = nullptr;
  Int intAdsFirstLevel = nullptr;
  Int intGamePlay = nullptr;
  Int intGraffitiActive = nullptr;
  Int intCooldown = nullptr;
  Int intColoringActive = nullptr;
  Int intFeedbacksActive = nullptr;
  engine::Ref<engine::Object> debugRoomObj;

  // Interstitials and rewarded videos.
  engine::EventObject* OnInterNotReady = nullptr;
  engine::EventObject* OnInterClosed = nullptr;
  engine::EventObject* OnRVStateChanged = nullptr;
  engine::EventObject* OnRvReward = nullptr;
  float interWatchdogSeconds = 60;  // longest wait for a shown interstitial's closed event
  float lostCloseSeconds = 2;       // wait once the ad is off screen and no closed event came

  // Debug room.
  engine::Ref<DebugLabel> txtTimer, txtFirstLevel, txtGameplayVar, txtJumpToLevel, txtCash, txtSkinProgress;
  std::vector<engine::IntListObject*> intLevelsList;             // the worlds' level lists, in order
  std::vector<engine::IntListObject*> intLevelsListAlternative;  // the colouring variant's, if any
  Int intLevel = nullptr;
  Int intWorld = nullptr;
  Int intCash = nullptr;
  Int intSkinProgress = nullptr;
  Int intDecorsActive = nullptr;

  static PellamManager* Current();  // the live manager, or null (for pause forwarding)
  // The scene the run goes on to once the services are up: "Office", or a tester's --scene (a run
  // started at "Main" with a prepared save is then a normal run from its first level on).
  static void SetFirstScene(const std::string& name);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // Publisher SDK and level notifications.
  void OnOrvantaReady();
  void OnLevelStart();
  void OnLevelComplete();
  void OnLevelFailed();
  static std::string GetPellamLevel(int level);
  void OnApplicationPause(bool paused);
  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(const engine::AdError& error);
  void OpenPrivacy() {}

  // Review prompt.
  void RequestReview();
  void ShowReview();
  void TestReviewBox();

  // Interstitial pacing and rewarded videos.
  void TickTimer();
  void ShowInterstitial();
  void LoadInterstitial();
  void InterstitialAdClosedEvent();
  void InterstitialAdShowFailedEvent(const engine::AdError& error);
  void ShowRV(const engine::Payload* o);
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement);
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdShowFailedEvent(const engine::AdError& error);
  void TickRvDone();
  bool CoolDownDone() const { return coolDownDone; }
  bool InterstitialPending() const { return interPending_; }

  // Debug room buttons (none saves but LoadOffice).
  void PlusTimer();
  void MinusTimer();
  void PlusFirstLevel();
  void MinusFirstLevel();
  void PlusGameplayVariant();
  void MinusGameplayVariant();
  void PlusJump();
  void MinusJump();
  void PlusCash();
  void MinusCash();
  void SkinProgressPlus();
  void SkinProgressMinus();
  void LoadOffice();
  int JumpClamp() const { return jumpClamp; }

  struct DebugButton {
    const char* label;
    void (PellamManager::*press)();
  };
  static const std::vector<DebugButton>& DebugRoomButtons();  // for binding the panel's buttons

 private:
  void ApplyRemoteConfig();
  void SubscribeAds();
  engine::Routine ShowReviewBox();
  void WatchInterstitial();
  void EndInterstitialWait();
  void OpenDebugRoom();
  void FillDebugLabels();
  void SetJumpClamp();
  void SetLevel();
  const std::vector<engine::IntListObject*>& LevelListsInUse() const;
  static void SetLabel(const engine::Ref<DebugLabel>& label, const std::string& text);

  bool coolDownDone = false;
  bool rvClosed = false;
  bool rvRewarded = false;
  std::string myplacement;
  int jumpClamp = -1;
  bool interPending_ = false;
  int interWaitSeconds_ = 0;
  int interGoneSeconds_ = 0;
  std::shared_ptr<engine::ReviewClient> reviewManager_;
  std::optional<engine::ReviewInfo> reviewInfo_;
};

}  // namespace game
