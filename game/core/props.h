// Small scene props: spinning parts, an object pinned where it started, and a relay that lets an
// animation event call the methods wired in the scene. Each works alone every frame.
#pragma once

#include "engine/assets/event_channel.h"
#include "engine/core/object.h"

namespace game {

// Turns the object about its own axes by vector x speed degrees per second (wheels, rollers).
class Rotate : public engine::Component {
 public:
  float speed = 1;      // set by the level each frame; 0 stops, negative turns back
  engine::Vec3 vector;  // degrees per second about x, y, z at speed 1

  void OnUpdate() override;

 private:
  // The turn of the last frame's step: a steady speed and frame time give the same step, whose
  // sines and cosines need not be worked out again.
  engine::Vec3 stepOf_;
  engine::Quat turn_;
  bool turnKnown_ = false;
};

// Keeps the object at the world position it had when created, whatever its parent does.
class FreezePosition : public engine::Component {
 public:
  void OnCreate() override;
  void OnUpdate() override;
  engine::Vec3 FrozenPosition() const { return frozenPosition; }

 private:
  engine::Vec3 frozenPosition;
};

// Animation events call Trigger; the scene decides what it runs.
class AnimationTrigger : public engine::Component {
 public:
  engine::Response triggerEvent;
  void Trigger() { triggerEvent.Invoke(nullptr); }
};

}  // namespace game
