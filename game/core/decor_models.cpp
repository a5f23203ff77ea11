// Decor models the shop and the skin rewards unlock, one small builder each.
#include "game/core/decor_models.h"

#include <cmath>

#include "game/core/decor_art.h"
#include "game/core/scene_kit.h"

namespace game::decor_model {

using namespace engine;
using places::Builder;

namespace {

using namespace decor_colour;
// Each function here assembles one decor model from primitives, all parented to the group it is
// given, so part positions are local to that group. BuildDecor is the way in: it finds the table
// row for a name, makes the group and hands it to the row's function. Moving or turning the
// returned group therefore carries the whole model.
const Color kGreen = Color::Hex(0x34c759), kWood = Color::Hex(0xb07942);

}  // namespace

void Planters(Builder& b, Object* g) {
  for (int i = 0; i < 3; ++i) {
    float x = (i - 1) * 1.6f;
    b.Cyl("Pot", Color::Hex(0xe07a5f), {x, 0.4f, 0}, {1.1f, 0.8f, 1.1f}, g);
    b.Ball("Leaves", Color::Hex(0x4cbb5e), {x, 0.95f, 0}, 1.0f, g);
    // The modulo shifts the colours from pot to pot: pot 0 takes 0, 1, 2, pot 1 takes 1, 2, 3 and
    // pot 2 takes 2, 3, 0. Without it pot 2 would read past the four colours.
    for (int k = 0; k < 3; ++k)
      b.Ball("Flower", kFlowers[(i + k) % 4], {x + (k - 1) * 0.3f, 1.35f, (k % 2) * 0.2f - 0.1f}, 0.35f, g);
  }
}

void UmbrellaTable(Builder& b, Object* g) {
  b.Cyl("Table", kWhite, {0, 0.75f, 0}, {1.4f, 0.08f, 1.4f}, g);
  b.Cyl("Leg", kMetal, {0, 0.38f, 0}, {0.12f, 0.75f, 0.12f}, g);
  b.Cyl("Pole", kMetal, {0, 1.5f, 0}, {0.07f, 2.2f, 0.07f}, g);
  b.Mesh("Umbrella", kit::Cone(), kRed, {0, 2.6f, 0}, {3, 0.7f, 3}, 0, g);
  for (float x : {-1.1f, 1.1f}) b.Box("Chair", kYellow, {x, 0.45f, 0}, {0.55f, 0.9f, 0.55f}, 0, g);
}

void BalloonArch(Builder& b, Object* g) {
  // The end is inclusive: thirteen balloons in twelve steps, from (2.4, 0.4) at i = 0 over (0,
  // 3.4) at i = 6 to (-2.4, 0.4) at i = 12.
  for (int i = 0; i <= 12; ++i) {
    float a = kPi * i / 12;
    b.Ball("Balloon", kFlowers[i % 4], {std::cos(a) * 2.4f, 0.4f + std::sin(a) * 3.0f, 0}, 0.7f, g);
  }
}

void Bleachers(Builder& b, Object* g) {
  for (int i = 0; i < 3; ++i) {
    // Heights run 0.5, 1.0, 1.5. Centring each step at h / 2 rests it on the ground, and its 0.8
    // depth equals the spacing, so the steps meet without gaps.
    float h = 0.5f + i * 0.5f;
    b.Box("Step", kMetal, {0, h / 2, i * 0.8f}, {5, h, 0.8f}, 0, g);
    b.Box("Seat", i % 2 ? kBlue : kWhite, {0, h + 0.05f, i * 0.8f}, {5, 0.1f, 0.7f}, 0, g);
  }
}

void Scoreboard(Builder& b, Object* g) {
  for (float x : {-1.4f, 1.4f}) b.Cyl("Post", kMetal, {x, 1.6f, 0}, {0.18f, 3.2f, 0.18f}, g);
  b.Box("Board", Color::Hex(0x1d2b4a), {0, 3.4f, 0}, {3.6f, 1.6f, 0.25f}, 0, g);
  b.Box("Home", kRed, {-0.8f, 3.4f, 0.14f}, {1.0f, 0.8f, 0.04f}, 0, g);
  b.Box("Away", kGreen, {0.8f, 3.4f, 0.14f}, {1.0f, 0.8f, 0.04f}, 0, g);
}

void Fountain(Builder& b, Object* g) {
  b.Cyl("Basin", Color::Hex(0xe4e0d8), {0, 0.3f, 0}, {2.6f, 0.6f, 2.6f}, g);
  // Its top, at 0.61, must stay above the basin's 0.6 or the water would be hidden.
  b.Cyl("Water", Color::Hex(0x7cc3ee), {0, 0.58f, 0}, {2.3f, 0.06f, 2.3f}, g);
  b.Cyl("Column", Color::Hex(0xe4e0d8), {0, 1.1f, 0}, {0.35f, 1.2f, 0.35f}, g);
  b.Ball("Spray", Color::Hex(0xbfe8ff), {0, 1.8f, 0}, 0.6f, g);
}

void BusShelter(Builder& b, Object* g) {
  b.Box("Roof", kBlue, {0, 2.5f, 0}, {3.6f, 0.15f, 1.6f}, 0, g);
  b.Box("Back", Color::Hex(0x7cc3ee), {0, 1.3f, 0.7f}, {3.4f, 2.2f, 0.06f}, 0, g);
  for (float x : {-1.7f, 1.7f}) b.Box("Post", kMetal, {x, 1.25f, 0.7f}, {0.1f, 2.5f, 0.1f}, 0, g);
  b.Box("Seat", kWood, {0, 0.5f, 0.4f}, {2.6f, 0.1f, 0.45f}, 0, g);
  b.Cyl("SignPole", kMetal, {2.3f, 1.4f, 0}, {0.1f, 2.8f, 0.1f}, g);
  // A cylinder stands along Y, so a quarter turn about X sets the disc upright with its face along
  // Z.
  b.Cyl("Sign", kYellow, {2.3f, 2.8f, 0}, {0.7f, 0.08f, 0.7f}, g)->transform.SetLocalRotation(Quat::Euler(90, 0, 0));
}

void FlowerBaskets(Builder& b, Object* g) {
  b.Cyl("Pole", kMetal, {0, 1.6f, 0}, {0.16f, 3.2f, 0.16f}, g);
  b.Box("Bar", kMetal, {0, 2.9f, 0}, {2, 0.1f, 0.1f}, 0, g);
  for (float x : {-0.85f, 0.85f}) {
    b.Ball("Basket", kWood, {x, 2.4f, 0}, 0.6f, g);
    for (int k = 0; k < 3; ++k) b.Ball("Flower", kFlowers[k], {x + (k - 1) * 0.2f, 2.65f, 0}, 0.3f, g);
  }
}

void Bench(Builder& b, Object* g) {
  b.Box("Seat", kWood, {0, 0.5f, 0}, {2.4f, 0.12f, 0.6f}, 0, g);
  b.Box("Back", kWood, {0, 0.95f, 0.28f}, {2.4f, 0.5f, 0.1f}, 0, g);
  for (float x : {-1.0f, 1.0f}) b.Box("Leg", kMetal, {x, 0.25f, 0}, {0.1f, 0.5f, 0.55f}, 0, g);
}

void FlagRow(Builder& b, Object* g) {
  for (int i = 0; i < 4; ++i) {
    float x = (i - 1.5f) * 1.5f;
    b.Cyl("Pole", kWhite, {x, 2, 0}, {0.1f, 4, 0.1f}, g);
    // Starts at the pole's surface: centre x + 0.5 less half of 0.9 is x + 0.05, the pole's
    // radius.
    b.Box("Flag", kFlowers[i], {x + 0.5f, 3.5f, 0}, {0.9f, 0.6f, 0.04f}, 0, g);
  }
}

void PicnicTable(Builder& b, Object* g) {
  b.Box("Top", kWood, {0, 0.75f, 0}, {2.2f, 0.1f, 0.9f}, 0, g);
  for (float z : {-0.75f, 0.75f}) b.Box("Bench", kWood, {0, 0.45f, z}, {2.2f, 0.08f, 0.35f}, 0, g);
  for (float x : {-0.9f, 0.9f}) b.Box("Legs", Color::Hex(0x8b5a2b), {x, 0.37f, 0}, {0.12f, 0.75f, 1.8f}, 0, g);
}

void HotAirBalloon(Builder& b, Object* g) {
  b.Box("Basket", kWood, {0, 0.5f, 0}, {1.1f, 1.0f, 1.1f}, 0, g);
  for (float x : {-0.45f, 0.45f}) b.Cyl("Rope", kMetal, {x, 1.7f, 0}, {0.04f, 1.6f, 0.04f}, g);
  b.Ball("Envelope", kRed, {0, 4.2f, 0}, 4.0f, g);
  // Slightly wider than the 4.0 envelope, so it shows around the middle.
  b.Cyl("Band", kYellow, {0, 4.2f, 0}, {4.05f, 0.8f, 4.05f}, g);
}

}  // namespace game::decor_model

namespace game::places {

engine::Object* BuildDecor(Builder& b, const std::string& model, engine::Object* parent) {
  const DecorModel* decor = FindDecorModel(model);
  // Checked before the group is made, so an unknown name leaves nothing in the scene.
  if (!decor) return nullptr;
  engine::Object* g = b.Group(model, {}, 0, parent);
  decor->model(b, g);
  return g;
}

}  // namespace game::places
