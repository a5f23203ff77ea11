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

// The warehouse floor the course stays on.
inline constexpr engine::Vec3 kFloorCentre{0, 0, 0.5f}, kFloorSize{9, 1, 31};
inline constexpr engine::DataBox kOnTheFloor{{kFloorCentre.x - kFloorSize.x / 2, 0, kFloorCentre.z - kFloorSize.z / 2},
                                             {kFloorCentre.x + kFloorSize.x / 2, 1, kFloorCentre.z + kFloorSize.z / 2}};
inline constexpr size_t kMaxCoursePoints = 100;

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
