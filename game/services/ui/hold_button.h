// A button that also repeats while held: after holdDelay seconds it presses again and again,
// faster the longer it is held (up to maxRate presses a second), so a tester can step a value
// by thousands without thousands of taps. A release after repeats adds no extra press.
#pragma once

#include "engine/ui/button.h"

namespace game::svcui {

class HoldButton : public engine::Button {
 public:
  float holdDelay = 0.4f;
  float startRate = 8;   // presses a second once repeating
  float doublingSeconds = 1;  // the rate doubles this often
  float maxRate = 600;
  int maxPressesPerFrame = 40;

  void OnUpdate() override;

 protected:
  void OnPointerDown(const engine::PointerEventData&) override;
  void OnPointerClick(const engine::PointerEventData& e) override;

 private:
  float heldFor_ = 0;
  float budget_ = 0;
  int repeats_ = 0;
};

}  // namespace game::svcui
