// Virtual cameras: places the main camera can look from. Each is a component whose pose comes
// from its object, or from a target it follows (plus an offset) and one it looks at. The live
// camera is the active one with the highest priority and, among equals, the one switched on most
// recently, so hiding then showing a camera makes it the live view again.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

struct CameraPose {
  Vec3 position;
  Quat rotation;
  float fieldOfView = 60;
};

class VirtualCamera : public Component {
 public:
  int priority = 0;
  float fieldOfView = 60;          // vertical, degrees
  Ref<Object> follow;              // none: the camera's own position
  Vec3 followOffset;               // world axes, or the target's when offsetInTargetSpace
  bool offsetInTargetSpace = false;
  Ref<Object> lookAt;              // none: the camera's own rotation

  CameraPose Pose() const;
  long ActivationOrder() const { return activation_; }  // 0 until first switched on

  void OnEnable() override;
  void OnDisable() override;

  // The camera a brain shows (null when none is active), and every active one.
  static VirtualCamera* Live();
  static const std::vector<VirtualCamera*>& Active();

 private:
  long activation_ = 0;
};

}  // namespace engine
