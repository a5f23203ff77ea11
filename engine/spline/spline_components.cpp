/*
 * Ties the path classes to scene objects. The computer owns the SplinePath, and a rebuild changes
 * its contents but not its address, so the follower can keep a pointer to it. Local-space paths
 * are refreshed lazily inside Path(), which is why the follower and projector call it before they
 * use the path. The follower's pointer must be dropped once the computer is gone, which Attached
 * does.
 */
#include "engine/spline/spline_components.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Exact comparison of the 16 entries: the slightest change of the matrix counts as a move.
bool SameMatrix(const Mat4& a, const Mat4& b) { return std::equal(a.m, a.m + 16, b.m); }

}  // namespace

// ---- SplineComputer ----

void SplineComputer::SetPoints(std::vector<Vec3> points, SplineSpace space) {
  points_ = std::move(points);
  space_ = space;
  RebuildImmediate();
}

// Control points are transformed before the path is built, because length is measured in world
// space: an object scaled by 2 has a path twice as long, while followSpeed stays in world units.
void SplineComputer::Build(const Mat4* world) {
  if (!world) {
    path_.SetPoints(points_);
    return;
  }
  std::vector<Vec3> placed;
  placed.reserve(points_.size());
  for (Vec3 p : points_) placed.push_back(world->MultiplyPoint(p));
  path_.SetPoints(std::move(placed));
  builtWith_ = *world;
}

void SplineComputer::RebuildImmediate() {
  if (space_ == SplineSpace::Local && object()) {
    Mat4 world = transform().LocalToWorld();
    Build(&world);
  } else {
    Build(nullptr);
  }
}

SplinePath& SplineComputer::Path() {
  if (space_ == SplineSpace::Local && object()) {
    Mat4 world = transform().LocalToWorld();
    // A rebuild redoes the samples of the whole path, so it is done only when the object's matrix
    // has changed.
    if (!SameMatrix(world, builtWith_)) Build(&world);
  }
  return path_;
}

// The trigger owns the response through the lambda, so the caller need not keep it.
SplineTrigger& SplineComputer::AddTrigger(SplineTriggerGroup& group, double position, Response response,
                                          TriggerDirection direction, std::string name) {
  return group.Add(position, [r = std::move(response)] { r.Invoke(nullptr); }, direction, std::move(name));
}

// ---- SplineFollowerComponent ----

SplineFollowerComponent::SplineFollowerComponent() {
  // The follower is a member, so it never outlives this component.
  follower_.onEndReached = [this] { onEndReached.Invoke(nullptr); };
  follower_.onBeginningReached = [this] { onBeginningReached.Invoke(nullptr); };
}

// Has to run before the follower's path is used, since that raw pointer does not notice the
// computer's destruction.
bool SplineFollowerComponent::Attached() {
  if (spline_) return true;
  if (follower_.Path()) follower_.SetPath(nullptr);  // its computer was destroyed
  return false;
}

void SplineFollowerComponent::Apply() {
  // Without a path the result is an empty sample, so the object is left where it is.
  if (!follower_.Path() || !object()) return;
  transform().SetPosition(follower_.Result().position);
  if (applyRotation) transform().SetRotation(follower_.Result().rotation);
}

void SplineFollowerComponent::SetSpline(SplineComputer* spline) {
  spline_ = spline;
  follower_.SetPath(spline ? &spline->Path() : nullptr);
  Apply();
}

void SplineFollowerComponent::SetPercent(double percent) {
  if (Attached()) spline_->Path();  // place on the current path
  follower_.SetPercent(percent);
  Apply();
}

void SplineFollowerComponent::RebuildImmediate() {
  if (!Attached()) return;
  // The computer goes first: the follower only evaluates the samples that this call rebuilds.
  spline_->RebuildImmediate();
  follower_.RebuildImmediate();
  Apply();
}

void SplineFollowerComponent::OnUpdate() {
  if (!Attached() || !follow) return;
  spline_->Path();  // a local-space path follows its object before we move along it
  follower_.followSpeed = followSpeed;
  follower_.follow = follow;
  follower_.wrap = wrap;
  // Triggers and end events run inside this call, before Apply, so they see the new Result() while
  // the object has not yet been moved to it.
  follower_.Update(Engine::Get().DeltaTime());
  Apply();
}

// ---- SplineProjectorComponent ----

std::optional<SplineProjection> SplineProjectorComponent::Project(Vec3 worldPoint) {
  SplineComputer* spline = spline_.Get();
  if (!spline) return std::nullopt;
  projector_.SetPath(&spline->Path());
  return projector_.Project(worldPoint);
}

std::optional<SplineProjection> SplineProjectorComponent::Result() {
  SplineComputer* spline = spline_.Get();
  if (!spline) {
    cached_.reset();
    return std::nullopt;
  }
  // An unset target, or one that has been destroyed, falls back to this object.
  Object* from = target ? target.Get() : object();
  if (!from) return std::nullopt;
  Vec3 position = from->transform.Position();
  // Path() may rebuild, so it has to come before the version is read for the comparison below.
  const SplinePath& path = spline->Path();
  if (cached_ && position == cachedFrom_ && &path == cachedPath_ && path.Version() == cachedVersion_) return cached_;
  cached_ = Project(position);
  cachedFrom_ = position;
  cachedPath_ = &path;
  cachedVersion_ = path.Version();
  return cached_;
}

}  // namespace engine
