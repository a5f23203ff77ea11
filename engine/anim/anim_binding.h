// Where an animator writes: one property of one object below it, found once by path, and the
// pose buffers that carry a value per binding between sampling, blending and writing.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animated_color.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/object.h"

namespace engine {

// Both rotation track kinds write one rotation channel, so they blend with each other.
enum class AnimChannel { Position, Rotation, Scale, Color, Alpha, Active };
AnimChannel ChannelOf(TrackProperty property);

struct AnimBinding {
  std::string path;
  AnimChannel channel = AnimChannel::Position;
  Ref<Object> target;
  Ref<Component> colorOwner;  // the component behind color, for liveness
  AnimatedColor* color = nullptr;
  AnimValue rest;  // the value found at binding: what a state that does not animate it blends to
  bool warned = false;

  // Finds the target below root; false (and one log line per binding) when it is missing.
  bool Resolve(Object* root, const std::string& animatorName);
  bool Valid() const;
  AnimValue Read() const;
  void Write(const AnimValue& value) const;
};

AnimValue BlendValues(AnimChannel channel, const AnimValue& from, const AnimValue& to, float weight);

// A value per binding and whether the pose sets it.
struct AnimPose {
  std::vector<AnimValue> values;
  std::vector<char> set;
  void Reset(size_t count) {
    values.assign(count, AnimValue{});
    set.assign(count, 0);
  }
};

// out = from blended towards to by weight; a binding set by only one side blends with its rest value.
void BlendPoses(const std::vector<AnimBinding>& bindings, const AnimPose& from, const AnimPose& to, float weight,
                AnimPose& out);

}  // namespace engine
