/*
 * Finds the object a track path names, reads and writes one of its properties as an AnimValue, and
 * mixes whole poses. Resolve comes first: it caches the target, the colour interface and the rest
 * value that the later calls use. BlendPoses then pairs two poses with the binding list by index,
 * fills a missing side from rest, and leaves the mixing rule for each channel to BlendValues.
 */
#include "engine/anim/anim_binding.h"

#include "engine/core/log.h"

namespace engine {

AnimChannel ChannelOf(TrackProperty property) {
  switch (property) {
    case TrackProperty::Position: return AnimChannel::Position;
    case TrackProperty::Rotation:
    case TrackProperty::EulerRotation: return AnimChannel::Rotation;
    case TrackProperty::Scale: return AnimChannel::Scale;
    case TrackProperty::Color: return AnimChannel::Color;
    case TrackProperty::Alpha: return AnimChannel::Alpha;
    case TrackProperty::Active: return AnimChannel::Active;
  }
  return AnimChannel::Position;
}

namespace {

Object* FindPath(Object* root, const std::string& path) {
  Object* o = root;
  size_t start = 0;
  while (o && start < path.size()) {
    size_t slash = path.find('/', start);
    size_t end = slash == std::string::npos ? path.size() : slash;
    // Empty segments are skipped, so "Panel//Icon" and "Panel/Icon/" lead to the same object as
    // "Panel/Icon". An empty path never enters the loop and gives root itself.
    if (end > start) o = o->FindChild(path.substr(start, end - start));
    start = end + 1;
  }
  return o;
}

// The first component that implements AnimatedColor wins. AnimatedColor is not a Component, so the
// owner is handed back as well for the liveness check.
AnimatedColor* FindColor(Object* o, Component** owner) {
  for (auto& c : o->Components())
    if (auto* a = dynamic_cast<AnimatedColor*>(c.get())) {
      *owner = c.get();
      return a;
    }
  return nullptr;
}

}  // namespace

bool AnimBinding::Resolve(Object* root, const std::string& animatorName) {
  Object* o = FindPath(root, path);
  Component* owner = nullptr;
  AnimatedColor* c = nullptr;
  bool needsColor = channel == AnimChannel::Color || channel == AnimChannel::Alpha;
  if (o && needsColor) c = FindColor(o, &owner);
  if (!o || (needsColor && !c)) {
    // The flag outlives this call and a later success does not clear it, so repeated tries log
    // once.
    if (!warned)
      Log::Warning("Animator '" + animatorName + "': " + (o ? "no colour target on" : "no object at") + " path '" +
                   path + "'");
    warned = true;
    return false;
  }
  // Stored only after both lookups succeeded; a failed Resolve keeps the earlier target and rest
  // value.
  target = o;
  color = c;
  colorOwner = owner;
  // Read goes through target, color and colorOwner, so this must follow their assignment.
  rest = Read();
  return true;
}

bool AnimBinding::Valid() const {
  if (!target) return false;
  return !(channel == AnimChannel::Color || channel == AnimChannel::Alpha) || colorOwner;
}

AnimValue AnimBinding::Read() const {
  Object* o = target.Get();
  if (!o) return {};
  switch (channel) {
    case AnimChannel::Position: return ToAnimValue(o->transform.LocalPosition());
    case AnimChannel::Rotation: return ToAnimValue(o->transform.LocalRotation());
    case AnimChannel::Scale: return ToAnimValue(o->transform.LocalScale());
    case AnimChannel::Color: return colorOwner ? ToAnimValue(color->GetAnimatedColor()) : AnimValue{};
    case AnimChannel::Alpha: return colorOwner ? ToAnimValue(color->GetAnimatedColor().a) : AnimValue{};
    case AnimChannel::Active: return ToAnimValue(o->ActiveSelf() ? 1.0f : 0.0f);
  }
  return {};
}

void AnimBinding::Write(const AnimValue& value) const {
  Object* o = target.Get();
  if (!o) return;
  switch (channel) {
    case AnimChannel::Position: o->transform.SetLocalPosition(AsVec3(value)); break;
    case AnimChannel::Rotation: o->transform.SetLocalRotation(AsQuat(value).Normalized()); break;
    case AnimChannel::Scale: o->transform.SetLocalScale(AsVec3(value)); break;
    case AnimChannel::Color:
      if (colorOwner) color->SetAnimatedColor(AsColor(value));
      break;
    case AnimChannel::Alpha:
      if (colorOwner) {
        // Only alpha is replaced; red, green and blue keep what the target reports now, including
        // a colour written just before.
        Color c = color->GetAnimatedColor();
        c.a = value.v[0];
        color->SetAnimatedColor(c);
      }
      break;
    case AnimChannel::Active: o->SetActive(value.v[0] >= 0.5f); break;
  }
}

AnimValue BlendValues(AnimChannel channel, const AnimValue& from, const AnimValue& to, float weight) {
  if (weight <= 0) return from;
  if (weight >= 1) return to;
  // On and off cannot be mixed: a weight of 0.49 still gives from, 0.5 gives to.
  if (channel == AnimChannel::Active) return weight < 0.5f ? from : to;
  if (channel == AnimChannel::Rotation) return ToAnimValue(Nlerp(AsQuat(from), AsQuat(to), weight));
  AnimValue r;
  for (int i = 0; i < 4; ++i) r.v[i] = from.v[i] + (to.v[i] - from.v[i]) * weight;
  return r;
}

void BlendPoses(const std::vector<AnimBinding>& bindings, const AnimPose& from, const AnimPose& to, float weight,
                AnimPose& out) {
  // A pose taken before a binding was added does not set it.
  auto isSet = [](const AnimPose& p, size_t i) { return i < p.set.size() && p.set[i]; };
  // Reset wipes out before from and to are read, so out must be a different pose from both.
  out.Reset(bindings.size());
  for (size_t i = 0; i < bindings.size(); ++i) {
    bool inFrom = isSet(from, i), inTo = isSet(to, i);
    if (!inFrom && !inTo) continue;
    // With rest 0, from unset, to 10 and weight 0.3, a position component becomes 3.
    const AnimValue& a = inFrom ? from.values[i] : bindings[i].rest;
    const AnimValue& b = inTo ? to.values[i] : bindings[i].rest;
    out.values[i] = BlendValues(bindings[i].channel, a, b, weight);
    out.set[i] = 1;
  }
}

}  // namespace engine
