// Slider: a value from 0 to 1 shown by stretching fillRect from the start of its parent to
// the value and placing handleRect at it. Setting the value clamps it; dragging over the
// slider (while interactable) sets it from the pointer. onValueChanged gets the new value
// (one float) when it actually changes.
#pragma once

#include "engine/assets/event_channel.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  Response onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value under a screen point, from the track (the fill's or the handle's parent).
  float ValueAt(Vec2 screenPoint) const;

  void OnEnable() override;

 protected:
  void OnPointerDown(const PointerEventData& e) override { SetValue(ValueAt(e.position)); }
  void OnPointerDrag(const PointerEventData& e) override { SetValue(ValueAt(e.position)); }

 private:
  bool Set(float value);
  void UpdateVisuals();
  float value_ = 0;
  bool warnedNaN_ = false;
};

}  // namespace engine
