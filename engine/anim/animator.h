// The animator: named states on layers, each playing a clip (or a 1D blend of clips by a float
// parameter), switched by Play, CrossFade and parameter-driven transitions.
//
// Contract:
//  - Each frame (OnUpdate) every layer advances by frame time x speed x the state's speed, takes
//    at most one transition, samples its pose and writes it; higher layers blend over lower ones
//    by their weight. Properties no state animates are left alone, so code may move them.
//  - Play(state, layer, t) restarts the state at normalised time t (0: its start) with no blend.
//    CrossFade blends from the current pose over normalisedDuration x the current state's length.
//    Both take effect at the next update; the last call of a frame wins.
//  - Events fire exactly once each time playback passes their time, in time order, also when one
//    large step passes several (or several loops; at most 64 loops a step). A state's time-0 events
//    fire on its first update. Only the playing state fires: a state fading out and blend states
//    fire none. Handlers run after the pose is written and may call back into the animator.
//  - Triggers stay set until a transition uses them (once) or ResetTrigger.
//  - Disabling the component freezes the pose. Enabling it (also showing its object) restarts
//    every layer from its default state, or from a state Play asked for while it was off, and
//    clears triggers; bools, floats and speed keep their values.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/anim_binding.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/object.h"

namespace engine {

struct BlendMotion {
  float threshold = 0;
  std::shared_ptr<AnimationClip> clip;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float speed = 1;
  // When motions is not empty the state blends the two motions around blendParameter's value.
  std::string blendParameter;
  std::vector<BlendMotion> motions;  // sorted by threshold
};

enum class ConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
  ConditionMode mode = ConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any other state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;       // normalised time of the source state (loops count on: 2 = end of loop two)
  float duration = 0.25f;   // normalised to the source state's length; 0 cuts
};

enum class ParameterType { Bool, Float, Trigger };

class Animator : public Component {
 public:
  Animator();
  float speed = 1;

  // Definition (usually built with the scene). Layer 0 exists from the start.
  int AddLayer(const std::string& name, float weight = 1);
  AnimatorState& AddState(const std::string& name, std::shared_ptr<AnimationClip> clip, int layer = 0);
  AnimatorState& AddBlendState(const std::string& name, const std::string& parameter, std::vector<BlendMotion> motions,
                               int layer = 0);
  AnimatorTransition& AddTransition(const std::string& from, const std::string& to, int layer = 0);
  void SetDefaultState(const std::string& state, int layer = 0);
  void SetLayerWeight(int layer, float weight);
  void AddBool(const std::string& name, bool value = false);
  void AddFloat(const std::string& name, float value = 0);
  void AddTrigger(const std::string& name);

  // Playback.
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
  void CrossFade(const std::string& state, float normalizedDuration, int layer = 0, float normalizedTimeOffset = 0);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  bool GetBool(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  bool IsTriggerSet(const std::string& name) const;

  int LayerCount() const { return static_cast<int>(layers_.size()); }
  std::string CurrentState(int layer = 0) const;  // empty when none
  float NormalizedTime(int layer = 0) const;       // unwrapped: 2.5 is halfway through loop three
  bool IsInTransition(int layer = 0) const;
  float TransitionWeight(int layer = 0) const;     // of the state faded to; 1 when not fading

  // Advances by dt seconds; OnUpdate calls it with the frame time.
  void Step(float dt);

  void OnEnable() override;
  void OnUpdate() override;

 private:
  struct Instance {
    int state = -1;
    float time = 0;  // normalised, unwrapped
    bool fresh = true;
  };
  struct Layer {
    std::string name;
    float weight = 1;
    std::string defaultState;
    std::deque<AnimatorState> states;  // deques: references from Add* stay valid
    std::deque<AnimatorTransition> transitions;
    Instance current;
    Instance source;
    bool fading = false, sourceFrozen = false, queued = false;
    float fadeElapsed = 0, fadeLength = 0;
    AnimPose frozen, output;
    Instance pending;  // asked for while the animator was off
  };
  struct Parameter {
    ParameterType type;
    float value = 0, initial = 0;
  };
  struct Fired {
    std::shared_ptr<AnimationClip> clip;  // keeps the event alive while handlers run
    Response response;
  };

  Layer* GetLayer(int index, const char* what);
  int FindState(const Layer& layer, const std::string& name) const;
  int DefaultState(const Layer& layer) const;
  Parameter* Param(const std::string& name, ParameterType type, const char* what);
  const Parameter* Param(const std::string& name) const;
  void Warn(const std::string& text);
  void StartFade(Layer& layer, int state, float normalizedDuration, float offset);
  void ResetLayers();

  // animator_step.cpp
  void StepLayer(Layer& layer, float dt);
  void Advance(Layer& layer, Instance& inst, float dt, bool fireEvents);
  float StateLength(const Layer& layer, int state) const;
  void FireEvents(const AnimatorState& state, float from, float to, bool includeFrom);
  bool TakeTransition(Layer& layer);
  bool ConditionsHold(const std::vector<AnimatorCondition>& conditions);
  void Sample(const Layer& layer, const Instance& inst, AnimPose& out);
  void SampleClip(const AnimationClip& clip, float normalized, AnimPose& out);
  const std::vector<int>& BindingsOf(const AnimationClip& clip);
  int BindingFor(const std::string& path, AnimChannel channel);
  void ComposeAndWrite();

  std::vector<Layer> layers_;
  std::map<std::string, Parameter> params_;
  std::vector<AnimBinding> bindings_;
  std::map<std::string, int> bindingIndex_;
  struct ClipBindings {
    int version = -1;
    std::vector<int> indices;
  };
  std::map<const AnimationClip*, ClipBindings> clipBindings_;
  std::set<std::string> warned_;
  std::vector<Fired> fired_;
  AnimPose scratchA_, scratchB_, blendA_, blendB_, final_;
};

}  // namespace engine
