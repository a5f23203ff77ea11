// The in-game rating dialog the local review flow shows: "Enjoying Fresh Coat?", five stars to
// tap (a face and a word follow the choice), Not now and Submit. Submit waits for a star.
// onDone gets the stars, or 0 for Not now; the dialog thanks the player briefly and goes.
// A dimmed screen behind it takes every touch while it is up.
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/sdk/review_sdk.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game::svcui {

class RatingDialog : public engine::Component, public engine::RatingPresenter {
 public:
  static constexpr int kStars = 5;
  float thanksSeconds = 0.9f;

  // The widgets (BuildRatingDialog sets them).
  engine::Ref<engine::Object> screen, card;
  engine::Ref<engine::Object> litStars[kStars];
  engine::Ref<engine::Text> title, mood;
  engine::Ref<engine::Image> face;
  engine::Ref<engine::Button> submit, notNow;

  void Show(std::function<void(int stars)> onDone) override;
  bool IsShowing() const override { return asking_; }
  void Update(double now) override;

  void PickStars(int stars);
  void Submit();
  void NotNow();

 private:
  void Answer(int stars);
  void Refresh();

  std::function<void(int)> onDone_;
  bool asking_ = false;
  int stars_ = 0;
  double now_ = 0;
  double shownAt_ = 0;
  double goneAt_ = -1;  // while thanking: when the dialog goes
};

// The dialog's object under parent, hidden until shown.
RatingDialog* BuildRatingDialog(engine::Object* parent);

}  // namespace game::svcui
