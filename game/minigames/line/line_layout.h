// The line levels of a world as data: read from the asset files (assets/line.json), so a level
// can be retuned without touching code. Ids, with w the world number from 1 and l the level
// number from 0:
//   line<w>.<l>.path<p>    Vector3ListObject: control points of path p, in world space
//   line<w>.<l>.strips<p>  Vector3ListObject: [i, j, mark] paint from control point i to j;
//                          mark 1 puts a graded mark just after point j
//   line<w>.<l>.paint      Vector3Object: line colour, 0..1
//   line<w>.<l>.drive      Vector3Object: [speed, braking factor, alternative path index + 1]
//   line<w>.<l>.grades     Vector3Object, optional: [bad, good, perfect] score overrides
//   lineTuning.drive       [maxSpeed, speedMultiplier, speedLerp]
//   lineTuning.score       [decreaseScoreSpeed, badScore, goodScore]
//   lineTuning.wheels      [wheelsRotMultiplier, perfectScore, 0]
// Levels are numbered from 0 without gaps; a world's levels end at the first missing path0.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/registry.h"
#include "engine/math/math.h"

namespace game {

struct LineStrip {
  int from = 0, to = 0;  // control point indices
  bool mark = false;
};

struct LinePathLayout {
  std::vector<engine::Vec3> points;
  std::vector<LineStrip> strips;
};

struct LineLevelLayout {
  std::vector<LinePathLayout> paths;
  int alternativePath = -1;  // >= 0: the level is this one path alone
  engine::Color paint = engine::Color::White();
  float speed = 0;
  float breakLerp = 0;
  engine::Vec3 grades;  // bad, good, perfect overrides; 0 keeps the controller's
};

struct LineTuning {
  float maxSpeed = 2.5f, speedMultiplier = 1, speedLerp = 2.5f;
  float decreaseScoreSpeed = 30, badScore = 15, goodScore = 6, perfectScore = 0;
  float wheelsRotMultiplier = 1;
};

struct LineWorldContent {
  int world = 0;  // 0..3
  std::vector<LineLevelLayout> levels;
  LineTuning tuning;
  int playLevel = -1;  // >= 0: play this level (a designer's --level), not the one progress calls for
};

std::string LineAssetId(int world, int level, const std::string& what);
// Reads world (0..3); missing or broken entries are content errors of the registry.
LineWorldContent LoadLineWorld(engine::AssetRegistry& assets, int world);
LineTuning LoadLineTuning(engine::AssetRegistry& assets);

}  // namespace game
