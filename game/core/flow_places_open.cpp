// Around the work areas of the sports court (a fenced park) and of the airfield.
#include <cmath>

#include "engine/render/scene_render.h"
#include "game/core/flow_places.h"

namespace game::places {

using namespace engine;

namespace {

// Builds two places and describes each in the PlaceInfo it returns. Each place lays thin ground
// slabs first, then stands its props on them, has Swap add a plain and a primed version of one
// prop group, and last fills in the van's route and the camera points. The route and cameras are
// plain coordinates that must agree with the slabs, so moving a road means moving the route too.
const Color kGrass = Color::Hex(0x8fd694), kWhite = Color::White(), kRail = Color::Hex(0x2f7d5b);
const Color kRoad = Color::Hex(0x5b6677), kMetal = Color::Hex(0x4a5566);

void Fence(Builder& b, float hx, float hz) {
  // Listed in order around the rectangle, so each side ends where the next begins.
  const Vec3 corners[] = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
  for (int i = 0; i < 4; ++i) {
    Vec3 a = corners[i], d = corners[(i + 1) % 4] - a;
    float len = d.Length();
    // Rounding down keeps posts at least 4 apart: a 39 long side gets 9, about 4.33 apart. The far
    // corner is left to the next side's first post, and a side shorter than 4 gets none, which
    // also skips the division.
    int posts = static_cast<int>(len / 4);
    for (int k = 0; k < posts; ++k)
      b.Cyl("Post", kRail, a + d * (static_cast<float>(k) / posts) + Vec3{0, 1.1f, 0}, {0.14f, 2.2f, 0.14f});
    Vec3 mid = a + d * 0.5f;
    // Sides run along X or Z, so swapping the box's dimensions does the work of a turn.
    bool alongX = std::fabs(d.x) > std::fabs(d.z);
    b.Box("Rail", kRail, mid + Vec3{0, 2.15f, 0}, alongX ? Vec3{len, 0.1f, 0.1f} : Vec3{0.1f, 0.1f, len});
    b.Box("Mesh", Color::Hex(0x2f7d5b, 0.22f), mid + Vec3{0, 1.1f, 0},
          alongX ? Vec3{len, 2.1f, 0.03f} : Vec3{0.03f, 2.1f, len})
        ->GetComponent<MeshRenderer>()
        ->OwnMaterial()
        .transparent = true;
  }
}

}  // namespace

// Around the court of the work area (x -16..16, z -9.5..9.5, hoops included): a fence, benches,
// the park's road and trees.
PlaceInfo SportsCourt(Builder& b) {
  PlaceInfo info;
  // The grass tops out at -0.03 and the road and path at -0.012, so the surfaces never coincide
  // and all stay below the work area.
  b.Box("Grass", kGrass, {0, -0.08f, 0}, {160, 0.1f, 160});
  b.Box("ParkRoad", kRoad, {0, -0.032f, -16.5f}, {120, 0.04f, 4});
  b.Box("Path", Color::Hex(0xe9d8a6), {0, -0.032f, 0}, {40, 0.04f, 23});
  Fence(b, 19.5f, 12.5f);
  b.Swap(info, "Benches", [&b](Object* g, bool primed) {
    for (float x : {-8.0f, 8.0f}) {
      // The half turn puts the backrest, at local z 0.28, on the fence side, so the seat faces the
      // court. Parenting to g lets the whole bench switch with its version.
      Object* bench = b.Group("Bench", {x, 0, 11}, 180, g);
      b.Box("Seat", primed ? kPrimed : Color::Hex(0xffd23f), {0, 0.5f, 0}, {2.4f, 0.12f, 0.6f}, 0, bench);
      b.Box("Back", primed ? kPrimed : Color::Hex(0xffd23f), {0, 0.9f, 0.28f}, {2.4f, 0.5f, 0.1f}, 0, bench);
      for (float lx : {-1.0f, 1.0f}) b.Box("Leg", kMetal, {lx, 0.25f, 0}, {0.1f, 0.5f, 0.5f}, 0, bench);
    }
  });
  for (float x = -40; x <= 40; x += 8) {
    b.Tree({x, 0, 19}, 1.9f);
    // Strictly beyond 24, so only x = -40, -32, 32 and 40 get a second tree, clear of the fence at
    // 19.5.
    if (std::fabs(x) > 24) b.Tree({x, 0, -4}, 1.8f);
  }
  Object* kiosk = b.Group("Kiosk", {26, 0, 9}, -60);
  b.Box("Hut", Color::Hex(0xfff1d0), {0, 1.5f, 0}, {4, 3, 3}, 0, kiosk);
  b.Box("Roof", Color::Hex(0xf2545b), {0, 3.2f, 0}, {4.6f, 0.4f, 3.6f}, 0, kiosk);
  // Follows the middle of the park road, which lies at z -16.5.
  info.vanRoute = {{-55, 0, -16.5f}, {-8, 0, -16.5f}};
  info.overviewFrom = {0, 42, -34};
  info.overviewAt = {0, 0, 0};
  info.finalFrom = {0, 51, -41};
  info.finalAt = {0, 0, 0};
  info.center = {0, 0, 0};
  return info;
}

namespace {

void Tower(Builder& b, Vec3 at) {
  Object* g = b.Group("Tower", at);
  b.Cyl("Shaft", kWhite, {0, 5, 0}, {2.2f, 10, 2.2f}, g);
  // A little wider than the 2.2 shaft, or it would be buried inside it.
  b.Cyl("Stripe", Color::Hex(0xf2545b), {0, 7.5f, 0}, {2.25f, 0.6f, 2.25f}, g);
  b.Cyl("Cab", Color::Hex(0x7cc3ee), {0, 11, 0}, {4, 2, 4}, g);
  b.Cyl("Roof", kMetal, {0, 12.2f, 0}, {4.6f, 0.4f, 4.6f}, g);
  b.Cyl("Mast", kMetal, {0, 13.4f, 0}, {0.12f, 2, 0.12f}, g);
}

void Plane(Builder& b, Vec3 at, float yaw) {
  Object* g = b.Group("Plane", at, yaw);
  const Color trim = Color::Hex(0xf2545b);
  b.Box("Body", kWhite, {0, 1.3f, 0}, {1.2f, 1.2f, 6}, 0, g);
  b.Box("Nose", trim, {0, 1.3f, 3.2f}, {1, 1, 0.6f}, 0, g);
  b.Box("Wing", trim, {0, 1.6f, 0.6f}, {9, 0.15f, 1.6f}, 0, g);
  b.Box("Tail", trim, {0, 2.4f, -2.7f}, {0.15f, 1.6f, 1.0f}, 0, g);
  b.Box("Stabiliser", trim, {0, 1.6f, -2.7f}, {3, 0.12f, 0.8f}, 0, g);
  b.Box("Propeller", Color::Hex(0x2e3440), {0, 1.3f, 3.55f}, {2.2f, 0.18f, 0.08f}, 0, g);
  for (float x : {-1.2f, 1.2f}) b.Cyl("Wheel", Color::Hex(0x2e3440), {x, 0.35f, 1}, {0.5f, 0.5f, 0.5f}, g);
}

void Windsock(Builder& b, Vec3 at) {
  Object* g = b.Group("Windsock", at, 60);
  b.Cyl("Pole", kWhite, {0, 2.5f, 0}, {0.12f, 5, 0.12f}, g);
  for (int i = 0; i < 4; ++i)
    b.Cyl("Sock", i % 2 ? kWhite : Color::Hex(0xff7b39), {0, 4.7f, 0.35f + i * 0.5f},
          {0.7f - i * 0.1f, 0.5f, 0.7f - i * 0.1f})
        ->transform.SetLocalRotation(Quat::Euler(90, 0, 0));
}

}  // namespace

// Around the runway of the work area (x -32..32, z -7..7, its grass to z -12..28, the taxiway
// to z 24): the runway's far ends, the apron with a hangar, a plane and the tower.
PlaceInfo Airfield(Builder& b) {
  PlaceInfo info;
  b.Box("Grass", Color::Hex(0x73b860), {0, -0.08f, 0}, {180, 0.1f, 180});
  b.Box("RunwayEnds", Color::Hex(0x444a52), {0, -0.032f, 0}, {110, 0.04f, 14});
  b.Box("Taxiway", kRoad, {8.3f, -0.032f, 27}, {4, 0.04f, 8});
  b.Box("Apron", kRoad, {4, -0.032f, 34}, {36, 0.04f, 9});
  b.Box("ServiceRoad", kRoad, {-34, -0.032f, 31}, {40, 0.04f, 4});
  Tower(b, {-19, 0, 17});
  Object* hangar = b.Group("Hangar", {-4, 0, 43.5f});
  b.Box("Shed", Color::Hex(0x6c9ef8), {0, 2.8f, 0}, {14, 5.6f, 9}, 0, hangar);
  b.Box("Roof", Color::Hex(0x2f4858), {0, 5.8f, 0}, {14.6f, 0.5f, 9.6f}, 0, hangar);
  // The shed's near face is at local z -4.5, so the door lies flat against its outside, towards
  // the apron.
  b.Box("Door", Color::Hex(0xe8eef7), {0, 2.3f, -4.55f}, {10, 4.4f, 0.1f}, 0, hangar);
  Plane(b, {13, 0, 34}, 200);
  Windsock(b, {20, 0, -15});
  // This group stays at the origin, so the barrels' coordinates are those of the place itself; the
  // 1.1 spacing leaves 0.2 between them.
  b.Swap(info, "Barrels", [&b](Object* g, bool primed) {
    for (int i = 0; i < 4; ++i)
      b.Cyl("Barrel", primed ? kPrimed : (i % 2 ? Color::Hex(0xffd23f) : Color::Hex(0xf2545b)),
            {-20 + i * 1.1f, 0.55f, 36}, {0.9f, 1.1f, 0.9f}, g);
  });
  for (float x = -40; x <= 40; x += 10) b.Tree({x, 0, -24}, 2.0f);
  // Runs along the service road and stops on the apron, which begins at x -14.
  info.vanRoute = {{-56, 0, 31}, {-8, 0, 31}};
  info.overviewFrom = {-2, 46, -31};
  // Aims at z 8, the middle of the work area's grass from -12 to 28, rather than at the runway.
  info.overviewAt = {-2, 0, 8};
  info.finalFrom = {-2, 58, -40};
  info.finalAt = {-2, 0, 8};
  info.center = {0, 0, 4};
  return info;
}

}  // namespace game::places
