/*
 * Small helpers for screen objects: a null-tolerant show or hide, and a pop-in scale curve.
 */
#include "game/services/ui/services_screens.h"

#include "engine/math/math.h"

namespace game::svcui {

void SetShown(const engine::Ref<engine::Object>& o, bool shown) {
  if (engine::Object* obj = o.Get()) obj->SetActive(shown);
}

// At duration 1, t = 0.58 gives about 1.10, the peak.
float PopIn(double t, double duration) {
  float x = duration > 0 ? engine::Clamp01(static_cast<float>(t / duration)) : 1.0f;
  const float overshoot = 1.7f;
  float u = x - 1;
  return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
}

}  // namespace game::svcui
