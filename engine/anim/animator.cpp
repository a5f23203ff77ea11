// Animator definition, parameters and the playback calls; the per-frame work is animator_step.cpp.
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// Layer 0 is created here so that AddState and AddTransition have a layer to fall back on.
Animator::Animator() {
  layers_.emplace_back();
  layers_[0].name = "Base";
}

// Logs each distinct text once per animator: the finished line goes into warned_, and a repeat
// fails to insert. Code that runs every frame can therefore warn freely without flooding the log.
void Animator::Warn(const std::string& text) {
  std::string line = "Animator '" + (object() ? object()->name : std::string("?")) + "': " + text;
  if (warned_.insert(line).second) Log::Warning(line);
}

// Returns null, with a warning naming the call, for an index out of range, so callers must test
// it. The pointer goes into a vector and must not be kept across AddLayer.
Animator::Layer* Animator::GetLayer(int index, const char* what) {
  if (index >= 0 && index < LayerCount()) return &layers_[static_cast<size_t>(index)];
  Warn(std::string(what) + " on layer " + std::to_string(index) + " of " + std::to_string(LayerCount()));
  return nullptr;
}

// The first match wins, so a second state under the same name cannot be reached by name.
int Animator::FindState(const Layer& layer, const std::string& name) const {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  return -1;
}

// With no default named, the first state added is used. An empty layer or an unknown default name
// gives -1, and StepLayer asks again on each step until a state is found.
int Animator::DefaultState(const Layer& layer) const {
  if (layer.defaultState.empty()) return layer.states.empty() ? -1 : 0;
  return FindState(layer, layer.defaultState);
}

int Animator::AddLayer(const std::string& name, float weight) {
  layers_.emplace_back();
  layers_.back().name = name;
  layers_.back().weight = weight;
  return LayerCount() - 1;
}

AnimatorState& Animator::AddState(const std::string& name, std::shared_ptr<AnimationClip> clip, int layer) {
  Layer* l = GetLayer(layer, "AddState");
  // A reference has to be returned, so a bad index lands on the base layer.
  if (!l) l = &layers_[0];
  l->states.push_back({name, std::move(clip), 1.0f, {}, {}});
  return l->states.back();
}

AnimatorState& Animator::AddBlendState(const std::string& name, const std::string& parameter,
                                       std::vector<BlendMotion> motions, int layer) {
  // FindPair walks neighbouring thresholds and needs them ascending.
  std::stable_sort(motions.begin(), motions.end(),
                   [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
  AnimatorState& s = AddState(name, nullptr, layer);
  s.blendParameter = parameter;
  s.motions = std::move(motions);
  if (s.motions.empty()) Warn("blend state '" + name + "' has no motions");
  return s;
}

// The names are looked up when TakeTransition runs, so a transition may be added before its
// states.
AnimatorTransition& Animator::AddTransition(const std::string& from, const std::string& to, int layer) {
  Layer* l = GetLayer(layer, "AddTransition");
  if (!l) l = &layers_[0];
  l->transitions.push_back({});
  l->transitions.back().from = from;
  l->transitions.back().to = to;
  return l->transitions.back();
}

void Animator::SetDefaultState(const std::string& state, int layer) {
  if (Layer* l = GetLayer(layer, "SetDefaultState")) l->defaultState = state;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (Layer* l = GetLayer(layer, "SetLayerWeight")) l->weight = std::isfinite(weight) ? Clamp01(weight) : 0.0f;
}

// Bools and triggers are kept as 1 or 0 in the same float field as float parameters, so conditions
// compare one kind of number. Adding a name again replaces its type and value.
void Animator::AddBool(const std::string& name, bool value) {
  params_[name] = {ParameterType::Bool, value ? 1.0f : 0.0f, value ? 1.0f : 0.0f};
}
void Animator::AddFloat(const std::string& name, float value) { params_[name] = {ParameterType::Float, value, value}; }
void Animator::AddTrigger(const std::string& name) { params_[name] = {ParameterType::Trigger, 0, 0}; }

// Lookup for the setters: a parameter of another type counts as missing, which stops SetFloat from
// putting 0.5 into a bool.
Animator::Parameter* Animator::Param(const std::string& name, ParameterType type, const char* what) {
  auto it = params_.find(name);
  if (it == params_.end() || it->second.type != type) {
    Warn(std::string(what) + ": no " +
         (type == ParameterType::Bool ? "bool" : type == ParameterType::Float ? "float" : "trigger") +
         " parameter '" + name + "'");
    return nullptr;
  }
  return &it->second;
}

const Animator::Parameter* Animator::Param(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? nullptr : &it->second;
}

void Animator::SetTrigger(const std::string& name) {
  if (Parameter* p = Param(name, ParameterType::Trigger, "SetTrigger")) p->value = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Parameter* p = Param(name, ParameterType::Trigger, "ResetTrigger")) p->value = 0;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (Parameter* p = Param(name, ParameterType::Bool, "SetBool")) p->value = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(const std::string& name, float value) {
  // A stored NaN would fail every Greater and Less test and slip past the range checks in
  // FindPair.
  if (!std::isfinite(value)) {
    Warn("SetFloat '" + name + "' to a value that is not finite ignored");
    return;
  }
  if (Parameter* p = Param(name, ParameterType::Float, "SetFloat")) p->value = value;
}
bool Animator::GetBool(const std::string& name) const {
  const Parameter* p = Param(name);
  return p && p->value != 0;
}
float Animator::GetFloat(const std::string& name) const {
  const Parameter* p = Param(name);
  return p ? p->value : 0.0f;
}
bool Animator::IsTriggerSet(const std::string& name) const {
  const Parameter* p = Param(name);
  return p && p->type == ParameterType::Trigger && p->value != 0;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  Layer* l = GetLayer(layer, "Play");
  if (!l) return;
  int s = FindState(*l, state);
  if (s < 0) {
    Warn("Play: no state '" + state + "' on layer " + std::to_string(layer));
    return;
  }
  // Marked fresh so that the first Advance counts the start time itself as passed.
  Instance inst{s, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f, true};
  if (!IsActiveAndEnabled()) {
    l->pending = inst;  // taken when the animator is next switched on
    return;
  }
  l->current = inst;
  // Without this a running fade would go on blending its source into the restarted state.
  l->fading = false;
}

void Animator::CrossFade(const std::string& state, float normalizedDuration, int layer, float normalizedTimeOffset) {
  Layer* l = GetLayer(layer, "CrossFade");
  if (!l) return;
  int s = FindState(*l, state);
  if (s < 0) {
    Warn("CrossFade: no state '" + state + "' on layer " + std::to_string(layer));
    return;
  }
  float offset = std::isfinite(normalizedTimeOffset) ? std::max(0.0f, normalizedTimeOffset) : 0.0f;
  if (!IsActiveAndEnabled()) {
    // The fade duration is dropped here: on enabling, ResetLayers starts this state at full
    // weight.
    l->pending = {s, offset, true};
    return;
  }
  StartFade(*l, s, std::isfinite(normalizedDuration) ? normalizedDuration : 0.0f, offset);
}

void Animator::StartFade(Layer& layer, int state, float normalizedDuration, float offset) {
  float length = layer.current.state >= 0 ? normalizedDuration * StateLength(layer, layer.current.state) : 0.0f;
  // Written as a negation so that NaN also cuts. Cutting at zero keeps fadeLength above 0 whenever
  // fading is set, which the divisions by it rely on.
  if (!(length > 0)) {
    layer.current = {state, offset, true};
    layer.fading = false;
    return;
  }
  // Fading again mid-fade starts from the pose on screen, not from either state.
  layer.sourceFrozen = layer.fading;
  // The source must be copied before current is overwritten below. It keeps the old state's time,
  // so that state plays on while it fades out; a frozen pose stands still.
  if (layer.fading)
    layer.frozen = layer.output;
  else
    layer.source = layer.current;
  layer.current = {state, offset, true};
  layer.fading = true;
  layer.fadeElapsed = 0;
  layer.fadeLength = length;
}

std::string Animator::CurrentState(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  const Layer& l = layers_[static_cast<size_t>(layer)];
  return l.current.state >= 0 ? l.states[static_cast<size_t>(l.current.state)].name : std::string();
}

float Animator::NormalizedTime(int layer) const {
  return layer >= 0 && layer < LayerCount() ? layers_[static_cast<size_t>(layer)].current.time : 0.0f;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < LayerCount() && layers_[static_cast<size_t>(layer)].fading;
}

float Animator::TransitionWeight(int layer) const {
  if (!IsInTransition(layer)) return 1.0f;
  const Layer& l = layers_[static_cast<size_t>(layer)];
  return Clamp01(l.fadeElapsed / l.fadeLength);
}

void Animator::ResetLayers() {
  for (Layer& l : layers_) {
    // A state asked for while off wins over the default, and is then cleared so that the next
    // enable goes back to the default.
    l.current = l.pending.state >= 0 ? l.pending : Instance{DefaultState(l), 0, true};
    l.pending = {};
    l.fading = false;
  }
  for (auto& [name, p] : params_)
    if (p.type == ParameterType::Trigger) p.value = 0;
}

void Animator::OnEnable() {
  ResetLayers();
  // Objects missing at the last try may exist now.
  for (AnimBinding& b : bindings_)
    if (!b.Valid()) b.Resolve(object(), object()->name);
}

void Animator::OnUpdate() { Step(Time::DeltaTime()); }

}  // namespace engine
