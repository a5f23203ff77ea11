/*
 * Keeps the list of switched-on wind zones and turns a zone's settings into a sample. PrepareStep
 * walks Live() and calls Sample() once per zone, where a strength or radius that is not finite
 * becomes 0.
 */
#include "engine/particles/wind_zone.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
// Built on first use, so a zone can register whatever the start-up order.
std::vector<WindZone*>& Registry() {
  static std::vector<WindZone*> zones;
  return zones;
}
}  // namespace

const std::vector<WindZone*>& WindZone::Live() { return Registry(); }

void WindZone::OnEnable() { Registry().push_back(this); }

void WindZone::OnDisable() {
  auto& zones = Registry();
  zones.erase(std::remove(zones.begin(), zones.end(), this), zones.end());
}

WindSample WindZone::Sample() const {
  if ((!std::isfinite(strength) || !std::isfinite(radius)) && !warned_) {
    warned_ = true;
    Log::Warning("WindZone '" + object()->name + "': strength or radius is not finite; it pushes nothing");
  }
  WindSample s;
  s.mode = mode;
  s.strength = std::isfinite(strength) ? strength : 0.0f;
  s.radius = std::isfinite(radius) ? std::max(0.0f, radius) : 0.0f;
  s.center = transform().Position();
  s.push = transform().Forward().Normalized() * s.strength;
  return s;
}

}  // namespace engine
