/*
 * Turns pointer events into clicks and drives the press animation, a spring stepped each update
 * that pulls visualScale towards pressScale or 1.
 */
#include "engine/ui/button.h"

#include <cmath>

#include "engine/core/engine.h"

namespace engine {
namespace {
std::function<void()>& ClickHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void Button::SetClickHook(std::function<void()> hook) { ClickHook() = std::move(hook); }

void Button::OnPointerDown(const PointerEventData&) {
  if (clickOnPress) Click();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!clickOnPress) Click();
}

void Button::Click() {
  // Calling an empty std::function throws, hence the test.
  if (ClickHook()) ClickHook()();
  onClick.Invoke(nullptr);
}

void Button::OnUpdate() {
  Selectable::OnUpdate();
  RectTransform* rt = object()->GetComponent<RectTransform>();
  if (!rt) return;
  float target = ShowsPressed() ? pressScale : 1.0f;
  // A lightly damped spring, in small steps so long frames stay stable.
  const float stiffness = 900, damping = 28, maxStep = 1.0f / 120.0f;
  float dt = Engine::Get().DeltaTime();
  while (dt > 0) {
    float h = std::min(dt, maxStep);
    // Speed is updated before scale. From rest at 1 with target 0.93, one full step gives speed
    // -0.525 and scale about 0.9956.
    scaleVelocity_ += ((target - rt->visualScale) * stiffness - scaleVelocity_ * damping) * h;
    rt->visualScale += scaleVelocity_ * h;
    dt -= h;
  }
  // Both must be small: while swinging through the target the scale is close but the speed is not.
  if (std::fabs(rt->visualScale - target) < 1e-4f && std::fabs(scaleVelocity_) < 1e-3f) {
    rt->visualScale = target;
    scaleVelocity_ = 0;
  }
}

void Button::OnDisable() {
  Selectable::OnDisable();
  // Otherwise a button hidden while held would come back squashed or still moving.
  scaleVelocity_ = 0;
  if (RectTransform* rt = object()->GetComponent<RectTransform>()) rt->visualScale = 1;
}

}  // namespace engine
