// The table of decor models, and their flat pictures: one small table of layers each.
#include "game/core/decor_art.h"

#include <cmath>

#include "game/core/decor_models.h"

namespace game {
namespace {

using engine::Color;
using Layer = PictureLayer;
using Layers = PictureLayers;
using engine::Vec2;
namespace sdf = engine::sdf;

using namespace decor_colour;
const Color kGreen = palette::kGreen, kWood = Color::Hex(0xd08a45);

// These helpers capture their numbers by value, since the layer's function is called after the
// helper has returned. half is measured from the centre: Gift's upright ribbon, {0.06, 0.3} with
// radius 0, is 0.12 wide and 0.6 high.
Layer Box(Vec2 c, Vec2 half, float r, Color col) {
  return {[=](Vec2 q) { return sdf::Box(q, c, half, r); }, col};
}
Layer Disc(Vec2 c, float r, Color col) {
  return {[=](Vec2 q) { return sdf::Circle(q, c, r); }, col};
}
Layer Stick(Vec2 a, Vec2 b, float r, Color col) {
  return {[=](Vec2 q) { return sdf::Capsule(q, a, b, r); }, col};
}
Layer Shape(std::vector<Vec2> pts, Color col) {
  return {[pts](Vec2 q) { return sdf::Polygon(q, pts); }, col};
}

// Three planters centred at x 0.2, 0.5 and 0.8. As in the other pictures, y grows upwards and the
// parts are listed from back to front.
Layers Planters() {
  Layers l;
  for (int i = 0; i < 3; ++i) {
    float x = 0.2f + 0.3f * i;
    l.push_back(Disc({x, 0.5f}, 0.13f, Color::Hex(0x4cbb5e)));
    // The colour index shifts by one per planter: 0 and 1, then 1 and 2, then 2 and 3, so
    // neighbours differ.
    for (int k = 0; k < 2; ++k) l.push_back(Disc({x - 0.05f + 0.1f * k, 0.6f}, 0.045f, kFlowers[(i + k) % 4]));
    // The pot follows the bush because they overlap: the bush reaches down to 0.37 and the pot's
    // rim is at 0.42. It narrows from 0.26 wide at the rim to 0.22 at the foot.
    l.push_back(Shape({{x - 0.11f, 0.12f}, {x + 0.11f, 0.12f}, {x + 0.13f, 0.42f}, {x - 0.13f, 0.42f}}, Color::Hex(0xe07a5f)));
  }
  return l;
}

Layers UmbrellaTable() {
  return {Stick({0.5f, 0.12f}, {0.5f, 0.8f}, 0.02f, kMetal), Box({0.5f, 0.36f}, {0.3f, 0.03f}, 0.02f, kWhite),
          Stick({0.5f, 0.12f}, {0.5f, 0.36f}, 0.03f, kMetal), Box({0.14f, 0.26f}, {0.06f, 0.13f}, 0.02f, kYellow),
          Box({0.86f, 0.26f}, {0.06f, 0.13f}, 0.02f, kYellow),
          Shape({{0.12f, 0.66f}, {0.88f, 0.66f}, {0.5f, 0.9f}}, kRed)};
}

Layers BalloonArch() {
  Layers l;
  for (int i = 0; i <= 8; ++i) {
    // Nine balloons spread evenly over half an ellipse, from (0.86, 0.12) at i = 0 over the top
    // (0.5, 0.78) at i = 4 to (0.14, 0.12) at i = 8.
    float a = 3.14159265f * i / 8;
    l.push_back(Disc({0.5f + std::cos(a) * 0.36f, 0.12f + std::sin(a) * 0.66f}, 0.08f, kFlowers[i % 4]));
  }
  return l;
}

Layers Bleachers() {
  Layers l;
  for (int i = 0; i < 3; ++i) {
    float top = 0.3f + 0.2f * i;
    // The centre moves right by as much as the half width shrinks, so the right edge stays at 0.9
    // while the left edge steps through 0.1, 0.2 and 0.3. Adding 0.05 to half the height keeps
    // each block's bottom at 0.05.
    l.push_back(Box({0.5f + 0.05f * i, top / 2 + 0.05f}, {0.4f - 0.05f * i, top / 2}, 0.01f, kMetal));
    l.push_back(Box({0.5f + 0.05f * i, top + 0.05f}, {0.4f - 0.05f * i, 0.03f}, 0.02f, i % 2 ? kBlue : kWhite));
  }
  return l;
}

Layers Scoreboard() {
  return {Stick({0.25f, 0.08f}, {0.25f, 0.5f}, 0.03f, kMetal), Stick({0.75f, 0.08f}, {0.75f, 0.5f}, 0.03f, kMetal),
          Box({0.5f, 0.64f}, {0.42f, 0.22f}, 0.04f, Color::Hex(0x1d2b4a)),
          Box({0.3f, 0.64f}, {0.13f, 0.12f}, 0.02f, kRed), Box({0.7f, 0.64f}, {0.13f, 0.12f}, 0.02f, kGreen)};
}

// The water strip comes last, as it lies across the basin's top edge: the basin ends at 0.3 and
// the strip spans 0.265 to 0.315.
Layers Fountain() {
  return {Box({0.5f, 0.45f}, {0.06f, 0.2f}, 0.02f, Color::Hex(0xe4e0d8)), Disc({0.5f, 0.7f}, 0.14f, Color::Hex(0xbfe8ff)),
          Box({0.5f, 0.2f}, {0.42f, 0.1f}, 0.05f, Color::Hex(0xe4e0d8)),
          Box({0.5f, 0.29f}, {0.36f, 0.025f}, 0.02f, Color::Hex(0x7cc3ee))};
}

// The glass pane comes first, so the posts, roof and seat that overlap it stay visible.
Layers BusShelter() {
  return {Box({0.46f, 0.45f}, {0.32f, 0.3f}, 0.01f, Color::Hex(0x7cc3ee)), Stick({0.14f, 0.1f}, {0.14f, 0.78f}, 0.02f, kMetal),
          Stick({0.78f, 0.1f}, {0.78f, 0.78f}, 0.02f, kMetal), Box({0.46f, 0.8f}, {0.4f, 0.04f}, 0.02f, kBlue),
          Box({0.46f, 0.3f}, {0.24f, 0.03f}, 0.01f, kWood), Stick({0.9f, 0.1f}, {0.9f, 0.62f}, 0.018f, kMetal),
          Disc({0.9f, 0.68f}, 0.07f, kYellow)};
}

Layers FlowerBaskets() {
  Layers l{Stick({0.5f, 0.06f}, {0.5f, 0.88f}, 0.03f, kMetal), Stick({0.18f, 0.84f}, {0.82f, 0.84f}, 0.02f, kMetal)};
  for (float x : {0.24f, 0.76f}) {
    for (int k = 0; k < 3; ++k) l.push_back(Disc({x - 0.07f + 0.07f * k, 0.62f}, 0.05f, kFlowers[k]));
    // The second distance is negative below y = 0.6, so the intersection keeps the lower half of
    // the disc as a bowl. x is captured by value because the loop variable is gone when the layer
    // is drawn.
    l.push_back({[x](Vec2 q) { return sdf::Intersect(sdf::Circle(q, {x, 0.6f}, 0.13f), q.y - 0.6f); }, kWood});
    l.push_back(Stick({x, 0.72f}, {x, 0.84f}, 0.01f, kMetal));
  }
  return l;
}

Layers Bench() {
  return {Box({0.2f, 0.25f}, {0.04f, 0.16f}, 0.01f, kMetal), Box({0.8f, 0.25f}, {0.04f, 0.16f}, 0.01f, kMetal),
          Box({0.5f, 0.42f}, {0.42f, 0.05f}, 0.03f, kWood), Box({0.5f, 0.6f}, {0.42f, 0.05f}, 0.03f, kWood),
          Box({0.5f, 0.73f}, {0.42f, 0.05f}, 0.03f, kWood)};
}

Layers FlagRow() {
  Layers l;
  for (int i = 0; i < 4; ++i) {
    float x = 0.14f + 0.22f * i;
    l.push_back(Stick({x, 0.08f}, {x, 0.86f}, 0.018f, kWhite));
    // Each pennant reaches 0.17 from its pole, short of the next pole 0.22 further on.
    l.push_back(Shape({{x + 0.02f, 0.86f}, {x + 0.17f, 0.78f}, {x + 0.02f, 0.7f}}, kFlowers[i]));
  }
  return l;
}

Layers PicnicTable() {
  return {Stick({0.22f, 0.1f}, {0.4f, 0.5f}, 0.03f, Color::Hex(0x8b5a2b)), Stick({0.78f, 0.1f}, {0.6f, 0.5f}, 0.03f, Color::Hex(0x8b5a2b)),
          Box({0.5f, 0.3f}, {0.44f, 0.035f}, 0.02f, kWood), Box({0.5f, 0.52f}, {0.4f, 0.045f}, 0.02f, kWood)};
}

// The yellow band is the same circle as the red envelope, cut to within 0.06 of its centre line,
// so it spans y 0.58 to 0.70 and ends exactly at the envelope's edge.
Layers HotAirBalloon() {
  return {Stick({0.42f, 0.18f}, {0.36f, 0.42f}, 0.012f, kMetal), Stick({0.58f, 0.18f}, {0.64f, 0.42f}, 0.012f, kMetal),
          Box({0.5f, 0.12f}, {0.1f, 0.08f}, 0.02f, kWood),
          Shape({{0.3f, 0.52f}, {0.7f, 0.52f}, {0.58f, 0.4f}, {0.42f, 0.4f}}, kRed), Disc({0.5f, 0.64f}, 0.27f, kRed),
          {[](Vec2 q) { return sdf::Intersect(sdf::Circle(q, {0.5f, 0.64f}, 0.27f), std::fabs(q.y - 0.64f) - 0.06f); }, kYellow}};
}

Layers Gift() {
  return {Box({0.5f, 0.4f}, {0.32f, 0.3f}, 0.05f, Color::Hex(0xff5a7a)), Box({0.5f, 0.4f}, {0.06f, 0.3f}, 0, kYellow),
          Box({0.5f, 0.52f}, {0.32f, 0.05f}, 0, kYellow)};
}

// One row per decor: its name, its model function and its picture function. The lookup, the list
// of names and the pictures all read this table, so a new decor needs a row here and the names
// must stay unique, as the first match wins.
const DecorModel kDecorModels[] = {
    {"planters", decor_model::Planters, Planters},
    {"umbrellaTable", decor_model::UmbrellaTable, UmbrellaTable},
    {"balloonArch", decor_model::BalloonArch, BalloonArch},
    {"bleachers", decor_model::Bleachers, Bleachers},
    {"scoreboard", decor_model::Scoreboard, Scoreboard},
    {"fountain", decor_model::Fountain, Fountain},
    {"busShelter", decor_model::BusShelter, BusShelter},
    {"flowerBaskets", decor_model::FlowerBaskets, FlowerBaskets},
    {"bench", decor_model::Bench, Bench},
    {"flagRow", decor_model::FlagRow, FlagRow},
    {"picnicTable", decor_model::PicnicTable, PicnicTable},
    {"hotAirBalloon", decor_model::HotAirBalloon, HotAirBalloon},
};

}  // namespace

std::span<const DecorModel> DecorModels() { return kDecorModels; }

// The pointer leads into the static table, so it stays valid for the whole run and the caller must
// not free it. Names match exactly, including case; null means no such row.
const DecorModel* FindDecorModel(const std::string& name) {
  for (const DecorModel& d : kDecorModels)
    if (name == d.name) return &d;
  return nullptr;
}

std::string DecorModelNames() {
  std::string names;
  for (const DecorModel& d : kDecorModels) names += (names.empty() ? "" : ", ") + std::string(d.name);
  return names;
}

PictureLayers DecorLayers(const std::string& name) {
  const DecorModel* d = FindDecorModel(name);
  return d ? d->picture() : Gift();
}

}  // namespace game
