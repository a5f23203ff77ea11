// The look of the cross-promotion widget: a small tappable card in the lower right corner of
// the screen ("MORE GAMES", a bobbing game icon and a NEW badge), above the HUD. A tap answers
// with a short speech bubble; the card takes the touch, so nothing below it is pressed. The
// widget's controller shows and hides the whole widget.
#pragma once

#include "engine/core/object.h"

namespace game::svcui {

class CrossPromoCard : public engine::Component {
 public:
  float bubbleSeconds = 2;
  engine::Ref<engine::Object> icon, bubble;

  void OnEnable() override;
  void OnUpdate() override;
  void Open();

 private:
  float age_ = 0;
  float bubbleLeft_ = 0;
};

// Builds the card into the widget object (which gets its own canvas).
CrossPromoCard* BuildCrossPromoCard(engine::Object* widget);

}  // namespace game::svcui
