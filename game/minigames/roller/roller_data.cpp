/*
 * Reads the roller levels' file into its content structs, checking ranges and the rules that tie
 * fields together. The star shares are read before the worlds because each level's Done rule is
 * checked against them.
 */
#include "game/minigames/roller/roller_data.h"

#include "game/core/per_world.h"
#include "game/core/place_bounds.h"

namespace game {

namespace {

// With two stars at 0.88 painted, a targetRatio of 0.12 passes and 0.13 fails; the small margin
// absorbs float rounding. The area is read first because the start position is checked against it.
void ReadLevel(engine::FieldReader& r, RollerLevelContent& l, const StarShares& stars) {
  ReadWalkArea(r, l.area);
  r.Vec("startPosition", l.startPosition, kStartFromCentre);
  r.Vec("startRotation", l.startRotation, kYawOnly);
  r.Number("targetRatio", l.targetRatio, 0.001f, 1);
  // Done shows only where pressing it gives two stars.
  if (l.targetRatio > 1 - stars.twoStars + 1e-5f)
    r.Fail("targetRatio", "shows Done before two stars (more than 1 - stars.twoStars unpainted)");
  // At 0 the early 100 % is off, and the percentage reads 100 only when no counted texel is left.
  r.Int("countTarget", l.countTarget, 0, 100000);
  r.Colour("floorColor", l.floorColor);
  r.Colour("paintColor", l.paintColor);
  r.Int("texelsPerMetre", l.texelsPerMetre, 4, 64);
  if (!l.area.Inside({l.startPosition.x, l.startPosition.z})) r.Fail("startPosition", "must be on the area's ground");
}

}  // namespace

void ReadRollerContent(engine::FieldReader& r, RollerContent& c) {
  r.Text("startHint", c.startHint);
  ReadWalkTuning(r, c.tuning);
  r.Number("rollerWidth", c.rollerWidth, 0.2f, 4);
  r.Object("stars", c.stars, ReadStarShares);
  const StarShares stars = c.stars;
  ListPerWorld(r, "worlds", c.worlds, [&stars](engine::FieldReader& w, RollerWorldContent& world) {
    w.List("levels", world.levels, [&stars](engine::FieldReader& l, RollerLevelContent& level) { ReadLevel(l, level, stars); }, 2);
  });
}

}  // namespace game
