// The spray tool's tuning as the level files give it (a "sprayTool" object in each spray kind's
// file): how far the can and the aim marker move per pixel of drag, how fast they glide, the
// can's bounds in its rig's plane, and the world width of one step of decal size.
#pragma once

#include "engine/assets/data_file.h"

namespace game {

struct SprayToolTuning {
  float moveDelta = 0.004f;       // metres of can movement per pixel of drag
  float moveSpeed = 8;            // per second
  float xMin = -0.8f, xMax = 0.8f;  // metres, the can's wanted x in its rig
  float yMin = -0.5f, yMax = 0.5f;  // metres, the can's wanted y in its rig
  float aimMoveDelta = 1;         // canvas units of marker movement per pixel of drag
  float aimMoveSpeed = 14;        // per second
  float decalUnit = 0.12f;        // metres of stamp width per step of decal size
};

void ReadSprayToolTuning(engine::FieldReader& r, SprayToolTuning& t);

}  // namespace game
