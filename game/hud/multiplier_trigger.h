// MultiplierTrigger: sets the multiplier of the doubled earnings (2 to 5, not saved) and shows the
// amount it would pay, "+" stars x multiplier x 10. The scene's moving multiplier display calls
// one operation as its needle enters each zone.
#pragma once

#include "engine/assets/variables.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

class MultiplierTrigger : public engine::Component {
 public:
  engine::Ref<engine::Text> txtMultiplier;
  engine::IntVariableObject* intMultiplier = nullptr;
  engine::IntVariableObject* intStars = nullptr;

  void ToTwo() { SetMultiplier(2); }
  void ToThree() { SetMultiplier(3); }
  void ToFour() { SetMultiplier(4); }
  void ToFive() { SetMultiplier(5); }
  // The same for any multiplier the display has a zone for.
  void SetMultiplier(int n);
};

}  // namespace game
