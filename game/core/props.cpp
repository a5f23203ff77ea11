#include "game/core/props.h"

#include <cstring>

#include "engine/core/engine.h"

namespace game {

void Rotate::OnUpdate() {
  engine::Vec3 step = vector * (speed * engine::Time::DeltaTime());
  if (!turnKnown_ || std::memcmp(&step, &stepOf_, sizeof step) != 0) {  // to the bit: -0 turns otherwise than 0
    stepOf_ = step;
    turn_ = engine::Quat::Euler(step);
    turnKnown_ = true;
  }
  transform().SetLocalRotation(transform().LocalRotation() * turn_);  // Transform::Rotate, with the turn kept
}

void FreezePosition::OnCreate() { frozenPosition = transform().Position(); }

void FreezePosition::OnUpdate() { transform().SetPosition(frozenPosition); }

}  // namespace game
