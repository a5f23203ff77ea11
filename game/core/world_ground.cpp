// The work areas the line levels are painted on, one per world: a parking lot, a basketball
// court, a street and an airfield, each with the markings that no level paints. Their tops are
// at y 0.005, just above a world ground at 0; levels paint on a clear layer at 0.012.
#include <cmath>

#include "game/core/world_ground.h"

#include "engine/core/log.h"
#include "engine/spline/spline_path.h"
#include "game/core/scene_kit.h"

namespace game {

using namespace engine;

namespace {

constexpr Color kWhite = Color::Hex(0xf4f4f0), kYellow = Color::Hex(0xffd12e);

// A flat slab whose top is at height top.
Object* Slab(Scene& scene, Object* parent, const std::string& name, Vec2 centre, Vec2 size, Color color, float top = 0.005f,
             float thickness = 0.05f) {
  // The box is placed by its centre, so its y is the top less half the thickness: the default top
  // 0.005 and thickness 0.05 give a centre at -0.02 and a bottom at -0.045. The y of a Vec2 is the
  // world's z here and throughout the helpers below.
  return kit::Prop(scene, name, kit::Box(), color, {centre.x, top - thickness * 0.5f, centre.y},
                   {size.x, thickness, size.y}, parent, false);
}

// lo and hi are opposite corners in x and z. The corners are listed in order round the edge and
// loop draws the fourth side, so the first point is not repeated.
void Rectangle(Scene& scene, Object* parent, Vec2 lo, Vec2 hi, Color color, float width = kMarkingWidth) {
  GroundLine(scene, parent, "Border", {{lo.x, 0, lo.y}, {hi.x, 0, lo.y}, {hi.x, 0, hi.y}, {lo.x, 0, hi.y}}, width,
                   color)->loop = true;
}

// The zero heights are only placeholders, since GroundLine overwrites the y of each point.
void Segment(Scene& scene, Object* parent, Vec2 a, Vec2 b, Color color, float width = kMarkingWidth) {
  GroundLine(scene, parent, "Marking", {{a.x, 0, a.y}, {b.x, 0, b.y}}, width, color);
}

void ParkingLot(Scene& scene, Object* area) {
  Slab(scene, area, "Asphalt", {0, 0}, {30, 26}, Color::Hex(0x5a6069));
  // Kerbs are 0.3 wide and centred 0.15 outside the asphalt: 13 + 0.15 = 13.15 and 15 + 0.15 =
  // 15.15, so their inner faces meet its edge. Their lengths add 0.3 at each end to fill the
  // corners. Change the asphalt's size and these numbers must follow.
  for (float s : {-1.0f, 1.0f}) {
    Slab(scene, area, "Kerb", {0, s * 13.15f}, {30.6f, 0.3f}, Color::Hex(0xc9ccd1), 0.14f, 0.2f);
    Slab(scene, area, "Kerb", {s * 15.15f, 0}, {0.3f, 26.6f}, Color::Hex(0xc9ccd1), 0.14f, 0.2f);
  }
  // The finished row of bays along the north side.
  Segment(scene, area, {-12.6f, 12.4f}, {12.6f, 12.4f}, kWhite);
  // Ten dividers make nine bays, as -12.6 + 9 * 2.8 = 12.6. The limit is a little higher, at 12.7,
  // so that rounding in the repeated float additions cannot drop the last one.
  for (float x = -12.6f; x <= 12.7f; x += 2.8f) Segment(scene, area, {x, 12.4f}, {x, 7.6f}, kWhite);
}

void Court(Scene& scene, Object* area) {
  Slab(scene, area, "Surround", {0, 0}, {32, 19}, Color::Hex(0x3f9a5c));
  // The flat layers rise by 0.002 each, surround 0.005, court 0.007, key 0.009, because
  // overlapping faces at one height would flicker. A key's outer end is at 11.1 + 2.9 = 14, flush
  // with the court's end.
  Slab(scene, area, "Court", {0, 0}, {28, 15}, Color::Hex(0x2f6db0), 0.007f);
  for (float s : {-1.0f, 1.0f})
    Slab(scene, area, "Key", {s * 11.1f, 0}, {5.8f, 4.9f}, Color::Hex(0xd9823b), 0.009f);
  Slab(scene, area, "CentreSpot", {0, 0}, {1.2f, 1.2f}, Color::Hex(0xd9823b), 0.009f);
  Rectangle(scene, area, {-14, -7.5f}, {14, 7.5f}, kWhite);
  for (float s : {-1.0f, 1.0f}) {
    // The post's centre is at half its height of 3. The board gets the post's parent, not the
    // post, so its place and size are given in the same terms as the post's.
    auto* hoop = kit::Prop(scene, "Hoop", kit::Cylinder(), Color::Hex(0x9aa3ad), {s * 15.2f, 1.5f, 0}, {0.16f, 3, 0.16f}, area);
    kit::Prop(scene, "Board", kit::Box(), Color::White(), {s * 14.9f, 3.1f, 0}, {0.08f, 1.05f, 1.8f}, hoop->Parent());
  }
}

void Street(Scene& scene, Object* area) {
  Slab(scene, area, "Road", {0, 0}, {44, 9}, Color::Hex(0x4d535b));
  for (float s : {-1.0f, 1.0f}) {
    // The road ends at z 4.5 and the sidewalk covers 5.75 plus or minus 1.25, that is 4.5 to 7, so
    // the two meet without a gap.
    Slab(scene, area, "Sidewalk", {0, s * 5.75f}, {44, 2.5f}, Color::Hex(0xb9bcc2), 0.14f, 0.2f);
    Segment(scene, area, {-22, s * 4.2f}, {22, s * 4.2f}, kWhite, 0.16f);
  }
  // Six lamps, on the positive z side only. Steps of 8 from -20 are exact in a float, so the lamp
  // at x 20 is reached.
  for (float x = -20; x <= 20; x += 8) kit::Prop(scene, "Lamp", kit::Cylinder(), Color::Hex(0x6b7280), {x, 1.6f, 6.6f}, {0.12f, 3.2f, 0.12f}, area);
}

// The heights decide what covers what: apron 0.003, taxiway 0.004, runway 0.005. The taxiway
// starts at z 7.4 and is 6.4 wide, so its side reaches under the runway, whose edge is at z 7, and
// the higher runway hides the overlap.
void Airfield(Scene& scene, Object* area) {
  Slab(scene, area, "Apron", {0, 8}, {70, 40}, Color::Hex(0x73b860), 0.003f);
  Slab(scene, area, "Runway", {0, 0}, {64, 14}, Color::Hex(0x444a52));
  // The taxiway leaves the runway in a bend, where its yellow centreline is painted.
  SplinePath taxiway({{-3, 0, 7.4f}, {0, 0, 7.6f}, {3, 0, 8.0f}, {5.6f, 0, 9.4f}, {7.4f, 0, 11.6f}, {8.2f, 0, 14}, {8.3f, 0, 18}, {8.3f, 0, 27}});
  std::vector<Vec3> bend;
  // 61 points, with both ends of the curve included. The divisor must stay 60.0: an integer
  // division would give 0 for every k below 60.
  for (int k = 0; k <= 60; ++k) bend.push_back(taxiway.EvaluatePosition(k / 60.0));
  GroundLine(scene, area, "Taxiway", std::move(bend), 6.4f, Color::Hex(0x4b5159), 0.004f);
  for (float s : {-1.0f, 1.0f}) Segment(scene, area, {-31, s * 6.5f}, {31, s * 6.5f}, kWhite, 0.3f);
  // Eleven lights a side, at z 7.3, just outside the runway's edge at 7.
  for (float x = -30; x <= 30; x += 6)
    for (float s : {-1.0f, 1.0f})
      kit::Prop(scene, "EdgeLight", kit::Sphere(), Color::Hex(0xffe08a), {x, 0.08f, s * 7.3f}, {0.16f, 0.16f, 0.16f}, area, false);
}

}  // namespace

void BuildWorkArea(Scene& scene, int world, Object* parent) {
  // The area object is made before the world is checked, so an unknown world still leaves an empty
  // one in the scene.
  Object* area = scene.CreateObject("LineWorkArea", parent);
  switch (world) {
    case 0: ParkingLot(scene, area); break;
    case 1: Court(scene, area); break;
    case 2: Street(scene, area); break;
    case 3: Airfield(scene, area); break;
    // Worlds count from 0 in code and from 1 in messages: world 4 is logged as world 5.
    default: Log::Warning("no line work area for world " + std::to_string(world + 1)); return;
  }
}

void BuildBackdrop(Scene& scene) {
  Object* backdrop = scene.CreateObject("Backdrop");
  // The grass lies below 0 so that it stays under the world ground and the work areas.
  Slab(scene, backdrop, "Grass", {0, 0}, {140, 140}, Color::Hex(0x8fd694), -0.01f);
  for (int k = 0; k < 10; ++k) {
    // Ten steps of 0.63 radians make 6.3, about one full turn, so the trees stand almost evenly
    // round an ellipse reaching 38 in x and 30 in z.
    float a = k * 0.63f;
    Vec3 at{std::cos(a) * 38, 0, std::sin(a) * 30};
    kit::Prop(scene, "Tree", kit::TreeMesh(), Color::White(), at, {1.6f, 1.6f, 1.6f}, backdrop);
  }
}

LineRenderer* GroundLine(Scene& scene, Object* parent, const std::string& name, std::vector<Vec3> points, float width,
                         Color color, float height) {
  // points is a copy owned by this function, so flattening it leaves the caller's vector as it
  // was, and moving it into the line below saves a second copy.
  for (Vec3& p : points) p.y = height;
  Object* o = scene.CreateObject(name, parent);
  auto* line = o->AddComponent<LineRenderer>();
  line->points = std::move(points);
  line->worldSpace = true;
  line->width = width;
  line->color = color;
  line->facing = LineFacing::Ground;
  // The renderer is returned so that a caller can set more on it, as Rectangle does with loop.
  return line;
}

}  // namespace game
