// Where a level's things may stand, in metres from the middle of its world's place. Every
// place's ground reaches 80 m from its middle; what a level stands on or looks at stays well
// inside it, so a typo (a 1e9) is a start-up error rather than a level nobody can finish.
#pragma once

#include "engine/assets/data_file.h"

namespace game {

// Things standing in the place: a sign board, a wall, an object to colour, decor.
inline constexpr engine::DataBox kInThePlace{{-60, 0, -60}, {60, 10, 60}};
// Paths ridden on the ground (a line machine's).
inline constexpr engine::DataBox kOnTheGround{{-60, 0, -60}, {60, 1, 60}};
// The middle of a walking level's area: on the ground, its whole area (up to 60 m) on the place.
inline constexpr engine::DataBox kAreaCentre{{-45, 0, -45}, {45, 0, 45}};
// Where a walking level's character starts, from its area's centre: on the area's ground (the
// reader checks x and z against the area itself), at most half a metre up.
inline constexpr engine::DataBox kStartFromCentre{{-30, 0, -30}, {30, 0.5f, 30}};
// A turn about the vertical only: a tilted figure cannot walk.
inline constexpr engine::DataBox kYawOnly{{0, -360, 0}, {0, 360, 0}};
// A part of an object, from the object.
inline constexpr engine::DataBox kPartOfObject{{-5, 0, -5}, {5, 5, 5}};
// Props hopping round an object (the finale's cones), from the object.
inline constexpr engine::DataBox kAroundObject{{-10, 0, -10}, {10, 5, 10}};
// The size of a box of an object (a part, a board, a post).
inline constexpr engine::DataBox kPartSize{{0.01f, 0.01f, 0.01f}, {10, 10, 10}};
// A camera's eye: above the ground, and near enough to what it looks at for a spray (whose reach
// from the camera is 20 m) to land there.
inline constexpr float kSprayReach = 20, kCameraReach = 19;
inline engine::DataBox CameraEyeRange(engine::Vec3 at) {
  return {{at.x - kCameraReach, 0.2f, at.z - kCameraReach}, {at.x + kCameraReach, at.y + kCameraReach, at.z + kCameraReach}};
}

}  // namespace game
