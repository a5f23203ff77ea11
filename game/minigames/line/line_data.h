// The line levels and their tuning as a designer writes them: assets/levels/line.json, read at
// start-up into LineContent (see assets/README.md for every field). Four worlds, each with its
// line levels in the order the world's level list meets them; each level paints its paths in
// order, each path with the strips under it where paint belongs.
#pragma once

#include <vector>

#include "engine/assets/data_file.h"
#include "engine/math/math.h"

namespace game {

struct LineStrip {
  int from = 0, to = 0;  // control points of the path, from < to
  bool graded = false;   // a mark just after `to` grades the stretch
};

// A path's limits: what the level builder samples (every few centimetres) stays small.
inline constexpr size_t kMaxPathPoints = 200;
inline constexpr float kMaxPathLength = 400;  // metres

struct LinePathLayout {
  std::vector<engine::Vec3> points;
  std::vector<LineStrip> strips;
};

struct LineLevelLayout {
  std::vector<LinePathLayout> paths;
  int alternativePath = -1;  // >= 0: the level is this one path alone
  engine::Color paintColor = engine::Color::White();
  float speed = 0;      // 0: the tuning's maxSpeed x speedMultiplier
  float brakeLerp = 0;  // 0 brakes with 3
  float overrideBadScore = 0, overrideGoodScore = 0, overridePerfectScore = 0;  // 0 keeps the tuning's
  float scoreDrain = 0;  // > 0: score points lost per second of wrong spraying in this level
  bool handHint = false;  // a hand shows when to hold and when to lift
};

struct LineTuning {
  float maxSpeed = 2.5f, speedMultiplier = 1, speedLerp = 2.5f;
  float decreaseScoreSpeed = 30, badScore = 15, goodScore = 6, perfectScore = 0;
  float wheelsRotMultiplier = 1;
};

struct LineContent {
  std::string startHint;  // the HUD's hint line before a level of the kind
  LineTuning tuning;
  std::vector<std::vector<LineLevelLayout>> worlds;  // 4 worlds, each its line levels
};

void ReadLineContent(engine::FieldReader& root, LineContent& out);

// What one world's line scene is built from.
struct LineWorldContent {
  int world = 0;  // 0..3
  std::vector<LineLevelLayout> levels;
  LineTuning tuning;
  int playLevel = -1;  // >= 0: play this level (a designer's --level), not the one progress calls for
};

LineWorldContent LineWorld(const LineContent& content, int world);

}  // namespace game
