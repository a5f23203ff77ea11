// The three local SDKs as one engine system: it installs them for the game (Sdks), gives them
// game time at the start of every frame's input stage, and uses headless presenters until a UI
// presenter is set. Lives as long as the engine it is given, or shorter.
#pragma once

#include "engine/core/engine.h"
#include "engine/sdk/headless_presenters.h"
#include "engine/sdk/local_ads.h"
#include "engine/sdk/local_publisher.h"
#include "engine/sdk/local_review.h"

namespace engine {

struct LocalSdkSettings {
  PublisherSettings publisher;
  AdsTestSettings ads;
  ReviewTestSettings review;
};

class LocalSdks : public EngineSystem {
 public:
  LocalSdks(Engine& engine, LocalSdkSettings settings);
  ~LocalSdks() override;
  LocalSdks(const LocalSdks&) = delete;
  LocalSdks& operator=(const LocalSdks&) = delete;

  void OnInput() override;

  // Null goes back to the headless presenter.
  void SetAdPresenter(AdPresenter* presenter);
  void SetRatingPresenter(RatingPresenter* presenter);

  LocalPublisherSdk& Publisher() { return publisher_; }
  LocalAdsSdk& Ads() { return ads_; }
  LocalReviewSdk& Review() { return review_; }
  HeadlessAdPresenter& HeadlessAds() { return headlessAds_; }
  HeadlessRatingPresenter& HeadlessRating() { return headlessRating_; }

 private:
  Engine& engine_;
  HeadlessAdPresenter headlessAds_;  // before the SDKs: they hold pointers to it
  HeadlessRatingPresenter headlessRating_;
  LocalPublisherSdk publisher_;
  LocalAdsSdk ads_;
  LocalReviewSdk review_;
};

}  // namespace engine
