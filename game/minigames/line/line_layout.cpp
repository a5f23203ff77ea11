/*
 * Builds a world's line levels from registry assets found by id. LoadLineWorld probes path0 of
 * level 0, 1, 2 and so on until one is missing, and ReadLevel walks the paths of a level the same
 * way. Values with a usable default go through Optional, while strips and paint are asked for with
 * Require.
 */
#include "game/minigames/line/line_layout.h"

#include <cmath>

#include "engine/assets/variables.h"
#include "engine/core/log.h"

namespace game {

using engine::AssetRegistry;
using engine::Vec3;
using engine::Vector3ListObject;
using engine::Vector3Object;

// The world counts from 0 in code but from 1 in ids: world 0, level 2, "path1" gives
// "line1.2.path1".
std::string LineAssetId(int world, int level, const std::string& what) {
  return "line" + std::to_string(world + 1) + "." + std::to_string(level) + "." + what;
}

namespace {

Vec3 Optional(AssetRegistry& assets, const std::string& id, Vec3 fallback) {
  auto* v = assets.Find<Vector3Object>(id);
  return v ? v->vector : fallback;
}

// A strip must name two points of its path in order; others are dropped with a warning.
std::vector<LineStrip> ReadStrips(const Vector3ListObject* list, int points, const std::string& id) {
  std::vector<LineStrip> out;
  if (!list) return out;
  for (Vec3 s : list->list) {
    // The indices are stored as floats, so they are rounded; a cast alone would turn 2.999 into 2.
    int i = static_cast<int>(std::lround(s.x)), j = static_cast<int>(std::lround(s.y));
    // With 5 points, [1, 4] passes while [4, 4] and [3, 5] are skipped.
    if (i < 0 || j <= i || j >= points) {
      engine::Log::Warning(id + ": strip [" + std::to_string(i) + ", " + std::to_string(j) + "] is not inside the path; skipped");
      continue;
    }
    out.push_back({i, j, s.z > 0.5f});
  }
  return out;
}

LineLevelLayout ReadLevel(AssetRegistry& assets, int world, int level) {
  LineLevelLayout out;
  // Stops at the first gap, so a path2 without a path1 is not read.
  for (int p = 0;; ++p) {
    auto* path = assets.Find<Vector3ListObject>(LineAssetId(world, level, "path" + std::to_string(p)));
    if (!path) break;
    std::string stripsId = LineAssetId(world, level, "strips" + std::to_string(p));
    auto* strips = assets.Require<Vector3ListObject>(stripsId, "line levels");
    out.paths.push_back({path->list, ReadStrips(strips, static_cast<int>(path->list.size()), stripsId)});
  }
  if (auto* paint = assets.Require<Vector3Object>(LineAssetId(world, level, "paint"), "line levels"))
    out.paint = {paint->vector.x, paint->vector.y, paint->vector.z, 1};
  Vec3 drive = Optional(assets, LineAssetId(world, level, "drive"), {});
  out.speed = drive.x;
  out.breakLerp = drive.y;
  // Stored as index + 1, so an absent entry (0) becomes -1, no alternative, and 1 selects path 0.
  out.alternativePath = static_cast<int>(std::lround(drive.z)) - 1;
  out.grades = Optional(assets, LineAssetId(world, level, "grades"), {});
  return out;
}

}  // namespace

LineTuning LoadLineTuning(AssetRegistry& assets) {
  LineTuning t;
  // An absent vector keeps all three defaults; a present one replaces all three.
  Vec3 drive = Optional(assets, "lineTuning.drive", {t.maxSpeed, t.speedMultiplier, t.speedLerp});
  Vec3 score = Optional(assets, "lineTuning.score", {t.decreaseScoreSpeed, t.badScore, t.goodScore});
  Vec3 wheels = Optional(assets, "lineTuning.wheels", {t.wheelsRotMultiplier, t.perfectScore, 0});
  t.maxSpeed = drive.x;
  t.speedMultiplier = drive.y;
  t.speedLerp = drive.z;
  t.decreaseScoreSpeed = score.x;
  t.badScore = score.y;
  t.goodScore = score.z;
  t.wheelsRotMultiplier = wheels.x;
  t.perfectScore = wheels.y;
  return t;
}

LineWorldContent LoadLineWorld(AssetRegistry& assets, int world) {
  LineWorldContent out;
  out.world = world;
  out.tuning = LoadLineTuning(assets);
  for (int level = 0; assets.Find<Vector3ListObject>(LineAssetId(world, level, "path0")); ++level)
    out.levels.push_back(ReadLevel(assets, world, level));
  // The loop ends quietly on a missing path0, so a world without levels is asked for again through
  // Require.
  if (out.levels.empty()) assets.Require<Vector3ListObject>(LineAssetId(world, 0, "path0"), "line levels");
  return out;
}

}  // namespace game
