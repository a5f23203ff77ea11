/*
 * Builds both effects anew on each Populate call from the clock, with no state kept per piece or
 * ray. The confetti gets its variety from Hash, fed with the piece's index, and needs only the
 * start time that OnEnable records; the rays depend on the time since the engine started.
 */
#include "game/hud/hud_fx.h"

#include <cmath>
#include <cstdint>

#include "engine/core/engine.h"

namespace game {

using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265f;

// A repeatable value in [0, 1) for piece i and channel k, so a burst looks the same every run.
float Hash(int i, int k) {
  uint32_t h = static_cast<uint32_t>(i) * 747796405u + static_cast<uint32_t>(k) * 2891336453u + 12345u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  // Only 24 bits are kept, which a float holds exactly, so the result cannot round up to 1.
  return (h & 0xffffff) / float(0x1000000);
}

engine::Quad2D Piece(Vec2 c, Vec2 half, float angle, engine::Color color) {
  float cs = std::cos(angle), sn = std::sin(angle);
  auto at = [&](float x, float y) { return Vec2{c.x + x * cs - y * sn, c.y + x * sn + y * cs}; };
  engine::Quad2D q;
  q.corners[0] = at(-half.x, -half.y);
  q.corners[1] = at(-half.x, half.y);
  q.corners[2] = at(half.x, half.y);
  q.corners[3] = at(half.x, -half.y);
  q.uvs[0] = {0, 0}, q.uvs[1] = {0, 1}, q.uvs[2] = {1, 1}, q.uvs[3] = {1, 0};
  q.color = color;
  return q;
}

}  // namespace

void ConfettiBurst::OnEnable() { start_ = engine::Time::SinceStart(); }

void ConfettiBurst::Populate(const engine::UiFrame& frame, std::vector<engine::Quad2D>& out) {
  float age = static_cast<float>(engine::Time::SinceStart() - start_);
  // The palette test also guards the remainder by its size further down.
  if (age < 0 || age > duration || palette.empty()) return;
  const engine::Rect2D& r = frame.rect;
  Vec2 unit = frame.unit;
  // Full strength until the last 0.6 seconds: with a duration of 3.2, an age of 2.9 gives 0.5.
  float fade = std::min(1.0f, (duration - age) / 0.6f);
  for (int i = 0; i < count; ++i) {
    bool left = i % 2 == 0;
    // Launch up and in, within a 35 degree fan around 65 degrees from the ground.
    float a = (65 + (Hash(i, 0) - 0.5f) * 35) * kPi / 180;
    float v = speed * (0.55f + 0.45f * Hash(i, 1));
    float drag = 1.0f / (1.0f + 1.2f * age);  // paper slows down quickly
    float dx = std::cos(a) * v * age * drag * (left ? 1 : -1);
    float dy = std::sin(a) * v * age * drag - 0.5f * gravity * age * age * 0.35f;
    // Offsets are in canvas units, and unit scales them to the frame. Even pieces start at the
    // left corner, odd ones at the right.
    Vec2 c{(left ? r.x : r.x + r.width) + dx * unit.x, r.y + dy * unit.y};
    float spin = (Hash(i, 2) * 8 - 4) * age;
    // The width swings between 30 and 100 percent, which looks like paper turning over.
    float flutter = std::fabs(std::cos((3 + Hash(i, 3) * 5) * age));
    Vec2 half{(10 + 8 * Hash(i, 4)) * unit.x * (0.3f + 0.7f * flutter), (6 + 5 * Hash(i, 5)) * unit.y};
    engine::Color p = palette[i % palette.size()], tint = DrawColor();
    out.push_back(Piece(c, half, spin, {p.r * tint.r, p.g * tint.g, p.b * tint.b, p.a * tint.a * fade}));
  }
}

void SunRays::Populate(const engine::UiFrame& frame, std::vector<engine::Quad2D>& out) {
  if (rays <= 0) return;
  const engine::Rect2D& r = frame.rect;
  Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
  float radius = std::min(r.width, r.height) / 2;
  float turn = static_cast<float>(engine::Time::SinceStart()) * degreesPerSecond * kPi / 180;
  float slot = 2 * kPi / rays;
  for (int i = 0; i < rays; ++i) {
    // With 12 rays a slot is 30 degrees, and a width of 0.5 lights 15 of them.
    float a0 = turn + i * slot, a1 = a0 + slot * width;
    engine::Quad2D q;
    // Two corners share the centre, which folds the quad into a triangle.
    q.corners[0] = q.corners[1] = c;
    q.corners[2] = {c.x + std::cos(a0) * radius, c.y + std::sin(a0) * radius};
    q.corners[3] = {c.x + std::cos(a1) * radius, c.y + std::sin(a1) * radius};
    for (auto& uv : q.uvs) uv = {0.5f, 0.5f};
    q.color = DrawColor();
    out.push_back(q);
  }
}

}  // namespace game
