/*
 * Stands in for the on-screen ad and rating dialog by comparing the game time from Update with an
 * end time fixed in Show, then calling the stored callback once.
 */
#include "engine/sdk/headless_presenters.h"

namespace engine {

void HeadlessAdPresenter::Show(AdKind kind, float seconds, std::function<void(bool)> onClose) {
  showing_ = true;
  kind_ = kind;
  ++shows_;
  endsAt_ = now_ + (seconds > 0 ? seconds : 0);
  onClose_ = std::move(onClose);
}

void HeadlessAdPresenter::Hide() {
  showing_ = false;
  onClose_ = nullptr;
}

void HeadlessAdPresenter::Update(double now) {
  now_ = now;
  if (showing_ && now_ + 1e-9 >= endsAt_) Close(true);
}

void HeadlessAdPresenter::PressClose() {
  if (showing_) Close(now_ + 1e-9 >= endsAt_);
}

void HeadlessAdPresenter::Close(bool watchedToEnd) {
  showing_ = false;
  auto done = std::move(onClose_);  // the callback may show the next ad
  // A moved-from std::function has an unspecified value, so it is emptied before the call;
  // clearing it afterwards would wipe a callback stored by a nested Show.
  onClose_ = nullptr;
  if (done) done(watchedToEnd);
}

void HeadlessRatingPresenter::Show(std::function<void(int)> onDone) {
  showing_ = true;
  ++shows_;
  answerAt_ = now_ + answerSeconds;
  onDone_ = std::move(onDone);
}

void HeadlessRatingPresenter::Update(double now) {
  now_ = now;
  if (!showing_ || now_ + 1e-9 < answerAt_) return;
  showing_ = false;
  auto done = std::move(onDone_);
  onDone_ = nullptr;
  if (done) done(stars);
}

}  // namespace engine
