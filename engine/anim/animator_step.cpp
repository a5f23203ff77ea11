// One animator update: advance the layers, fire passed events, take transitions, sample, blend
// and write the pose.
#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"

namespace engine {

namespace {

constexpr int kMaxLoopsPerStep = 64;  // a stalled frame must not fire a loop's events forever

struct MotionPair {
  const BlendMotion* a = nullptr;
  const BlendMotion* b = nullptr;
  float weight = 0;  // of b
};

// Finds the motions on either side of value and how far it lies between them: with thresholds 0, 2
// and 6, a value of 3 gives the motions at 2 and 6 with weight 0.25. Outside the range the end
// motion is paired with itself, so the pointers are null only when there are no motions.
MotionPair FindPair(const AnimatorState& state, float value) {
  const auto& m = state.motions;
  if (m.empty()) return {};
  if (value <= m.front().threshold) return {&m.front(), &m.front(), 0};
  if (value >= m.back().threshold) return {&m.back(), &m.back(), 0};
  for (size_t i = 1; i < m.size(); ++i)
    if (value <= m[i].threshold) {
      float span = m[i].threshold - m[i - 1].threshold;
      return {&m[i - 1], &m[i], span > 0 ? (value - m[i - 1].threshold) / span : 1.0f};
    }
  return {&m.back(), &m.back(), 0};
}

// A null clip and a duration that is zero, negative or not finite all count as length 0, which
// callers treat as a still pose instead of dividing by it.
float ClipLength(const AnimationClip* clip) {
  return clip && clip->duration > 0 && std::isfinite(clip->duration) ? clip->duration : 0.0f;
}

}  // namespace

void Animator::Step(float dt) {
  if (!object()) return;  // not on an object yet: nothing to animate
  if (!std::isfinite(dt) || dt < 0) {
    Warn("a frame time that is negative or not finite was ignored");
    return;
  }
  float rate = speed;
  if (!std::isfinite(rate) || rate < 0) {
    Warn("speed " + std::to_string(speed) + " is played as 0");
    rate = 0;
  }
  fired_.clear();
  for (Layer& l : layers_) StepLayer(l, dt * rate);
  ComposeAndWrite();
  // Handlers run from a local list, because one that calls Step would clear and refill fired_
  // during the loop.
  std::vector<Fired> fired;
  fired.swap(fired_);
  for (const Fired& f : fired) f.response.Invoke(nullptr);
}

// Time moves before transitions are tested, so exit times see the new time. A state entered here
// is sampled at its start and first advances on the next step.
void Animator::StepLayer(Layer& layer, float dt) {
  if (layer.current.state < 0) {
    layer.current = {DefaultState(layer), 0, true};
    if (layer.current.state < 0) return;
  }
  Advance(layer, layer.current, dt, true);
  if (layer.fading) {
    if (!layer.sourceFrozen) Advance(layer, layer.source, dt, false);
    layer.fadeElapsed += dt;
    // A finished fade is cleared before the check below, so the next transition can start in the
    // same step. While a fade runs none is tested, and triggers set meanwhile wait.
    if (layer.fadeElapsed >= layer.fadeLength) layer.fading = false;
  }
  if (!layer.fading) TakeTransition(layer);

  if (!layer.fading) {
    Sample(layer, layer.current, layer.output);
    return;
  }
  float w = Clamp01(layer.fadeElapsed / layer.fadeLength);
  // Sample fills blendA_ and blendB_ itself for blend states, so the two sides of a fade need
  // separate scratch poses.
  Sample(layer, layer.current, scratchB_);
  if (!layer.sourceFrozen) Sample(layer, layer.source, scratchA_);
  BlendPoses(bindings_, layer.sourceFrozen ? layer.frozen : scratchA_, scratchB_, w, layer.output);
}

float Animator::StateLength(const Layer& layer, int state) const {
  const AnimatorState& s = layer.states[static_cast<size_t>(state)];
  if (s.motions.empty()) return ClipLength(s.clip.get());
  MotionPair p = FindPair(s, GetFloat(s.blendParameter));
  // Clips of 1 and 2 seconds at weight 0.25 give 1.25 seconds. Both are sampled at the same
  // normalised time, so they stay in phase.
  return ClipLength(p.a->clip.get()) * (1 - p.weight) + ClipLength(p.b->clip.get()) * p.weight;
}

void Animator::Advance(Layer& layer, Instance& inst, float dt, bool fireEvents) {
  const AnimatorState& s = layer.states[static_cast<size_t>(inst.state)];
  float rate = std::isfinite(s.speed) ? std::max(0.0f, s.speed) : 0.0f;
  float length = StateLength(layer, inst.state);
  float from = inst.time;
  bool includeFrom = inst.fresh;
  inst.fresh = false;
  // A still pose is at its end at once.
  inst.time = length > 0 ? inst.time + dt * rate / length : std::max(inst.time, 1.0f);
  if (fireEvents && s.motions.empty() && s.clip) FireEvents(s, from, inst.time, includeFrom);
}

// Queues the events after from, up to and including to, so an event on the border of two steps
// fires in the first one only. includeFrom adds the start itself for a fresh state.
void Animator::FireEvents(const AnimatorState& state, float from, float to, bool includeFrom) {
  const AnimationClip& clip = *state.clip;
  if (clip.Events().empty()) return;
  float length = ClipLength(&clip);
  auto passes = [&](float x) { return (x > from || (includeFrom && x >= from)) && x <= to; };
  auto at = [&](const AnimationEvent& e) { return length > 0 ? Clamp01(e.time / length) : 1.0f; };
  if (!clip.loop || length <= 0) {
    // Time runs on past 1 even when the clip does not loop. Once from is held at 1 nothing lies
    // after it, so events at the end do not repeat.
    from = std::min(from, 1.0f);
    to = std::min(to, 1.0f);
    for (const AnimationEvent& e : clip.Events())
      if (passes(at(e))) fired_.push_back({state.clip, e.response});
    return;
  }
  // Going from 0.9 to 2.1 looks at loops 0, 1 and 2; an event at 0.5 falls on 0.5, 1.5 and 2.5,
  // and only 1.5 passes.
  int first = static_cast<int>(std::floor(from)), last = static_cast<int>(std::floor(to));
  // An oversized step drops its oldest loops: from 0.5 to 100.2 starts at loop 36.
  first = std::max(first, last - kMaxLoopsPerStep);
  for (int k = first; k <= last; ++k)
    for (const AnimationEvent& e : clip.Events())
      if (passes(static_cast<float>(k) + at(e))) fired_.push_back({state.clip, e.response});
}

// Transitions are tried in the order they were added, and the first that holds is taken.
bool Animator::TakeTransition(Layer& layer) {
  for (const AnimatorTransition& t : layer.transitions) {
    int to = FindState(layer, t.to);
    int from = t.from.empty() ? -1 : FindState(layer, t.from);
    if (to < 0 || (!t.from.empty() && from < 0)) {
      Warn("transition '" + t.from + "' -> '" + t.to + "' names a missing state");
      continue;
    }
    // An any-state transition skips its own target, or it would restart that state while its
    // conditions hold.
    if (t.from.empty() ? to == layer.current.state : from != layer.current.state) continue;
    if (!t.hasExitTime && t.conditions.empty()) continue;  // would fire every frame
    if (t.hasExitTime && layer.current.time < t.exitTime) continue;
    if (!ConditionsHold(t.conditions)) continue;
    // Triggers are used up only once every condition has held, so a transition that fails on
    // another condition leaves them set.
    for (const AnimatorCondition& c : t.conditions)
      if (auto it = params_.find(c.parameter); it != params_.end() && it->second.type == ParameterType::Trigger)
        it->second.value = 0;
    StartFade(layer, to, t.duration, 0);
    return true;
  }
  return false;
}

// An empty list holds, which lets a transition run on exit time alone.
bool Animator::ConditionsHold(const std::vector<AnimatorCondition>& conditions) {
  for (const AnimatorCondition& c : conditions) {
    const Parameter* p = Param(c.parameter);
    if (!p) {
      Warn("a transition tests the missing parameter '" + c.parameter + "'");
      return false;
    }
    bool ok = c.mode == ConditionMode::If      ? p->value != 0
              : c.mode == ConditionMode::IfNot ? p->value == 0
              : c.mode == ConditionMode::Greater ? p->value > c.threshold
                                                 : p->value < c.threshold;
    if (!ok) return false;
  }
  return true;
}

void Animator::Sample(const Layer& layer, const Instance& inst, AnimPose& out) {
  const AnimatorState& s = layer.states[static_cast<size_t>(inst.state)];
  if (s.motions.empty()) {
    if (s.clip)
      SampleClip(*s.clip, inst.time, out);
    else
      out.Reset(bindings_.size());
    return;
  }
  MotionPair p = FindPair(s, GetFloat(s.blendParameter));
  if (!p.a->clip || !p.b->clip) {
    out.Reset(bindings_.size());
    return;
  }
  SampleClip(*p.a->clip, inst.time, blendA_);
  SampleClip(*p.b->clip, inst.time, blendB_);
  BlendPoses(bindings_, blendA_, blendB_, p.weight, out);
}

void Animator::SampleClip(const AnimationClip& clip, float normalized, AnimPose& out) {
  // Must come before the Reset below: a first look-up may append to bindings_, and the pose has to
  // cover the new slots.
  const std::vector<int>& indices = BindingsOf(clip);
  out.Reset(bindings_.size());
  float length = ClipLength(&clip);
  float t = 0;
  // A looping 2 second clip at 2.25 is sampled at 0.5 seconds; one that does not loop holds its
  // end.
  if (length > 0) t = (clip.loop ? normalized - std::floor(normalized) : Clamp01(normalized)) * length;
  const auto& tracks = clip.Tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    int b = indices[i];
    if (b < 0 || !bindings_[static_cast<size_t>(b)].Valid()) continue;
    out.values[static_cast<size_t>(b)] = tracks[i].Evaluate(t);
    out.set[static_cast<size_t>(b)] = 1;
  }
}

// The indices run parallel to the clip's tracks and are rebuilt when its version changes.
const std::vector<int>& Animator::BindingsOf(const AnimationClip& clip) {
  ClipBindings& cb = clipBindings_[&clip];
  if (cb.version != clip.Version()) {
    cb.indices.clear();
    for (const AnimationTrack& t : clip.Tracks()) cb.indices.push_back(BindingFor(t.path, ChannelOf(t.property)));
    cb.version = clip.Version();
  }
  return cb.indices;
}

// Clips that animate the same path and channel share one binding, so their values meet in the same
// pose slot when blended. Bindings are only appended, which keeps cached indices valid.
int Animator::BindingFor(const std::string& path, AnimChannel channel) {
  std::string key = path + '\n' + std::to_string(static_cast<int>(channel));
  auto it = bindingIndex_.find(key);
  if (it != bindingIndex_.end()) return it->second;
  AnimBinding b;
  b.path = path;
  b.channel = channel;
  b.Resolve(object(), object()->name);
  bindings_.push_back(std::move(b));
  int index = static_cast<int>(bindings_.size()) - 1;
  bindingIndex_[key] = index;
  return index;
}

void Animator::ComposeAndWrite() {
  final_.Reset(bindings_.size());
  for (const Layer& l : layers_) {
    if (l.weight <= 0 || l.current.state < 0) continue;
    // A layer sampled before a later layer added bindings has a shorter output.
    size_t n = std::min(l.output.set.size(), bindings_.size());
    for (size_t i = 0; i < n; ++i) {
      if (!l.output.set[i]) continue;
      const AnimValue& v = l.output.values[i];
      if (l.weight >= 1) {
        final_.values[i] = v;
      } else {
        // With no lower layer setting this property, the blend starts from the value read through
        // the binding.
        AnimValue base = final_.set[i] ? final_.values[i] : bindings_[i].Read();
        final_.values[i] = BlendValues(bindings_[i].channel, base, v, l.weight);
      }
      final_.set[i] = 1;
    }
  }
  // Alpha after colour, so a clip that sets both keeps its alpha.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < bindings_.size(); ++i)
      if (final_.set[i] && (bindings_[i].channel == AnimChannel::Alpha) == (pass == 1))
        bindings_[i].Write(final_.values[i]);
}

}  // namespace engine
