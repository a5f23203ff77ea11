/*
 * Reads the spray tool's tuning field by field, giving the reader a range for each number, then
 * checks each pair of bounds.
 */
#include "game/minigames/spray/spray_data.h"

namespace game {

void ReadSprayToolTuning(engine::FieldReader& r, SprayToolTuning& t) {
  r.Number("moveDelta", t.moveDelta, 0, 1);
  r.Number("moveSpeed", t.moveSpeed, 0.1f, 100);
  r.Number("xMin", t.xMin, -10, 10);
  r.Number("xMax", t.xMax, -10, 10);
  r.Number("yMin", t.yMin, -10, 10);
  r.Number("yMax", t.yMax, -10, 10);
  r.Number("aimMoveDelta", t.aimMoveDelta, 0, 10);
  r.Number("aimMoveSpeed", t.aimMoveSpeed, 0.1f, 100);
  r.Number("decalUnit", t.decalUnit, 0.001f, 10);
  // The ranges alone would accept xMin 2 with xMax 1.
  if (t.xMin > t.xMax) r.Fail("xMax", "must not be below xMin");
  if (t.yMin > t.yMax) r.Fail("yMax", "must not be below yMin");
}

}  // namespace game
