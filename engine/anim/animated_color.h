// Colour targets for animation tracks. A renderer, material holder or UI graphic implements
// AnimatedColor so an animator can tint or fade it without this package knowing what it is;
// ColorBinding forwards to any getter and setter for things that are not components themselves.
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

class AnimatedColor {
 public:
  virtual ~AnimatedColor() = default;
  virtual Color GetAnimatedColor() const = 0;
  virtual void SetAnimatedColor(Color color) = 0;
};

// Holds the last colour written when no getter is bound, so alpha-only tracks keep the tint.
class ColorBinding : public Component, public AnimatedColor {
 public:
  ColorBinding() = default;
  ColorBinding(std::function<Color()> getter, std::function<void(Color)> setter)
      : get(std::move(getter)), set(std::move(setter)) {}
  std::function<Color()> get;
  std::function<void(Color)> set;

  Color GetAnimatedColor() const override { return get ? get() : value_; }
  void SetAnimatedColor(Color color) override {
    value_ = color;
    if (set) set(color);
  }

 private:
  Color value_;
};

}  // namespace engine
