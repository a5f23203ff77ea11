/*
 * Reads the graffiti level file into GraffitiContent, one function per nesting level: the content
 * holds worlds, a world its levels, a level its artwork. Ranges and texts are checked here, so the
 * wall building code sizes its textures from these numbers without checking them again.
 */
#include "game/minigames/graffiti/graffiti_data.h"

#include "game/core/per_world.h"
#include "game/core/place_bounds.h"
#include "game/minigames/spray/stencil_glyphs.h"

namespace game {

namespace {

void ReadArt(engine::FieldReader& r, GraffitiArt& a) {
  r.Text("style", a.style);
  // The text rules lean on the style just read, so style has to come first. An absent text is
  // accepted for a sunset but fails for a word, while the letter check covers both styles.
  if (a.style != "word" && a.style != "sunset") r.Fail("style", "must be \"word\" or \"sunset\"");
  r.Optional().Text("text", a.text);
  if (a.style == "word" && a.text.empty()) r.Fail("text", "a word artwork needs its letters");
  if (!sign::KnownText(a.text)) r.Fail("text", "has a character with no letter shape (A-Z, 0-9, !, -)");
  r.Colour("fill", a.fill);
  r.Colour("outline", a.outline);
  r.Colour("sky", a.sky);
  r.Colour("ground", a.ground);
}

void ReadLevel(engine::FieldReader& r, GraffitiLevelContent& l) {
  r.Text("name", l.name);
  r.Colour("wallColor", l.wallColor);
  r.Colour("sprayColor", l.sprayColor);
  r.Object("art", l.art, ReadArt);
}

void ReadWorld(engine::FieldReader& r, GraffitiWorldContent& w) {
  r.Vec("position", w.position, kInThePlace);
  r.Number("yaw", w.yaw, -360, 360);
  r.Number("width", w.width, 1, 6);
  r.Number("height", w.height, 0.5f, 6);
  r.Number("viewDistance", w.viewDistance, 1, 4.5f);  // the graffiti can reaches 5 m from the camera
  r.List("levels", w.levels, ReadLevel);
}

}  // namespace

void ReadGraffitiContent(engine::FieldReader& r, GraffitiContent& c) {
  r.Text("startHint", c.startHint);
  r.Object("sprayTool", c.sprayTool, ReadSprayToolTuning);
  r.Object("stars", c.stars, ReadStarShares);
  // With walls of at most 6 m, the top density of 256 gives at most 1536 texels a side.
  r.Int("texelsPerMetre", c.texelsPerMetre, 8, 256);
  ListPerWorld(r, "worlds", c.worlds, ReadWorld);
}

}  // namespace game
