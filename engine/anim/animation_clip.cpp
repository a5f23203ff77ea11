/*
 * Builds keyframe clips and samples their tracks. The typed methods pack a value into four floats
 * and pass it to AddKey, which keeps one track per path and property with its keys in time order.
 * Evaluate relies on that order to find the two keys around a time, mixes them and turns Euler
 * angles into a quaternion last. Adding a key or an event raises the clip's version.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace engine {

AnimValue ToAnimValue(Vec3 a) { return {{a.x, a.y, a.z, 0}}; }
AnimValue ToAnimValue(Quat q) { return {{q.x, q.y, q.z, q.w}}; }
AnimValue ToAnimValue(Color c) { return {{c.r, c.g, c.b, c.a}}; }
// Single numbers, such as alpha and the active flag, travel in the first slot.
AnimValue ToAnimValue(float f) { return {{f, 0, 0, 0}}; }

namespace {

AnimValue LerpValue(const AnimValue& a, const AnimValue& b, float t) {
  AnimValue r;
  for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
  return r;
}

// Rotation keys are stored as given; the track's kind says how they mix.
AnimValue Mix(TrackProperty p, const AnimValue& a, const AnimValue& b, float t) {
  // Holds the earlier key for the whole span, so the flag changes only when the next key's time is
  // reached.
  if (p == TrackProperty::Active) return t < 1.0f ? a : b;
  if (p == TrackProperty::Rotation) return ToAnimValue(Nlerp(AsQuat(a), AsQuat(b), t));
  // Euler keys mix here as plain degrees, so 0 to 360 passes through 180 and makes a full turn,
  // which a quaternion mix of the same two keys would lose.
  return LerpValue(a, b, t);
}

// Runs after mixing, so both rotation kinds leave Evaluate as quaternions.
AnimValue Finish(TrackProperty p, const AnimValue& a) {
  return p == TrackProperty::EulerRotation ? ToAnimValue(Quat::Euler(AsVec3(a))) : a;
}

}  // namespace

AnimValue AnimationTrack::Evaluate(float time) const {
  if (keys.empty()) return {};
  // Times outside the keys hold the nearest end value; a track with one key is constant.
  if (time <= keys.front().time) return Finish(property, keys.front().value);
  if (time >= keys.back().time) return Finish(property, keys.back().value);
  // The two checks above leave a time strictly between the first and last key, so next is neither
  // the first key nor the end, and the key before it exists.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  // Keys at 1 and 3 sampled at 1.5 give t = 0.25.
  float t = span > 0 ? (time - a.time) / span : 1.0f;
  return Finish(property, Mix(property, a.value, b.value, t));
}

AnimationClip& AnimationClip::AddKey(const std::string& path, TrackProperty property, float time, AnimValue value) {
  // Rotation and EulerRotation on one path are different properties, so they get separate tracks.
  auto track = std::find_if(tracks_.begin(), tracks_.end(),
                            [&](const AnimationTrack& t) { return t.path == path && t.property == property; });
  if (track == tracks_.end()) {
    tracks_.push_back({path, property, {}});
    // push_back may move the tracks, so the iterator is taken again.
    track = tracks_.end() - 1;
  }
  // Inserts after keys of equal time. Between other keys, two keys at the same time make a jump:
  // the first ends the span before it, the second starts the one after.
  auto at = std::upper_bound(track->keys.begin(), track->keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  track->keys.insert(at, {time, value});
  ++version_;
  return *this;
}

AnimationClip& AnimationClip::Position(const std::string& path, float time, Vec3 local) {
  return AddKey(path, TrackProperty::Position, time, ToAnimValue(local));
}
AnimationClip& AnimationClip::Rotation(const std::string& path, float time, Quat local) {
  return AddKey(path, TrackProperty::Rotation, time, ToAnimValue(local.Normalized()));
}
AnimationClip& AnimationClip::Euler(const std::string& path, float time, Vec3 localDegrees) {
  // Kept as given, since reducing the angles would drop turns beyond a full circle.
  return AddKey(path, TrackProperty::EulerRotation, time, ToAnimValue(localDegrees));
}
AnimationClip& AnimationClip::Scale(const std::string& path, float time, Vec3 local) {
  return AddKey(path, TrackProperty::Scale, time, ToAnimValue(local));
}
AnimationClip& AnimationClip::Tint(const std::string& path, float time, Color color) {
  return AddKey(path, TrackProperty::Color, time, ToAnimValue(color));
}
AnimationClip& AnimationClip::Alpha(const std::string& path, float time, float alpha) {
  return AddKey(path, TrackProperty::Alpha, time, ToAnimValue(alpha));
}
AnimationClip& AnimationClip::Active(const std::string& path, float time, bool shown) {
  return AddKey(path, TrackProperty::Active, time, ToAnimValue(shown ? 1.0f : 0.0f));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName, Response response) {
  // Events at the same time stay in the order they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, {time, std::move(eventName), std::move(response)});
  ++version_;
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName, std::function<void()> call) {
  Response r;
  // The plain callback ignores the payload; wrapping it lets both overloads share one insertion
  // path.
  r.Add([call = std::move(call)](const Payload*) { call(); });
  return AddEvent(time, std::move(eventName), std::move(r));
}

}  // namespace engine
