/*
 * Keeps a clamped value and mirrors it into the anchors of the fill and handle. Pointer input runs
 * the other way: ValueAt turns a screen point into a value, and SetValue stores it and notifies
 * listeners if it changed.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

bool Slider::Set(float value) {
  if (!std::isfinite(value)) {
    // Warns once per slider, so a caller passing bad values each frame does not flood the log.
    if (!warnedNaN_) Log::Warning("Slider: value is not a number, ignored");
    warnedNaN_ = true;
    return false;
  }
  float v = Clamp01(value);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  return changed;
}

void Slider::SetValue(float value) {
  // Compares after clamping: setting 1.5 on a slider already at 1 sends no event.
  if (Set(value)) {
    Payload payload{engine::Value(value_)};
    onValueChanged.Invoke(&payload);
  }
}

void Slider::SetValueWithoutNotify(float value) { Set(value); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  bool horizontal = Horizontal(direction), reversed = Reversed(direction);
  auto axis = [horizontal](Vec2& v) -> float& { return horizontal ? v.x : v.y; };
  if (RectTransform* fill = fillRect.Get()) {
    // Example: RightToLeft at 0.3 spans anchors 0.7 to 1, so the fill grows from the right edge.
    axis(fill->anchorMin) = reversed ? 1 - value_ : 0;
    axis(fill->anchorMax) = reversed ? 1 : value_;
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = reversed ? 1 - value_ : value_;
    axis(handle->anchorMin) = at;
    axis(handle->anchorMax) = at;
  }
}

float Slider::ValueAt(Vec2 p) const {
  const RectTransform* part = fillRect ? fillRect.Get() : handleRect.Get();
  // Measures against the parent because the fill's own rect changes with the value.
  const Object* track = part && part->object()->Parent() ? part->object()->Parent() : object();
  Rect2D r = FrameOf(track).rect;
  bool horizontal = Horizontal(direction);
  float length = horizontal ? r.width : r.height;
  // An empty track or bad point returns the current value, which SetValue then sees as no change.
  if (!(length > 0) || !std::isfinite(p.x) || !std::isfinite(p.y)) return value_;
  float t = horizontal ? (p.x - r.x) / length : (p.y - r.y) / length;
  return Clamp01(Reversed(direction) ? 1 - t : t);
}

}  // namespace engine
