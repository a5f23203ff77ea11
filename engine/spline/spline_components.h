// Splines as scene components.
// - SplineComputer holds control points in world space or in its object's space and gives the
//   path in world space; local points follow the object (the path is rebuilt when it moved).
//   Trigger groups live on its path; AddTrigger binds a Response, which skips destroyed targets.
// - SplineFollowerComponent carries its object along a computer at followSpeed world units per
//   second in OnUpdate while `follow` is on, firing the triggers it passes; SetPercent, SetSpline
//   and RebuildImmediate place the object at once and fire nothing.
// - SplineProjectorComponent finds the point of its computer nearest to its object (or target),
//   refreshed each frame and whenever asked after the target or the path moved.
// A destroyed computer reads as none: followers stop and projectors report nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/core/object.h"
#include "engine/spline/spline_follower.h"
#include "engine/spline/spline_projector.h"

namespace engine {

enum class SplineSpace : uint8_t { World, Local };

class SplineComputer : public Component {
 public:
  void SetPoints(std::vector<Vec3> points, SplineSpace space = SplineSpace::World);
  const std::vector<Vec3>& Points() const { return points_; }
  SplineSpace Space() const { return space_; }

  SplinePath& Path();  // world space, current
  float Length() { return Path().Length(); }
  SplineSample Evaluate(double percent) { return Path().Evaluate(percent); }
  Vec3 EvaluatePosition(double percent) { return Path().EvaluatePosition(percent); }
  SplineProjection Project(Vec3 worldPoint) { return Path().Project(worldPoint); }
  void RebuildImmediate();

  SplineTriggerGroup& AddTriggerGroup(std::string name = {}) { return path_.AddTriggerGroup(std::move(name)); }
  std::vector<SplineTriggerGroup>& TriggerGroups() { return path_.TriggerGroups(); }
  // A trigger that runs response (no payload) when a follower passes it.
  static SplineTrigger& AddTrigger(SplineTriggerGroup& group, double position, Response response,
                                   TriggerDirection direction = TriggerDirection::Both, std::string name = {});

 private:
  void Build(const Mat4* world);

  std::vector<Vec3> points_;
  SplineSpace space_ = SplineSpace::World;
  SplinePath path_;
  Mat4 builtWith_;  // the object's matrix the local points were placed with
};

class SplineFollowerComponent : public Component {
 public:
  SplineFollowerComponent();
  float followSpeed = 0;
  bool follow = true;
  SplineWrap wrap = SplineWrap::Clamp;
  bool applyRotation = true;
  Response onEndReached;
  Response onBeginningReached;

  void SetSpline(SplineComputer* spline);  // keeps the percent
  SplineComputer* Spline() const { return spline_.Get(); }
  void SetPercent(double percent);
  double Percent() const { return follower_.Percent(); }
  void RebuildImmediate();
  const SplineSample& Result() const { return follower_.Result(); }

  void OnUpdate() override;

 private:
  bool Attached();
  void Apply();

  SplineFollower follower_;
  Ref<SplineComputer> spline_;
};

class SplineProjectorComponent : public Component {
 public:
  Ref<Object> target;  // null: this object

  void SetSpline(SplineComputer* spline) { spline_ = spline; }
  SplineComputer* Spline() const { return spline_.Get(); }
  bool HasSpline() const { return spline_.Get() != nullptr; }
  // The nearest point to the target now; none without a computer.
  std::optional<SplineProjection> Result();
  std::optional<SplineProjection> Project(Vec3 worldPoint);

  void OnUpdate() override { Result(); }

 private:
  Ref<SplineComputer> spline_;
  SplineProjector projector_;
  std::optional<SplineProjection> cached_;
  Vec3 cachedFrom_;
  const SplinePath* cachedPath_ = nullptr;
  uint32_t cachedVersion_ = 0;
};

}  // namespace engine
