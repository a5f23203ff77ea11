/*
 * Each late update compares the live virtual camera with the one remembered in live_, and a change
 * goes through Switch, which decides between a cut and a blend. Refresh then advances the blend,
 * stores the result in output_ and writes it to the transform. output_ doubles as the starting
 * view for later blends, so it must always hold the last pose shown.
 */
#include "engine/camera/camera_brain.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
CameraPose Mix(const CameraPose& a, const CameraPose& b, float w) {
  return {Lerp(a.position, b.position, w), Nlerp(a.rotation, b.rotation, w), Lerp(a.fieldOfView, b.fieldOfView, w)};
}
}  // namespace

CameraBlend CameraBrain::BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const {
  const CameraBlendSettings* settings = customBlends_.Get();
  if (settings && to) {
    std::string fromName = from ? from->object()->name : std::string();
    if (const CameraBlend* b = settings->Find(fromName, to->object()->name)) return *b;
  }
  return defaultBlend;
}

void CameraBrain::OnLateUpdate() { Refresh(Time::DeltaTime()); }

void CameraBrain::Switch(VirtualCamera* from, VirtualCamera* to) {
  live_ = to;
  if (!to || !hasOutput_) {
    blending_ = false;
    from_ = nullptr;
    return;
  }
  CameraBlend b = BlendBetween(from, to);
  if (b.IsCut()) {
    blending_ = false;
    from_ = nullptr;
    return;
  }
  // A blend cut short, or one with no camera to leave, starts from what is on screen.
  if (blending_ || !from) {
    // With from_ empty, Refresh leaves fromPose_ alone, so the blend starts from a frozen view and
    // the picture does not jump.
    from_ = nullptr;
    fromPose_ = output_;
  } else {
    from_ = from;
  }
  blend_ = b;
  blending_ = true;
  elapsed_ = 0;
}

void CameraBrain::Refresh(float dt) {
  // A NaN added to elapsed_ would stay there and the blend would never reach its end.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  VirtualCamera* next = VirtualCamera::Live();
  if (next != live_.Get()) Switch(live_.Get(), next);
  if (!next) return;
  // The camera left keeps moving if it follows something, so it is read every frame.
  if (VirtualCamera* f = from_.Get()) fromPose_ = f->Pose();
  CameraPose target = next->Pose();
  if (blending_) {
    elapsed_ += dt;
    output_ = Mix(fromPose_, target, blend_.Weight(elapsed_));
    // With a time of 2 and EaseInOut, elapsed 1 gives weight 0.5. From 2 on the weight is clamped
    // to 1, so the frame that ends the blend already shows the target pose.
    if (elapsed_ >= blend_.time) {
      blending_ = false;
      from_ = nullptr;
    }
  } else {
    output_ = target;
  }
  if (!std::isfinite(output_.fieldOfView) || output_.fieldOfView <= 0) {
    if (!warned_) Log::Warning("CameraBrain '" + object()->name + "': field of view must be above 0; 60 is used");
    warned_ = true;
    output_.fieldOfView = 60;
  }
  hasOutput_ = true;
  transform().SetPosition(output_.position);
  transform().SetRotation(output_.rotation);
}

}  // namespace engine
