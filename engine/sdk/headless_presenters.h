// Presenters with nothing on screen, for headless runs, tests and the autoplay bot: an ad is
// watched to the end when its countdown has run out in game time, and the rating dialog is
// answered after `answerSeconds` with `stars` (0: dismissed). A test can press close at any time.
#pragma once

#include "engine/sdk/ads_sdk.h"
#include "engine/sdk/review_sdk.h"

namespace engine {

class HeadlessAdPresenter : public AdPresenter {
 public:
  void Show(AdKind kind, float seconds, std::function<void(bool watchedToEnd)> onClose) override;
  void Hide() override;
  bool IsShowing() const override { return showing_; }
  void SetBannerShown(bool shown) override { banner_ = shown; }
  void Update(double now) override;

  void PressClose();  // the player closes the ad now; before the end it is not watched to the end
  bool BannerShown() const { return banner_; }
  AdKind Kind() const { return kind_; }
  int ShowCount() const { return shows_; }

 private:
  void Close(bool watchedToEnd);
  double now_ = 0;
  double endsAt_ = 0;
  bool showing_ = false;
  bool banner_ = false;
  int shows_ = 0;
  AdKind kind_ = AdKind::Interstitial;
  std::function<void(bool)> onClose_;
};

class HeadlessRatingPresenter : public RatingPresenter {
 public:
  int stars = 0;
  float answerSeconds = 1.0f;

  void Show(std::function<void(int stars)> onDone) override;
  bool IsShowing() const override { return showing_; }
  void Update(double now) override;
  int ShowCount() const { return shows_; }

 private:
  double now_ = 0;
  double answerAt_ = 0;
  bool showing_ = false;
  int shows_ = 0;
  std::function<void(int)> onDone_;
};

}  // namespace engine
