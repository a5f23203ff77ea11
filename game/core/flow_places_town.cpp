// Around the work areas of the parking lot (a shop, lamps, trees) and of the street (houses).
#include "game/core/flow_places.h"

namespace game::places {

using namespace engine;

namespace {

const Color kGrass = Color::Hex(0x8fd694), kAsphalt = Color::Hex(0x5a6069);
const Color kSidewalk = Color::Hex(0xc9ccd1), kGlass = Color::Hex(0x7cc3ee);

void Shop(Builder& b) {
  Object* g = b.Group("Shop", {0, 0, 19.4f});
  b.Box("Walls", Color::Hex(0xffe3b3), {0, 3, 0}, {30, 6, 6}, 0, g);
  b.Box("RoofBand", Color::Hex(0xff7b39), {0, 6.3f, 0}, {30.4f, 0.8f, 6.4f}, 0, g);
  // The wall's front is at -3. Centred at -3.02 and 0.1 deep, the panes reach -3.07 and stand just
  // proud of it; flush with the wall they would flicker against it.
  for (float x : {-11.0f, -6.5f, 6.5f, 11.0f}) b.Box("Window", kGlass, {x, 2.4f, -3.02f}, {3.4f, 2.4f, 0.1f}, 0, g);
  b.Box("Door", Color::Hex(0x3c8dff), {0, 1.5f, -3.02f}, {3.2f, 3, 0.1f}, 0, g);
  b.Box("Sign", Color::Hex(0x3c8dff), {0, 4.9f, -3.15f}, {10, 1.5f, 0.3f}, 0, g);
  b.Box("SignFace", Color::Hex(0xffd23f), {0, 4.9f, -3.32f}, {9.2f, 0.9f, 0.06f}, 0, g);
  b.Box("Awning", Color::Hex(0xff6fa8), {0, 3.6f, -3.8f}, {30, 0.2f, 1.6f}, 0, g);
}

// Around the lot of the work area (x -15..15, z -13..13).
void LotSurroundings(Builder& b) {
  b.Box("Grass", kGrass, {0, -0.08f, 0}, {160, 0.1f, 160});
  // The flat layers end at different heights so that their tops never share a plane: the grass at
  // -0.03, this road at -0.012. In z the road runs from -53 to -13, where the lot begins.
  b.Box("EntryRoad", kAsphalt, {10.5f, -0.032f, -33}, {6, 0.04f, 40});
  b.Box("Sidewalk", kSidewalk, {0, 0.04f, 14.7f}, {32, 0.1f, 2.8f});
  for (float z : {-8.0f, 0.0f, 8.0f}) {
    b.Lamp({-16.2f, 0, z}, 90);
    b.Lamp({16.2f, 0, z}, -90);
  }
  // Nine trees a side; the right row is shifted by half a step so that the two rows don't stand in
  // pairs.
  for (float z = -18; z <= 30; z += 6) {
    b.Tree({-21, 0, z}, 1.9f);
    b.Tree({21, 0, z + 3}, 1.9f);
  }
  b.Car({-10, 0, -20}, 80, Color::Hex(0xf2545b));
  b.Car({24, 0, -16}, 10, Color::Hex(0x9b5de5));
  b.Car({-19, 0, 24}, 90, Color::Hex(0xffd23f));
}

}  // namespace

PlaceInfo ParkingLot(Builder& b) {
  PlaceInfo info;
  LotSurroundings(b);
  Shop(b);
  // The same shapes are built for either value of primed and only the colour differs, so both
  // looks of a bollard line up exactly.
  b.Swap(info, "Bollards", [&b](Object* g, bool primed) {
    for (float x : {-13.0f, -8.0f, -4.0f, 4.0f, 8.0f, 13.0f}) {
      b.Cyl("Bollard", primed ? kPrimed : Color::Hex(0xffd23f), {x, 0.55f, 14.2f}, {0.45f, 1.1f, 0.45f}, g);
      b.Cyl("Band", primed ? kPrimed : Color::Hex(0x2e3440), {x, 0.8f, 14.2f}, {0.47f, 0.18f, 0.47f}, g);
    }
  });
  info.vanRoute = {{10.5f, 0, -56}, {10.5f, 0, -17.5f}};  // parks by the lot, off its kerb
  info.overviewFrom = {0, 39, -32};
  info.overviewAt = {0, 0, 0};
  info.finalFrom = {0, 48, -39};
  info.finalAt = {0, 0, 0};
  info.center = {0, 0, 0};
  return info;
}

namespace {

// Front door towards -Z; yaw turns it to the street.
void House(Builder& b, Vec3 at, float yaw, Color wall, Color roof) {
  Object* g = b.Group("House", at, yaw);
  b.Box("Walls", wall, {0, 2.25f, 0}, {6, 4.5f, 6}, 0, g);
  // A square bar turned onto its edge makes the gable: half the diagonal of 4.4 is about 3.11, so
  // the ridge is at 4.5 + 3.11 = 7.61 and the eaves pass the walls by 0.11. Changing the size
  // moves both.
  b.Box("Roof", roof, {0, 4.5f, 0}, {6.4f, 4.4f, 4.4f}, 0, g)->transform.SetLocalRotation(Quat::Euler(45, 0, 0));
  b.Box("Door", Color::White(), {0, 1.1f, -3.02f}, {1.2f, 2.2f, 0.1f}, 0, g);
  for (float x : {-1.9f, 1.9f}) b.Box("Window", kGlass, {x, 2.6f, -3.02f}, {1.3f, 1.2f, 0.1f}, 0, g);
  b.Box("Path", kSidewalk, {0, 0.02f, -4.0f}, {1.4f, 0.06f, 2.0f}, 0, g);
}

void Row(Builder& b, float z) {
  const Color walls[] = {Color::Hex(0xffb4a2), Color::Hex(0xffd23f), Color::Hex(0x9be7c4),
                         Color::Hex(0xa0c4ff), Color::Hex(0xffc8dd), Color::Hex(0xfde4cf)};
  const Color roofs[] = {Color::Hex(0xc44536), Color::Hex(0x4a5566), Color::Hex(0x3c6e71)};
  int i = 0;
  // Eight houses, x -34 to 29. As 3 divides 6, the pairs of wall and roof colours repeat from the
  // seventh house on. Yaw 0 leaves the doors towards -Z, so the row has to stand on the +Z side of
  // the road.
  for (float x = -34; x <= 34; x += 9, ++i) House(b, {x, 0, z}, 0, walls[i % 6], roofs[i % 3]);
}

// The near side of the street: low hedges and trees, so the view over the road stays open.
void Gardens(Builder& b, float z) {
  const Color flowers[] = {Color::Hex(0xff6fa8), Color::Hex(0xffd23f), Color::Hex(0x9b5de5), Color::Hex(0xff7b39)};
  for (int i = 0; i < 7; ++i) {
    float x = -30 + i * 10.0f;
    b.Box("Hedge", Color::Hex(0x4cbb5e), {x, 0.5f, z}, {7, 1, 1.2f});
    // Adding i shifts the colours by one per hedge: the first takes 0, 1, 2, the fourth 3, 0, 1.
    for (int k = 0; k < 3; ++k) b.Ball("Flowers", flowers[(i + k) % 4], {x - 2.4f + k * 2.4f, 1.05f, z}, 0.7f);
    // Hedges are 7 long and 10 apart, so x + 5 is the middle of the gap of 3 between two.
    b.Tree({x + 5, 0, z - 2.5f}, 1.7f);
    b.Ball("Bush", Color::Hex(0x5ccc6a), {x + 1.5f, 0.45f, z - 4.5f}, 1.4f);
  }
}

}  // namespace

// Around the road of the work area (x -22..22, z -4.5..4.5, sidewalks to z 7): the road and
// sidewalks run on beyond it, houses face the street from both sides.
PlaceInfo Street(Builder& b) {
  PlaceInfo info;
  b.Box("Grass", kGrass, {0, -0.08f, 0}, {160, 0.1f, 160});
  b.Box("Road", Color::Hex(0x4d535b), {0, -0.032f, 0}, {120, 0.04f, 9});
  for (float s : {-1.0f, 1.0f}) b.Box("Sidewalk", kSidewalk, {0, 0.06f, s * 5.75f}, {120, 0.14f, 2.5f});
  Row(b, 12.5f);
  // Starts halfway between the first two houses (-34 and -25) and keeps Row's step of 9, so each
  // tree falls in a gap; change the two together.
  for (float x = -29.5f; x <= 30; x += 9) b.Tree({x, 0, 11}, 1.4f);
  Gardens(b, -11);
  b.Car({30, 0, -2.4f}, -90, Color::Hex(0x3c8dff));
  b.Swap(info, "StreetKit", [&b](Object* g, bool primed) {
    b.Box("MailboxPost", primed ? kPrimed : Color::Hex(0x8b5a2b), {7, 0.5f, 7.9f}, {0.15f, 1, 0.15f}, 0, g);
    b.Box("Mailbox", primed ? kPrimed : Color::Hex(0x3c8dff), {7, 1.1f, 7.9f}, {0.8f, 0.45f, 0.5f}, 0, g);
    b.Cyl("Hydrant", primed ? kPrimed : Color::Hex(0xf2545b), {-15, 0.45f, 7.9f}, {0.45f, 0.9f, 0.45f}, g);
    b.Ball("HydrantCap", primed ? kPrimed : Color::Hex(0xf2545b), {-15, 0.92f, 7.9f}, 0.45f, g);
    b.Cyl("Bin", primed ? kPrimed : Color::Hex(0x34a853), {25, 0.55f, 6}, {0.8f, 1.1f, 0.8f}, g);
  });
  // Drives in the lane at positive z, across from the car at -2.4, and stops inside the work area.
  info.vanRoute = {{-58, 0, 2.6f}, {-20, 0, 2.6f}};
  info.overviewFrom = {-2, 40, -31};
  info.overviewAt = {-2, 0, 4};
  info.finalFrom = {-2, 52, -41};
  info.finalAt = {-2, 0, 2};
  info.center = {0, 0, 0};
  return info;
}

}  // namespace game::places
