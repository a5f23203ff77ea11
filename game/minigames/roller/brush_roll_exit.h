// A trigger volume around a roller level's paint area: a collider tagged "roll" entering or
// staying in it calls OnBrushAreaEnter (every physics step it stays), leaving it calls
// OnBrushAreaExit. Other tags are ignored.
#pragma once

#include "engine/assets/event_channel.h"
#include "engine/physics/physics_components.h"

namespace game {

class BrushRollExit : public engine::Component {
 public:
  static constexpr const char* kRollTag = "roll";
  engine::Response OnBrushAreaExit;
  engine::Response OnBrushAreaEnter;

  void OnTriggerEnter(engine::Collider* other) override { Call(other, OnBrushAreaEnter); }
  void OnTriggerStay(engine::Collider* other) override { Call(other, OnBrushAreaEnter); }
  void OnTriggerExit(engine::Collider* other) override { Call(other, OnBrushAreaExit); }

 private:
  static void Call(engine::Collider* other, const engine::Response& r) {
    if (other && other->CompareTag(kRollTag)) r.Invoke(nullptr);
  }
};

}  // namespace game
