/*
 * Runs one ad at a time on a prebuilt screen, driven by the clock its caller passes to Update.
 * Show stores the length and the callback, Update adds up the played time, and Refresh derives
 * every visible widget from that state, so a method that changes state while the screen stays up
 * calls Refresh afterwards. An ad ends either through Close, which reports whether it was watched
 * to the end, or through Hide, which reports nothing.
 */
#include "game/services/ui/ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/services/ui/services_screens.h"

namespace game::svcui {

void AdOverlay::Show(engine::AdKind kind, float seconds, std::function<void(bool)> onClose) {
  // Written as a negated comparison so that NaN fails it too; an infinite length would otherwise
  // never finish.
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    if (!warnedSeconds_) engine::Log::Warning("AdOverlay: ad length " + std::to_string(seconds) + " s; shown as 0 s");
    warnedSeconds_ = true;
    seconds = 0;
  }
  kind_ = kind;
  seconds_ = seconds;
  // now_ is left alone: Update keeps it current even while nothing shows, so hidden time is not
  // counted as played.
  played_ = shownFor_ = 0;
  confirming_ = false;
  onClose_ = std::move(onClose);
  showing_ = true;
  SetShown(screen, true);
  Refresh();
}

void AdOverlay::Hide() {
  showing_ = confirming_ = false;
  // The callback is dropped uncalled, so Close has to take it out before calling this.
  onClose_ = nullptr;
  SetShown(screen, false);
}

void AdOverlay::SetBannerShown(bool shown) { SetShown(banner, shown); }

bool AdOverlay::CanClose() const {
  // A 1 s interstitial can be closed at 1 s, although closeDelay is 2.
  return showing_ && (kind_ == engine::AdKind::RewardedVideo || Finished() || played_ >= closeDelay);
}

void AdOverlay::Update(double now) {
  // A clock that stands still or runs backwards adds nothing.
  double dt = now > now_ ? now - now_ : 0;
  now_ = now;
  if (!showing_) return;
  shownFor_ += dt;
  if (!confirming_) played_ += dt;
  // played_ runs on through the end card: a 5 s video with 1.5 s of end card closes at 6.5 s.
  if (Finished() && played_ >= seconds_ + endCardSeconds) return Close(true);
  Refresh();
}

void AdOverlay::PressClose() {
  if (!CanClose() || confirming_) return;
  if (kind_ == engine::AdKind::RewardedVideo && !Finished()) {
    confirming_ = true;  // the video waits while the player decides
    Refresh();
    return;
  }
  // A rewarded video gets here only when finished, so it reports true; an interstitial skipped
  // early reports false.
  Close(Finished());
}

void AdOverlay::KeepWatching() {
  confirming_ = false;
  Refresh();
}

void AdOverlay::CloseAnyway() {
  if (showing_) Close(Finished());
}

void AdOverlay::Close(bool watchedToEnd) {
  // Hide also comes before the call, or it would take down an ad that the callback has just shown.
  auto done = std::move(onClose_);  // the callback may show the next ad
  Hide();
  if (done) done(watchedToEnd);
}

void AdOverlay::Refresh() {
  bool rewarded = kind_ == engine::AdKind::RewardedVideo;
  bool finished = Finished();
  // Rounds up, so 3.2 s left reads 4; the tiny subtraction stops rounding noise just above 3 from
  // reading 4.
  int left = static_cast<int>(std::ceil(seconds_ - played_ - 1e-6));
  if (engine::Text* t = countdown.Get()) {
    if (finished)
      t->text = rewarded ? "Reward earned!" : "Thanks for watching!";
    else
      t->text = std::string(rewarded ? "Reward in " : "Ad ends in ") + std::to_string(left) + "\xE2\x80\xA6";
    t->color = finished ? engine::Color::Hex(0x2fb84a) : engine::Color::Hex(0x1d2b4a);
  }
  if (engine::Text* t = hint.Get())
    t->text = finished ? "Back to the game in a moment" : rewarded ? "Watch to the end to get your reward"
                                                                  : "The game goes on right after";
  if (engine::RectTransform* fill = progressFill.Get())
    fill->anchorMax.x = seconds_ > 0 ? engine::Clamp01(static_cast<float>(played_ / seconds_)) : 1;
  bool canClose = CanClose();
  // With the question up both corner widgets are hidden, since canClose stays true for a rewarded
  // video.
  SetShown(closeButton, canClose && !confirming_);
  SetShown(closeWait, !canClose);
  if (engine::Text* t = closeWaitText.Get())
    t->text = "Skip in " + std::to_string(static_cast<int>(std::ceil(closeDelay - played_ - 1e-6)));
  SetShown(confirm, confirming_);
  SetShown(endBadge, finished);
  SetShown(playBadge, !finished);
  Animate();
}

// The "video": paint blobs drifting while it plays (frozen while paused), the card popping in.
void AdOverlay::Animate() {
  const engine::Vec2 homes[3] = {{-230, 60}, {40, -90}, {250, 110}};
  for (int i = 0; i < 3; ++i) {
    auto* rt = blobs[i].Get() ? blobs[i].Get()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) continue;
    // Speeds 0.9, 1.25 and 1.6 and separate starting phases keep the three blobs from moving in
    // step.
    float t = static_cast<float>(played_) * (0.9f + 0.35f * static_cast<float>(i)) + static_cast<float>(i) * 2.1f;
    rt->anchoredPosition = homes[i] + engine::Vec2{std::sin(t) * 90, std::cos(t * 1.3f) * 60};
  }
  // Uses time on screen, so the badge still pulses while the question pauses the video.
  if (auto* rt = playBadge.Get() ? playBadge.Get()->GetComponent<engine::RectTransform>() : nullptr)
    rt->visualScale = 1 + 0.06f * std::sin(static_cast<float>(shownFor_) * 5);
  if (auto* rt = card.Get() ? card.Get()->GetComponent<engine::RectTransform>() : nullptr)
    rt->visualScale = PopIn(shownFor_, 0.3);
}

}  // namespace game::svcui
