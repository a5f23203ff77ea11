// A physical leaf: scattered, turned and tinted at random when created, and pushed away from the
// blower's nozzle while the pointer is held anywhere (the push fades to nothing at radius).
// ParticleBoundaries is a diagnostic on a particle system: it logs "Hey" on each particle hit.
#pragma once

#include <memory>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/physics/physics_components.h"
#include "engine/render/material.h"

namespace game {

class Leaf : public engine::Component {
 public:
  static constexpr const char* kColorProperty = "_BaseColor";
  engine::Ref<engine::Object> leafBlowerPoint;
  float radius = 3;
  float force = 4;
  float randomX = 0, randomZ = 0;
  engine::Color minColor, maxColor;

  void OnCreate() override;
  void OnUpdate() override;
  engine::Rigidbody* Body() const { return rb.Get(); }

 private:
  engine::Ref<engine::Rigidbody> rb;
  engine::Material* leafMat = nullptr;
};

class ParticleBoundaries : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> part;
  std::vector<engine::ParticleCollisionEvent> collisionEvents;  // not read

  void OnCreate() override;
};

}  // namespace game
