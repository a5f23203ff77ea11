/*
 * Turns the sign level file into a SignContent and checks it on the way. ReadSignContent is the
 * way in: it hands each world to ReadWorld, which hands its levels to ReadLevel and their sections
 * to ReadSection. The number ranges stand beside each field, and rules that span two fields follow
 * once both are read.
 */
#include "game/minigames/sign/sign_data.h"

#include "game/core/per_world.h"
#include "game/core/place_bounds.h"
#include "game/minigames/spray/stencil_glyphs.h"

namespace game {

namespace {

void ReadSection(engine::FieldReader& r, SignSectionContent& s) {
  r.Optional().Text("text", s.text);
  r.Optional().Text("icon", s.icon);
  // Equal emptiness means both or neither was given. With neither the complaint goes to text, with
  // both it goes to icon.
  if (s.text.empty() == s.icon.empty()) r.Fail(s.text.empty() ? "text" : "icon", "needs exactly one of text and icon");
  if (!s.text.empty() && !sign::KnownText(s.text)) r.Fail("text", "has a character no stencil is cut for (A-Z, 0-9, !, -)");
  sign::Strokes strokes;
  // The strokes are thrown away; the call only tests that the icon exists.
  if (!s.icon.empty() && !sign::IconStrokes(s.icon, strokes)) r.Fail("icon", "no icon of that name");
  r.Number("left", s.left, 0, 1);
  r.Number("bottom", s.bottom, 0, 1);
  r.Number("right", s.right, 0, 1);
  r.Number("top", s.top, 0, 1);
  // Equal edges fail too, so an area has some width and height.
  if (s.right <= s.left) r.Fail("right", "must be right of left");
  if (s.top <= s.bottom) r.Fail("top", "must be above bottom");
  r.Optional().Number("weight", s.weight, 0.02f, 0.5f);
  // 0 passes here though a level's own ratios must be above it: LoadSection then leaves the
  // level's value alone.
  r.Optional().Number("targetRatio", s.targetRatio, 0, 1);
  r.Optional().Number("perfectRatio", s.perfectRatio, 0, 1);
}

void ReadLevel(engine::FieldReader& r, SignLevelContent& l) {
  r.Text("name", l.name);
  r.Number("width", l.width, 0.3f, 12);
  r.Number("height", l.height, 0.3f, 8);
  r.Colour("boardColor", l.boardColor);
  r.Colour("frameColor", l.frameColor);
  r.Colour("paintColor", l.color);
  r.Optional().Text("mount", l.mount);
  if (l.mount != "posts" && l.mount != "wall") r.Fail("mount", "must be \"posts\" or \"wall\"");
  // A target of 0 could never be reached: the remaining ratio only counts when above 0.
  r.Number("targetRatio", l.targetRatio, 0.01f, 1);
  r.Number("perfectRatio", l.perfectRatio, 0.001f, 1);
  r.List("sections", l.sections, ReadSection);
}

void ReadWorld(engine::FieldReader& r, SignWorldContent& w) {
  r.Vec("position", w.position, kInThePlace);
  r.Number("yaw", w.yaw, -360, 360);
  r.Number("viewDistance", w.viewDistance, 1.5f, 19.5f);  // the sign can reaches 20 m from the camera
  r.List("levels", w.levels, ReadLevel);
}

}  // namespace

void ReadSignContent(engine::FieldReader& r, SignContent& c) {
  r.Text("startHint", c.startHint);
  r.Object("sprayTool", c.sprayTool, ReadSprayToolTuning);
  r.Number("speedUpAnim", c.speedUpAnim, 0.1f, 10);
  r.Number("tolerance", c.tolerance, 0.01f, 0.5f);
  r.Int("texelsPerMetre", c.texelsPerMetre, 8, 256);
  ListPerWorld(r, "worlds", c.worlds, ReadWorld);
}

}  // namespace game
