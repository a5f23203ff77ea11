// The straight-line spray level as a designer writes it: assets/levels/straight_line.json (see
// assets/README.md). The course is the path the trolley rides; each dash is a stretch of it,
// given as fractions of the course from its start (0) to its end (1), in order.
#pragma once

#include <vector>

#include "engine/assets/data_file.h"
#include "engine/math/math.h"

namespace game {

struct StraightLineDash {
  float from = 0, to = 0;  // fractions of the course
};

struct StraightLineContent {
  float minDistanceToProjection = 0.25f;  // metres from a dash that still count as on it
  float decreaseScoreSpeed = 22;          // score points lost per second of wrong spraying
  float toolSpeed = 2.2f;                 // metres per second along the course
  engine::Color paintColor = engine::Color::Hex(0xffc400);
  std::vector<engine::Vec3> course{{0, 0, -12}, {0, 0, 12}};
  std::vector<StraightLineDash> dashes;
};

void ReadStraightLineContent(engine::FieldReader& root, StraightLineContent& out);

}  // namespace game
