/*
 * Enabled cameras put themselves in one shared registry and take themselves out when disabled;
 * Live scans it on each call, so a priority changed at run time counts at once. Pose is likewise
 * computed afresh from the current transforms.
 */
#include "engine/camera/virtual_camera.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<VirtualCamera*>& Registry() {
  static std::vector<VirtualCamera*> cameras;
  return cameras;
}
// Incremented before use, so the first activation is 1 and 0 is left to mean never enabled. Of two
// cameras with priority 10, activation 7 beats activation 4.
long nextActivation = 0;
}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Active() { return Registry(); }

VirtualCamera* VirtualCamera::Live() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : Registry())
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activation_ > best->activation_))
      best = c;
  return best;
}

void VirtualCamera::OnEnable() {
  activation_ = ++nextActivation;
  Registry().push_back(this);
}

void VirtualCamera::OnDisable() {
  auto& cams = Registry();
  cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

CameraPose VirtualCamera::Pose() const {
  CameraPose pose;
  pose.fieldOfView = fieldOfView;
  pose.position = transform().Position();
  pose.rotation = transform().Rotation();
  if (Object* f = follow.Get()) {
    Vec3 offset = offsetInTargetSpace ? f->transform.TransformDirection(followOffset) : followOffset;
    pose.position = f->transform.Position() + offset;
  }
  // Runs after the follow step because the direction is measured from the final position. The
  // limit is on squared length, about 0.00001 units apart, below which no direction can be
  // derived.
  if (Object* t = lookAt.Get()) {
    Vec3 towards = t->transform.Position() - pose.position;
    if (towards.LengthSq() > 1e-10f) pose.rotation = LookRotation(towards);  // else keep its own
  }
  return pose;
}

}  // namespace engine
