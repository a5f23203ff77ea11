#include "game/services/ui/hold_button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace game::svcui {

void HoldButton::OnPointerDown(const engine::PointerEventData&) {
  heldFor_ = budget_ = 0;
  repeats_ = 0;
}

void HoldButton::OnPointerClick(const engine::PointerEventData& e) {
  if (repeats_ == 0) Button::OnPointerClick(e);
}

void HoldButton::OnUpdate() {
  Button::OnUpdate();
  if (!ShowsPressed()) return;  // slid off the button: it waits until the finger comes back
  float dt = engine::Engine::Get().DeltaTime();
  heldFor_ += dt;
  float repeating = heldFor_ - holdDelay;
  if (repeating < 0) return;
  float doublings = doublingSeconds > 0 ? repeating / doublingSeconds : 0;
  float rate = std::min(maxRate, startRate * std::exp2(std::min(doublings, 30.0f)));
  if (repeats_ == 0) budget_ = 1;  // the first repeat comes as soon as the delay is over
  budget_ += rate * dt;
  int presses = std::min(static_cast<int>(budget_), maxPressesPerFrame);
  budget_ -= static_cast<float>(presses);
  budget_ = std::min(budget_, 1.0f);  // long frames never build up a burst
  for (int i = 0; i < presses; ++i) {
    ++repeats_;
    onClick.Invoke(nullptr);
  }
}

}  // namespace game::svcui
