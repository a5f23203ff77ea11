/*
 * Reads a walking level's ground and tuning from a level file, and works out the ground's outline
 * and whether a point can be walked on. Both results come from the same size, cut corner and
 * obstacles, in metres from the centre, with z held in a Vec2's y. The corner's name is turned
 * into signs in one place, so an empty or unknown name means a plain rectangle throughout.
 */
#include "game/minigames/walk/walk_area.h"

#include <cmath>

#include "game/core/place_bounds.h"

namespace game {

using engine::Vec2;

namespace {

// Sign of a corner's x and z: "ne" is (+x, +z).
bool CornerSigns(const std::string& corner, float& sx, float& sz) {
  // The first letter gives z and the second x; a letter in the wrong place leaves a zero and
  // fails.
  if (corner.size() != 2) return false;
  sz = corner[0] == 'n' ? 1.0f : corner[0] == 's' ? -1.0f : 0.0f;
  sx = corner[1] == 'e' ? 1.0f : corner[1] == 'w' ? -1.0f : 0.0f;
  return sx != 0 && sz != 0;
}

void ReadObstacle(engine::FieldReader& r, WalkObstacle& o) {
  r.Text("kind", o.kind);
  if (!IsObstacleKind(o.kind)) r.Fail("kind", "must be bench, tree, planter or fountain (is " + o.kind + ")");
  r.Vec2("at", o.at, {-30, -30}, {30, 30});  // an area is at most 60 m across
  r.Vec2("size", o.size, {0.1f, 0.1f}, {30, 30});
}

}  // namespace

bool IsObstacleKind(const std::string& kind) {
  return kind == "bench" || kind == "tree" || kind == "planter" || kind == "fountain";
}

std::vector<Vec2> WalkArea::Outline() const {
  float hx = size.x / 2, hz = size.y / 2;
  float sx = 0, sz = 0;
  if (!CornerSigns(cutCorner, sx, sz)) return {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
  // Walk the rectangle's corners counter-clockwise and replace the cut one by three points.
  std::vector<Vec2> corners = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
  std::vector<Vec2> out;
  for (size_t i = 0; i < corners.size(); ++i) {
    Vec2 c = corners[i];
    // Only the cut corner lies on the positive side of both signs.
    if (c.x * sx <= 0 || c.y * sz <= 0) {
      out.push_back(c);
      continue;
    }
    Vec2 prev = corners[(i + 3) % 4];
    Vec2 inX{c.x - sx * cutSize.x, c.y}, inZ{c.x, c.y - sz * cutSize.y};
    // Keeps the order counter-clockwise. An 8 x 8 area with "ne" cut by 3 x 2 reaches (4, 4) from
    // (4, -4), along z, so the corner becomes (4, 2), (1, 2), (1, 4).
    bool prevAlongX = prev.y == c.y;  // the edge coming in runs along x
    out.push_back(prevAlongX ? inX : inZ);
    out.push_back({c.x - sx * cutSize.x, c.y - sz * cutSize.y});
    out.push_back(prevAlongX ? inZ : inX);
  }
  return out;
}

bool WalkArea::Inside(Vec2 p, float margin) const {
  if (std::fabs(p.x) > size.x / 2 - margin || std::fabs(p.y) > size.y / 2 - margin) return false;
  float sx = 0, sz = 0;
  // The margin widens the cut as it shrinks the rectangle: in that area a margin of 0.5 bars
  // points with x above 0.5 and z above 1.5.
  if (CornerSigns(cutCorner, sx, sz) && p.x * sx > size.x / 2 - cutSize.x - margin &&
      p.y * sz > size.y / 2 - cutSize.y - margin)
    return false;
  for (const WalkObstacle& o : obstacles)
    if (std::fabs(p.x - o.at.x) < o.size.x / 2 + margin && std::fabs(p.y - o.at.y) < o.size.y / 2 + margin) return false;
  return true;
}

void ReadWalkArea(engine::FieldReader& r, WalkArea& a) {
  r.Vec("center", a.center, kAreaCentre);
  r.Vec2("size", a.size.x, a.size.y);
  // Written as a negated test so that a NaN, which fails every comparison, is reported too.
  if (!(a.size.x >= 2 && a.size.y >= 2 && a.size.x <= 60 && a.size.y <= 60))
    r.Fail("size", "must be from 2 to 60 m each way");
  r.Optional().Text("cutCorner", a.cutCorner, true);
  float sx = 0, sz = 0;
  if (!a.cutCorner.empty() && !CornerSigns(a.cutCorner, sx, sz))
    r.Fail("cutCorner", "must be ne, nw, se or sw (is " + a.cutCorner + ")");
  if (!a.cutCorner.empty()) {
    r.Vec2("cutSize", a.cutSize.x, a.cutSize.y);
    if (!(a.cutSize.x > 0 && a.cutSize.y > 0 && a.cutSize.x < a.size.x && a.cutSize.y < a.size.y))
      r.Fail("cutSize", "must be above 0 and smaller than the area each way");
  }
  if (r.Has("obstacles")) r.List("obstacles", a.obstacles, ReadObstacle, 0);
  // Only the obstacle's centre is tested; its sides may reach past the edge.
  for (size_t i = 0; i < a.obstacles.size(); ++i)
    if (std::fabs(a.obstacles[i].at.x) > a.size.x / 2 || std::fabs(a.obstacles[i].at.y) > a.size.y / 2)
      r.Fail("obstacles", "obstacle " + std::to_string(i) + " stands off the area (its at is beyond half the size)");
}

void ReadWalkTuning(engine::FieldReader& r, WalkTuning& t) {
  r.Number("characterSpeed", t.characterSpeed, 0.1f, 20);
  r.Number("moveDelta", t.moveDelta, 0.0001f, 1);
  r.Number("maxPos", t.maxPos, 0.1f, 10);
}

}  // namespace game
