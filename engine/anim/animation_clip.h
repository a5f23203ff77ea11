// Animation clips: keyframed tracks on objects below an animator, and events at times.
//
// A track addresses one object by its child path from the animator's object ("Panel/Icon"; empty:
// the animator's own object) and one property of it. Keys are linear between their times and hold
// the first / last value outside them; Active tracks step (shown from a key of true on). Rotation
// keys are either quaternions (nlerp) or Euler degrees interpolated per axis, so a spin of 0 to
// 360 turns all the way round. Colour and Alpha write to the object's AnimatedColor component.
// An event calls its bound response when playback passes its time (the rule is the Animator's).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/math/math.h"

namespace engine {

enum class TrackProperty { Position, Rotation, EulerRotation, Scale, Color, Alpha, Active };

// Up to four floats: a vector, a quaternion (x, y, z, w), a colour or one value.
struct AnimValue {
  float v[4] = {0, 0, 0, 0};
};

AnimValue ToAnimValue(Vec3 a);
AnimValue ToAnimValue(Quat q);
AnimValue ToAnimValue(Color c);
AnimValue ToAnimValue(float f);
inline Vec3 AsVec3(const AnimValue& a) { return {a.v[0], a.v[1], a.v[2]}; }
inline Quat AsQuat(const AnimValue& a) { return {a.v[0], a.v[1], a.v[2], a.v[3]}; }
inline Color AsColor(const AnimValue& a) { return {a.v[0], a.v[1], a.v[2], a.v[3]}; }

struct Keyframe {
  float time = 0;
  AnimValue value;
};

struct AnimationTrack {
  std::string path;
  TrackProperty property = TrackProperty::Position;
  std::vector<Keyframe> keys;  // sorted by time
  // The value at a time in seconds; both rotation kinds give a quaternion.
  AnimValue Evaluate(float time) const;
};

struct AnimationEvent {
  float time = 0;  // seconds from the clip's start
  std::string name;
  Response response;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string clipName = "Clip", float clipDuration = 1.0f, bool clipLoop = false)
      : name(std::move(clipName)), duration(clipDuration), loop(clipLoop) {}

  std::string name;
  float duration;  // seconds; 0 is a still pose
  bool loop;

  // Builders; each returns the clip so keys chain. Keys may be added in any time order.
  AnimationClip& Position(const std::string& path, float time, Vec3 local);
  AnimationClip& Rotation(const std::string& path, float time, Quat local);
  AnimationClip& Euler(const std::string& path, float time, Vec3 localDegrees);
  AnimationClip& Scale(const std::string& path, float time, Vec3 local);
  AnimationClip& Tint(const std::string& path, float time, Color color);
  AnimationClip& Alpha(const std::string& path, float time, float alpha);
  AnimationClip& Active(const std::string& path, float time, bool shown);
  AnimationClip& AddKey(const std::string& path, TrackProperty property, float time, AnimValue value);

  // Events at the same time run in the order they were added.
  AnimationClip& AddEvent(float time, std::string eventName, Response response);
  AnimationClip& AddEvent(float time, std::string eventName, std::function<void()> call);

  const std::vector<AnimationTrack>& Tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& Events() const { return events_; }
  // Bumped by every builder call, so animators know to rebind.
  int Version() const { return version_; }

 private:
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;  // sorted by time
  int version_ = 0;
};

}  // namespace engine
