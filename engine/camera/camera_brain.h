// The camera brain sits on the main camera's object. After each frame's updates it finds the live
// virtual camera and writes its pose (position, rotation) to its own transform and its field of
// view to FieldOfView(). When the live camera changes it blends from the camera it leaves (or from
// the view on screen, when a blend is cut short) over the blend the settings give for the pair:
// custom blends first, then defaultBlend. The first camera ever seen is cut to. With no active
// camera the view stays where it is.
#pragma once

#include "engine/camera/camera_blend.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/object.h"

namespace engine {

class CameraBrain : public Component {
 public:
  CameraBlend defaultBlend;

  // Replaces the custom blends (null: none) for the blends that start from now on.
  void SetCustomBlends(CameraBlendSettings* settings) { customBlends_ = settings; }
  CameraBlendSettings* CustomBlends() const { return customBlends_.Get(); }
  // The blend used from one camera to another (from may be null).
  CameraBlend BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const;

  VirtualCamera* ActiveCamera() const { return live_.Get(); }
  bool IsBlending() const { return blending_; }
  const CameraPose& Output() const { return output_; }
  float FieldOfView() const { return output_.fieldOfView; }

  // Runs the brain for a frame of dt seconds; OnLateUpdate calls it with the frame time.
  void Refresh(float dt);
  void OnLateUpdate() override;

 private:
  void Switch(VirtualCamera* from, VirtualCamera* to);

  Ref<CameraBlendSettings> customBlends_;
  Ref<VirtualCamera> live_, from_;
  CameraPose fromPose_, output_;
  CameraBlend blend_;
  float elapsed_ = 0;
  bool blending_ = false, hasOutput_ = false, warned_ = false;
};

}  // namespace engine
