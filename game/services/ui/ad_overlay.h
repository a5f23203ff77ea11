// The full-screen ad overlay and the banner strip the local ads SDK shows: a dimmed screen that
// takes every touch, a bright "Sponsored video" card with a playing picture, a progress bar and
// a countdown, and a close button. An interstitial can be closed once closeDelay has passed; a
// rewarded video can be closed at any time, but closing it early asks first and then pays
// nothing (watchedToEnd false). After the video an end card shows for endCardSeconds and the
// overlay closes by itself, so nothing ever waits for a tap. The SDK's own test modes (early
// close, lost close events) act through Hide and the SDK, not here.
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/sdk/ads_sdk.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game::svcui {

class AdOverlay : public engine::Component, public engine::AdPresenter {
 public:
  float closeDelay = 2;  // seconds of an interstitial before it can be skipped
  float endCardSeconds = 1.5f;

  // The widgets (BuildAdOverlay sets them).
  engine::Ref<engine::Object> screen, banner, closeButton, closeWait, confirm, endBadge, playBadge;
  engine::Ref<engine::Text> countdown, hint, closeWaitText;
  engine::Ref<engine::RectTransform> progressFill;  // its width follows the video
  engine::Ref<engine::Object> card, blobs[3];

  // AdPresenter.
  void Show(engine::AdKind kind, float seconds, std::function<void(bool watchedToEnd)> onClose) override;
  void Hide() override;
  bool IsShowing() const override { return showing_; }
  void SetBannerShown(bool shown) override;
  void Update(double now) override;

  // The overlay's buttons.
  void PressClose();
  void KeepWatching();
  void CloseAnyway();

  bool CanClose() const;
  bool Finished() const { return played_ >= seconds_; }

 private:
  void Close(bool watchedToEnd);
  void Refresh();
  void Animate();

  engine::AdKind kind_ = engine::AdKind::Interstitial;
  std::function<void(bool)> onClose_;
  bool showing_ = false;
  bool confirming_ = false;
  bool warnedSeconds_ = false;
  double now_ = 0;
  double played_ = 0;   // seconds of video played (stops while the close question is up)
  double shownFor_ = 0;  // seconds on screen, for the pop-in
  double seconds_ = 0;
};

// The overlay's object under parent (a survivor, so it works in every scene), hidden until an
// ad is shown.
AdOverlay* BuildAdOverlay(engine::Object* parent);

}  // namespace game::svcui
