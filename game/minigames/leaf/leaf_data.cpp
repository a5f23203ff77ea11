/*
 * Fills the leaf content from a field reader, walking and blower tuning first and then the levels
 * world by world, giving each number a range and checking each start position against its own
 * area.
 */
#include "game/minigames/leaf/leaf_data.h"

#include "game/core/per_world.h"
#include "game/core/place_bounds.h"

namespace game {

namespace {

void ReadLevel(engine::FieldReader& r, LeafLevelContent& l) {
  ReadWalkArea(r, l.area);
  r.Vec("startPosition", l.startPosition, kStartFromCentre);
  r.Int("leafCount", l.leafCount, 0, 5000);
  r.Int("rigidLeaves", l.rigidLeaves, 0, 200);
  r.Colour("groundColor", l.groundColor);
  r.Colour("leafColorMin", l.leafColorMin);
  r.Colour("leafColorMax", l.leafColorMax);
  // Needs the area to be read first. The position is relative to the area's centre, so x and z are
  // tested as they stand, and the height is left out.
  if (!l.area.Inside({l.startPosition.x, l.startPosition.z})) r.Fail("startPosition", "must be on the area's ground");
}

void ReadBlower(engine::FieldReader& r, LeafTuning& t) {
  r.Number("windStrength", t.windStrength, 0, 500);
  r.Number("windRadius", t.windRadius, 0.1f, 20);
  r.Number("windAhead", t.windAhead, 0, 10);
  r.Number("pushForce", t.pushForce, 0, 500);
  r.Number("pushRadius", t.pushRadius, 0.1f, 20);
}

}  // namespace

void ReadLeafContent(engine::FieldReader& r, LeafContent& c) {
  r.Text("startHint", c.startHint);
  ReadWalkTuning(r, c.walk);
  r.Object("blower", c.blower, ReadBlower);
  ListPerWorld(r, "worlds", c.worlds, [](engine::FieldReader& w, LeafWorldContent& world) {
    w.List("levels", world.levels, ReadLevel, 2);
  });
}

}  // namespace game
