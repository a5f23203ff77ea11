/*
 * Reads the line levels and their tuning, and refuses values the game could not play. Reading goes
 * down from worlds to levels, paths and strips, and each step checks what depends on its
 * neighbours: strips against their path's points, the alternative path against the level's paths.
 * Problems are reported through the reader and reading carries on, so one pass can report several.
 * LineWorld then picks out one world's share.
 */
#include "game/minigames/line/line_data.h"

#include <string>

#include "game/core/per_world.h"
#include "game/core/place_bounds.h"

namespace game {

using engine::FieldReader;

namespace {

constexpr float kMinPathLength = 1.2f;  // the finish trigger sits 0.6 m before a path's end

float PolylineLength(const std::vector<engine::Vec3>& points) {
  float length = 0;
  for (size_t k = 1; k < points.size(); ++k) length += engine::Distance(points[k - 1], points[k]);
  return length;
}

// Strip ends are indices into the path's points: with 5 points, to may be at most 4, and from 3 to
// 3 fails as empty. When points is 0 the upper limit is skipped, since there is no path to measure
// against.
void ReadStrip(FieldReader& r, LineStrip& s, int points) {
  int from = -1, to = -1;  // stay -1 when unreadable, which is reported already
  r.Int("from", from, 0, 10000);
  r.Int("to", to, 0, 10000);
  r.Flag("graded", s.graded);
  if (from < 0 || to < 0) return;
  s.from = from;
  s.to = to;
  if (to <= from)
    r.Fail("to", "must come after from (" + std::to_string(from) + ")");
  else if (points > 0 && to >= points)
    r.Fail("to", "beyond the last point of the path (point " + std::to_string(points - 1) + ")");
}

void ReadPath(FieldReader& r, LinePathLayout& p) {
  r.Vecs("points", p.points, kOnTheGround, 2, kMaxPathPoints);
  // A path without points is given the minimum length, so it does not also get the "too short"
  // message.
  float length = p.points.empty() ? kMinPathLength : PolylineLength(p.points);
  if (length < kMinPathLength) r.Fail("points", "the path is too short to play (under 1.2 m)");
  if (length > kMaxPathLength)
    r.Fail("points", "the path is too long to play (" + std::to_string(static_cast<int>(length)) + " m, at most " +
                         std::to_string(static_cast<int>(kMaxPathLength)) + " m)");
  // Counted after the points are read and passed by value to each strip, so points must be read
  // before strips.
  int points = static_cast<int>(p.points.size());
  r.List("strips", p.strips, [points](FieldReader& s, LineStrip& strip) { ReadStrip(s, strip, points); });
}

void ReadLevel(FieldReader& r, LineLevelLayout& l) {
  r.Colour("paintColor", l.paintColor);
  r.Optional().Number("speed", l.speed, 0, 20);
  r.Optional().Number("brakeLerp", l.brakeLerp, 0, 20);
  r.Optional().Number("overrideBadScore", l.overrideBadScore, 0, 100);
  r.Optional().Number("overrideGoodScore", l.overrideGoodScore, 0, 100);
  r.Optional().Number("overridePerfectScore", l.overridePerfectScore, 0, 100);
  r.Optional().Number("scoreDrain", l.scoreDrain, 0, 1000);
  r.Optional().Flag("handHint", l.handHint);
  r.List("paths", l.paths, ReadPath);
  r.Optional().Int("alternativePath", l.alternativePath, 0, 1000);
  // Paths are read first so they can be counted here. With two paths 1 passes and 2 fails, while
  // the default -1 passes as "none". The cast to int matters: compared as unsigned, -1 would look
  // like a huge index.
  if (l.alternativePath >= static_cast<int>(l.paths.size()) && !l.paths.empty())
    r.Fail("alternativePath", "the level has no path " + std::to_string(l.alternativePath) + " (paths count from 0)");
}

void ReadTuning(FieldReader& r, LineTuning& t) {
  r.Number("maxSpeed", t.maxSpeed, 0.1f, 20);
  r.Number("speedMultiplier", t.speedMultiplier, 0.1f, 10);
  r.Number("speedLerp", t.speedLerp, 0, 100);
  r.Number("decreaseScoreSpeed", t.decreaseScoreSpeed, 0, 1000);
  r.Number("badScore", t.badScore, 0, 100);
  r.Number("goodScore", t.goodScore, 0, 100);
  r.Number("perfectScore", t.perfectScore, 0, 100);
  r.Number("wheelsRotMultiplier", t.wheelsRotMultiplier, 0, 100);
  // Scores here are losses, so good may equal bad but not exceed it.
  if (t.goodScore > t.badScore) r.Fail("goodScore", "must not be above badScore (a bigger loss is worse)");
}

}  // namespace

void ReadLineContent(FieldReader& root, LineContent& out) {
  root.Text("startHint", out.startHint);
  ReadTuning(root, out.tuning);
  std::vector<std::vector<LineLevelLayout>> worlds;
  ListPerWorld(root, "worlds", worlds,
               [](FieldReader& w, std::vector<LineLevelLayout>& levels) { w.List("levels", levels, ReadLevel); });
  out.worlds = std::move(worlds);
}

// Copies the tuning and one world's levels into a separate value. A world out of range gives no
// levels but still carries its number and the tuning, and playLevel keeps its default of -1 for
// the caller to change.
LineWorldContent LineWorld(const LineContent& content, int world) {
  LineWorldContent out;
  out.world = world;
  out.tuning = content.tuning;
  if (world >= 0 && world < static_cast<int>(content.worlds.size())) out.levels = content.worlds[world];
  return out;
}

}  // namespace game
