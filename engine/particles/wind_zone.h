// Wind zones push the particles of every system while they are active and enabled.
// Directional: along the zone's forward everywhere. Spherical: away from its centre, full strength
// at the centre fading linearly to nothing at the radius. Strength is an acceleration (units/s²),
// scaled by each system's externalForces.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

enum class WindMode { Directional, Spherical };

// A zone's pose and settings taken once per step, so the per-particle test reads no transforms.
struct WindSample {
  WindMode mode = WindMode::Directional;
  Vec3 center, push;  // push: direction times strength (directional)
  float strength = 0, radius = 0;
  Vec3 At(Vec3 world) const {
    if (mode == WindMode::Directional) return push;
    Vec3 d = world - center;
    float distSq = d.LengthSq();
    if (distSq >= radius * radius || distSq < 1e-12f) return {};  // at the centre no way is away
    float dist = std::sqrt(distSq);
    return d * (strength * (1.0f - dist / radius) / dist);
  }
  // At(world) == 0, without working out the push where the zone cannot reach.
  bool CalmAt(Vec3 world) const {
    if (mode == WindMode::Directional) return push == Vec3{};
    float distSq = (world - center).LengthSq();
    return distSq >= radius * radius || distSq < 1e-12f || At(world) == Vec3{};
  }
};

class WindZone : public Component {
 public:
  WindZone() = default;
  WindZone(WindMode windMode, float windStrength, float windRadius = 5)
      : mode(windMode), strength(windStrength), radius(windRadius) {}
  WindMode mode = WindMode::Spherical;
  float strength = 1;
  float radius = 5;

  WindSample Sample() const;
  Vec3 ForceAt(Vec3 world) const { return Sample().At(world); }

  void OnEnable() override;
  void OnDisable() override;

  // Every live zone, in the order they were switched on.
  static const std::vector<WindZone*>& Live();

 private:
  mutable bool warned_ = false;
};

}  // namespace engine
