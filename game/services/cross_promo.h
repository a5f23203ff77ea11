// The cross-promotion widget's controller, in the "CrossPromo" scene: it survives every load and
// shows or hides the widget when the Main scene or the shop asks (payload 0 hides, any other
// integer shows).
#pragma once

#include "engine/assets/event_channel.h"
#include "engine/core/object.h"

namespace game {

class CrossPromoController : public engine::Component {
 public:
  engine::Ref<engine::Object> crossPromoObj;

  void OnCreate() override;
  void SetCrossPromoActive(const engine::Payload* o);
};

}  // namespace game
