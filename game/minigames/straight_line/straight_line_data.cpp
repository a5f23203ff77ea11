/*
 * Fills the level's content from a field reader and reports any dash that ends before it starts or
 * overlaps the one before.
 */
#include "game/minigames/straight_line/straight_line_data.h"

#include <string>

namespace game {

void ReadStraightLineContent(engine::FieldReader& root, StraightLineContent& out) {
  root.Number("minDistanceToProjection", out.minDistanceToProjection, 0.01f, 5);
  root.Number("decreaseScoreSpeed", out.decreaseScoreSpeed, 0, 1000);
  root.Number("toolSpeed", out.toolSpeed, 0.1f, 20);
  root.Colour("paintColor", out.paintColor);
  root.Vecs("course", out.course, kOnTheFloor, 2, kMaxCoursePoints);
  float previousEnd = 0;
  root.List("dashes", out.dashes, [&](engine::FieldReader& r, StraightLineDash& d) {
    d.from = d.to = -1;  // stay -1 when unreadable, which is reported already
    r.Number("from", d.from, 0, 1);
    r.Number("to", d.to, 0, 1);
    // Dashes are judged in file order: after 0.1 to 0.3, one from 0.2 fails because 0.2 < 0.3,
    // while one from exactly 0.3 passes.
    if (d.from < 0 || d.to < 0) return;
    if (d.to <= d.from)
      r.Fail("to", "must come after from (" + std::to_string(d.from) + ")");
    else if (d.from < previousEnd)
      r.Fail("from", "overlaps the dash before (which ends at " + std::to_string(previousEnd) + ")");
    previousEnd = d.to;
  });
}

}  // namespace game
