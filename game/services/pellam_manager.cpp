// Launch, the publisher SDK's ready step with the remote settings, level notifications, banner
// callbacks and pause forwarding.
#include "game/services/pellam_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "engine/sdk/sdks.h"
#include "game/services/services_names.h"

namespace game {
namespace {

std::string& FirstScene() {
  static std::string name = kOfficeScene;
  return name;
}

engine::Ref<PellamManager>& Live() {
  static engine::Ref<PellamManager> live;
  return live;
}

// A remote setting and the range the game can use. Out of range values are outside input gone
// wrong: pacing values are clamped, an unknown gameplay variant falls back to the default.
struct RemoteSetting {
  const char* key;
  int fallback;
  int low;
  int high;
  bool clamp;
};
constexpr RemoteSetting kCooldown{"InterstitialsTimer", 20, 0, 999, true};
constexpr RemoteSetting kFirstLevel{"InterstitialsLevels", 1, 0, 999, true};
constexpr RemoteSetting kGameplay{"GameplayV8", 0, 0, 3, false};

int ReadRemote(const RemoteSetting& s) {
  int64_t v = engine::Sdks::Publisher().GetRemoteInt(s.key, s.fallback);
  if (v >= s.low && v <= s.high) return static_cast<int>(v);
  int used = !s.clamp ? s.fallback : (v < s.low ? s.low : s.high);
  engine::Log::Warning(std::string("VELLOTAN: remote ") + s.key + " " + std::to_string(v) + " is outside " +
                       std::to_string(s.low) + " to " + std::to_string(s.high) + "; using " + std::to_string(used));
  return used;
}

// SDK callbacks reach the manager only while it lives.
template <class... A>
std::function<void(A...)> Bind(engine::Ref<PellamManager> self, void (PellamManager::*method)(A...)) {
  return [self, method](A... args) {
    if (PellamManager* m = self.Get()) (m->*method)(args...);
  };
}

void Say(const std::string& text) { engine::Log::Info("VELLOTAN: " + text); }

}  // namespace

PellamManager* PellamManager::Current() { return Live().Get(); }
void PellamManager::SetFirstScene(const std::string& name) { FirstScene() = name; }

void PellamManager::OnCreate() {
  Live() = engine::Ref<PellamManager>(this);
  auto& scenes = engine::Engine::Get().Scenes();
  scenes.MarkSurviveLoads(object());
  intTimer->value = 0;
  Say("TIMER RESETED");
  if (intDebugRoom->value != 0)
    OpenDebugRoom();
  else
    scenes.LoadScene(FirstScene(), engine::LoadMode::Single);
  Say("pellam manager awake");
  engine::PublisherSdk& publisher = engine::Sdks::Publisher();
  engine::Ref<PellamManager> self(this);
  publisher.SetReadyListener(Bind(self, &PellamManager::OnOrvantaReady));
  publisher.Initialize();
  scenes.LoadScene(kCrossPromoScene, engine::LoadMode::Additive);
}

void PellamManager::OnStart() {
  Say("orvanta init");
  ready = true;
  InvokeRepeating(&PellamManager::TickTimer, 0.0f, 1.0f);
  InvokeRepeating(&PellamManager::TickRvDone, 0.0f, 1.0f);
}

void PellamManager::OnDestroy() {
  if (Live().Get() == this) Live() = nullptr;
}

void PellamManager::OnOrvantaReady() {
  Say("orvanta ready");
  if (intDebugRoom->value == 0 && intLoadVariants->value == 1 && intVariablesLoaded->value == 0) ApplyRemoteConfig();
  SubscribeAds();
  engine::AdsSdk& ads = engine::Sdks::Ads();
  ads.ValidateIntegration();
  ads.LoadBanner(engine::BannerPosition::Bottom);
  Say("Ads Cooldown: " + std::to_string(intCooldown->value));
  Say("Ads first level: " + std::to_string(intAdsFirstLevel->value));
  Say("GameplayV8: " + std::to_string(intGamePlay->value));
  LoadInterstitial();  // so the first request after the cooldown has one to show
}

void PellamManager::ApplyRemoteConfig() {
  intCooldown->value = ReadRemote(kCooldown);
  intCooldown->Save();
  intAdsFirstLevel->value = ReadRemote(kFirstLevel);
  intGamePlay->value = ReadRemote(kGameplay);
  intFeedbacksActive->value = intGamePlay->value == 1 ? 1 : 0;
  intGraffitiActive->Save();
  intColoringActive->value = 1;
  intColoringActive->Save();
  intVariablesLoaded->value = 1;
  intVariablesLoaded->Save();
  Say("variables loaded");
}

void PellamManager::SubscribeAds() {
  // Setting the events replaces the earlier subscription: a second ready never doubles them.
  engine::Ref<PellamManager> self(this);
  engine::AdsEvents events;
  events.rewardedVideoClosed = Bind(self, &PellamManager::RewardedVideoAdClosedEvent);
  events.interstitialClosed = Bind(self, &PellamManager::InterstitialAdClosedEvent);
  events.rewardedVideoRewarded = Bind(self, &PellamManager::RewardedVideoAdRewardedEvent);
  events.rewardedVideoAvailabilityChanged = Bind(self, &PellamManager::RewardedVideoAvailabilityChangedEvent);
  events.bannerLoaded = Bind(self, &PellamManager::BannerAdLoadedEvent);
  events.bannerLoadFailed = Bind(self, &PellamManager::BannerAdLoadFailedEvent);
  events.interstitialShowFailed = Bind(self, &PellamManager::InterstitialAdShowFailedEvent);
  events.rewardedVideoShowFailed = Bind(self, &PellamManager::RewardedVideoAdShowFailedEvent);
  engine::Sdks::Ads().SetEvents(std::move(events));
}

void PellamManager::OnLevelStart() {
  if (ready) engine::Sdks::Publisher().LevelStarted(int64_t{intLevelUI->value} + 1);
}

void PellamManager::OnLevelComplete() {
  // The Main scene's listener ran first and has already counted this level in intLevelUI.
  if (ready) engine::Sdks::Publisher().LevelCompleted(intLevelUI->value, [] {}, GetPellamLevel(intLevelUI->value));
}

void PellamManager::OnLevelFailed() {
  if (ready)
    engine::Sdks::Publisher().LevelFailed(int64_t{intLevelUI->value} + 1, [] {}, GetPellamLevel(engine::SaturatingAdd(intLevelUI->value, 1)));
}

std::string PellamManager::GetPellamLevel(int level) {
  std::string digits = std::to_string(level);
  if (level >= 0 && level < 10) return "00" + digits;
  if (level >= 10 && level < 100) return "0" + digits;
  return digits;  // 100 to 999 as they are; longer numbers too, rather than an empty text
}

void PellamManager::OnApplicationPause(bool paused) { engine::Sdks::Ads().OnApplicationPause(paused); }

void PellamManager::BannerAdLoadedEvent() { Say("BANNER LOADED"); }

void PellamManager::BannerAdLoadFailedEvent(const engine::AdError& error) { Say("BANNER FAILED: " + error.ToString()); }

}  // namespace game
