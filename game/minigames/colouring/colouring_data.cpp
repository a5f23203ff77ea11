/*
 * Reads the colouring levels from their data file into ColouringContent and reports, through the
 * FieldReader, values that parse but could not be played. Reading goes top down: the shared tuning
 * and panel colours first, then the worlds, their levels, and a level's sections, finale or gate.
 * The lower readers are handed the partly filled content, because the section checks compare
 * against its tolerance, perfect ratio and panel. A failed check does not by itself stop the read,
 * so one pass can report several mistakes.
 */
#include "game/minigames/colouring/colouring_data.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/core/per_world.h"
#include "game/core/place_bounds.h"

namespace game {

using engine::FieldReader;

namespace {

// The order must match LevelVariation: ReadVariation casts the index found here to the enum and
// VariationName indexes with it, so swapping two entries would load levels as the wrong type.
const char* kVariations[] = {"TypeA", "TypeB", "TypeC"};
// Same order as BoxSide, for the cast in ReadSides: "left" is found at index 2, which is
// BoxSide::Left.
const char* kSides[] = {"front", "back", "left", "right", "top", "bottom"};

void ReadCamera(FieldReader& r, ColouringCamera& c) {
  // The point looked at comes first, because the box allowed for the eye is worked out from it.
  r.Vec("at", c.at, kPartOfObject);
  engine::DataBox eye = CameraEyeRange(c.at);
  r.Vec("from", c.from, eye);
  bool inBox = c.from.x >= eye.min.x && c.from.y >= eye.min.y && c.from.z >= eye.min.z && c.from.x <= eye.max.x &&
               c.from.y <= eye.max.y && c.from.z <= eye.max.z;  // else reported just now
  float d = engine::Distance(c.from, c.at);
  if (inBox && (d < 0.5f || d > kCameraReach))
    r.Fail("from", "must be 0.5 to " + std::to_string(static_cast<int>(kCameraReach)) + " m from at (is " +
                       std::to_string(static_cast<int>(std::lround(d))) + " m; the spray reaches 20 m from the camera)");
  r.Optional().Number("fieldOfView", c.fieldOfView, 2, 120);
}

void ReadTrim(FieldReader& r, ColouringTrim& t) {
  r.Text("name", t.name);
  r.Vec("at", t.at, kPartOfObject);
  r.Vec("size", t.size, kPartSize);
  r.Optional().Number("yaw", t.yaw, -360, 360);
  r.Colour("color", t.color);
}

void ReadSides(FieldReader& r, std::vector<BoxSide>& out) {
  std::vector<std::string> names;
  r.Texts("counted", names);
  out.clear();
  for (const std::string& n : names) {
    auto it = std::find_if(std::begin(kSides), std::end(kSides), [&](const char* s) { return n == s; });
    // The first unknown name ends the read, so out keeps just the sides listed before it.
    if (it == std::end(kSides)) return r.Fail("counted", "'" + n + "' is not a side (front, back, left, right, top, bottom)");
    out.push_back(static_cast<BoxSide>(it - std::begin(kSides)));
  }
}

// A texel counts as painted once it is further than the tolerance from the primer, so a colour
// that close to it could never finish the section.
bool TooClose(engine::Color a, engine::Color b, float tolerance) {
  // All three channels must be within the tolerance, the limit included; one channel further off
  // is enough to tell the colours apart. With tolerance 0.1, white against (1, 1, 0.8) differs by
  // 0.2 in blue and passes, while white against (0.95, 0.95, 0.95) is too close.
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// Stops at the first clash, so a primer close to several colours is reported once. The panel and
// the tolerance must be in content by now.
void CheckPrimer(FieldReader& r, const ColouringSection& s, const ColouringContent& content, engine::Color start) {
  if (TooClose(s.primer, start, content.tolerance))
    return r.Fail("primer", "is as good as the level's colour: painting it in that colour would never count");
  for (const PanelColour& p : content.panel)
    if (TooClose(s.primer, p.color, content.tolerance))
      return r.Fail("primer", "is as good as the panel colour '" + p.name + "': painting it that colour would never count");
}

// The section's middle is within the narrower (side to side, on a portrait screen) half of the
// camera's view and within the spray's reach: a section out of sight could never be painted.
void CheckInView(FieldReader& r, const ColouringSection& s) {
  // The camera's points and the section's are all in the object's frame, so they compare directly,
  // without the level's position or yaw.
  const ColouringCamera& c = s.camera;
  engine::Vec3 look = c.at - c.from, toSection = s.at - c.from;
  if (look.Length() < 1e-3f || toSection.Length() < 1e-3f) return;  // reported by ReadCamera
  // The field of view is taken as the vertical angle and narrowed to a 9:16 screen. At 45 degrees,
  // tan(22.5) is 0.414, times 9/16 is 0.233, so the half width is about 13 degrees; a larger angle
  // to the section has a smaller cosine and fails.
  float halfWidth = std::atan(std::tan(c.fieldOfView * 0.5f * engine::kDegToRad) * 9.0f / 16.0f);
  float cosAngle = engine::Dot(look.Normalized(), toSection.Normalized());
  if (cosAngle < std::cos(halfWidth))
    r.Fail("camera", "does not show the section (its at is outside the view)");
  else if (look.Length() <= kCameraReach && toSection.Length() > kCameraReach)  // a far from is reported already
    r.Fail("camera", "is beyond the spray's reach of the section (20 m)");
}

void ReadSection(FieldReader& r, ColouringSection& s, const ColouringContent& content, engine::Color start) {
  r.Text("name", s.name);
  r.Vec("at", s.at, kPartOfObject);
  r.Vec("size", s.size, kPartSize);
  r.Optional().Number("yaw", s.yaw, -360, 360);
  r.Colour("primer", s.primer);
  ReadSides(r, s.counted);
  r.Number("targetRatio", s.targetRatio, 0, 1);
  if (s.targetRatio <= 0) r.Fail("targetRatio", "must be above 0: no section is ever less than nothing left to paint");
  if (s.targetRatio >= 1) r.Fail("targetRatio", "must be below 1: the section would count as painted untouched");
  // With perfectRatio 0.05 and targetRatio 0.15, a section continued with 0.1 left is finished but
  // not perfect; a target below 0.05 would leave no such range.
  if (s.targetRatio < content.perfectRatio)
    r.Fail("targetRatio", "is below perfectRatio: continuing the section would always be perfect");
  r.Object("camera", s.camera, ReadCamera);
  // Needs the section's position and its camera, so it comes after both are read.
  CheckInView(r, s);
  CheckPrimer(r, s, content, start);
}

void ReadFinale(FieldReader& r, ColouringFinale& f) {
  r.Vec("rotatorAt", f.rotatorAt, kPartOfObject);
  r.Vec("rotatorSize", f.rotatorSize, kPartSize);
  r.Colour("rotatorColor", f.rotatorColor);
  r.Number("degreesPerSecond", f.degreesPerSecond, -720, 720);
  r.Vecs("cones", f.cones, kAroundObject, 1, 50);
}

void ReadGate(FieldReader& r, ColouringGate& g) {
  r.Vec("at", g.at, kInThePlace);
  r.Vec("boardSize", g.boardSize, kPartSize);
  r.Colour("boardColor", g.boardColor);
  r.Vec("postSize", g.postSize, kPartSize);
  r.Colour("postColor", g.postColor);
  r.Number("signSize", g.signSize, 0.1f, 10);
  r.Colour("signColor", g.signColor);
  r.Number("sweepLeft", g.sweepLeft, -20, 20);
  r.Number("sweepRight", g.sweepRight, -20, 20);
  if (g.sweepRight <= g.sweepLeft) r.Fail("sweepRight", "must be right of sweepLeft");
  r.Number("sweepSpeed", g.sweepSpeed, 0.1f, 20);
  r.Number("stickerOffset", g.stickerOffset, -1, 1);
  // The sign sweeps at half the board's thickness plus kSignGap in front of the gate's middle, and
  // front is negative z. A board 0.1 thick puts the sign at -0.08, so an offset of -0.1 passes and
  // -0.05 fails. The board size must be read before this.
  if (g.stickerOffset >= -(g.boardSize.z / 2 + kSignGap))
    r.Fail("stickerOffset", "must be in front of the sweeping sign (below " + std::to_string(-(g.boardSize.z / 2 + kSignGap)) +
                                "), or the sign hides the placed sticker");
  r.Object("choiceCamera", g.choiceCamera, ReadCamera);
  r.Object("placingCamera", g.placingCamera, ReadCamera);
  r.Number("cameraMoveSeconds", g.cameraMoveSeconds, 0.1f, 10);
}

void ReadVariation(FieldReader& r, LevelVariation& v) {
  std::string name;
  r.Text("variation", name);
  auto it = std::find_if(std::begin(kVariations), std::end(kVariations), [&](const char* s) { return name == s; });
  if (it != std::end(kVariations))
    v = static_cast<LevelVariation>(it - std::begin(kVariations));
  else if (!name.empty())
    r.Fail("variation", "'" + name + "' is not a variation (TypeA, TypeB or TypeC)");
}

void ReadLevel(FieldReader& r, ColouringLevel& l, const ColouringContent& content) {
  r.Text("name", l.name);
  ReadVariation(r, l.variation);
  r.Colour("color", l.color);
  if (l.variation == LevelVariation::TypeC) {
    r.Object("gate", l.gate, ReadGate);  // the sticker level sprays nothing
    return;
  }
  r.Vec("at", l.at, kInThePlace);
  r.Optional().Number("yaw", l.yaw, -360, 360);
  r.Optional().List("trim", l.trim, ReadTrim, 0);
  // The lambda passes on the level's colour as the spray's start colour for CheckPrimer, so the
  // colour has to be read before the sections.
  auto section = [&](FieldReader& s, ColouringSection& out) { ReadSection(s, out, content, l.color); };
  r.List("sections", l.sections, section);
  if (l.variation == LevelVariation::TypeB) r.Object("finale", l.finale, ReadFinale);
}

}  // namespace

// Indexes without a range check, so v must be one of the three enumerators.
const char* VariationName(LevelVariation v) { return kVariations[static_cast<int>(v)]; }

void ReadColouringContent(FieldReader& root, ColouringContent& content) {
  root.Text("startHint", content.startHint);
  root.Object("sprayTool", content.sprayTool, ReadSprayToolTuning);
  root.Int("textureSize", content.textureSize, 16, 1024);
  // The tolerance, perfectRatio and the panel must stay ahead of the worlds: read later, the
  // section checks would run against the defaults and an empty panel.
  root.Number("tolerance", content.tolerance, 0.01f, 0.5f);
  root.Number("perfectRatio", content.perfectRatio, 0.001f, 1);
  root.List("panel", content.panel, [](FieldReader& r, PanelColour& p) {
    r.Text("name", p.name);
    r.Colour("color", p.color);
  });
  ListPerWorld(root, "worlds", content.worlds, [&](FieldReader& w, ColouringWorld& world) {
    w.List("levels", world.levels, [&](FieldReader& r, ColouringLevel& l) { ReadLevel(r, l, content); });
    long stickers = std::count_if(world.levels.begin(), world.levels.end(),
                                  [](const ColouringLevel& l) { return l.variation == LevelVariation::TypeC; });
    if (stickers > 1) w.Fail("levels", "holds more than one TypeC level; a world's scene has one sweeping gate sign");
  });
}

}  // namespace game
