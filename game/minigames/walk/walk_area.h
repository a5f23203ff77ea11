// The ground of a walking level, as read from a level file: a rectangle around a centre, with
// an optional corner cut out (an L shape) and obstacles to walk around. Shared by the roller and
// leaf files; the readers report file, line and field.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/data_file.h"
#include "engine/math/math.h"

namespace game {

struct WalkObstacle {
  std::string kind;  // "bench", "tree", "planter", "fountain"
  engine::Vec2 at;   // from the area's centre, metres
  engine::Vec2 size;
};

struct WalkArea {
  engine::Vec3 center;
  engine::Vec2 size{8, 8};
  std::string cutCorner;  // "", "ne", "nw", "se", "sw": the corner cut out of the rectangle
  engine::Vec2 cutSize;
  std::vector<WalkObstacle> obstacles;

  // The outline, counter-clockwise seen from above, in metres from the centre (x, z).
  std::vector<engine::Vec2> Outline() const;
  // On the ground and off every obstacle, at least margin metres from any edge.
  bool Inside(engine::Vec2 local, float margin = 0) const;
};

struct WalkTuning {
  float characterSpeed = 3.5f;
  float moveDelta = 0.01f;
  float maxPos = 1.5f;
};

void ReadWalkArea(engine::FieldReader& r, WalkArea& area);
void ReadWalkTuning(engine::FieldReader& r, WalkTuning& t);
bool IsObstacleKind(const std::string& kind);

}  // namespace game
