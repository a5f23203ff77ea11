/*
 * Turns the state of a running roller level into one pointer command per call. Decide packs the
 * level's area, lane spacing, Done button and a search for leftover floor into a WalkGoal, and the
 * WalkAutoplay member picks the command from it. The search runs when that strategy calls it and
 * reads the paint texture at that moment.
 */
#include "game/minigames/roller/roller_autoplay.h"

#include <cmath>

#include "engine/core/component_type.h"
#include "engine/ui/rect_transform.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kClearance = 0.25f;  // spots this close to a kerb are left to the sweep

// The nearest counted texel that still differs from the finished colour, as a world point.
bool NearestUnpainted(const engine::ChangeCounterComponent& counter, const WalkArea& area, Vec3 from, Vec3& out) {
  engine::PaintableSurface* surface = counter.surface.Get();
  if (!surface || !surface->PaintTex()) return false;
  const engine::PaintTexture& tex = *surface->PaintTex();
  engine::Texel goal = engine::Texel::FromColor(counter.targetColor);
  // A tolerance of 0.1 gives 25.5, cut to 25 of 255 steps; red, green and blue must each be within
  // it.
  int tolerance = static_cast<int>(counter.tolerance * 255);
  float best = 1e9f;
  for (int y = 0; y < tex.Height(); ++y)
    for (int x = 0; x < tex.Width(); ++x) {
      // Texel centre to metres from the area's middle: 100 texels over 10 m put x = 0 at (0.005 -
      // 0.5) * 10 = -4.95.
      Vec2 p{((x + 0.5f) / tex.Width() - 0.5f) * area.size.x, ((y + 0.5f) / tex.Height() - 0.5f) * area.size.y};
      engine::Texel t = tex.At(x, y);
      bool done = std::abs(t.r - goal.r) <= tolerance && std::abs(t.g - goal.g) <= tolerance &&
                  std::abs(t.b - goal.b) <= tolerance;
      if (done || !area.Inside(p, kClearance)) continue;
      Vec3 w = area.center + Vec3{p.x, 0, p.y};
      float d = std::hypot(w.x - from.x, w.z - from.z);
      if (d < best) {
        best = d;
        out = w;
      }
    }
  // An untouched best means no texel qualified, and out was not written.
  return best < 1e9f;
}

}  // namespace

RollPaintController* RollerAutoplay::FindLevel() {
  const auto& live = engine::LiveOf<RollPaintController>();
  return live.empty() ? nullptr : live.front();
}

PointerCommand RollerAutoplay::Decide(const RollPaintController& level, const RollerContent& content, int world,
                                      Vec2 screen, float dt) {
  const BrushLevel* current = level.CurrentLevel();
  int index = level.LevelIndex();
  if (!current || world < 0 || world >= static_cast<int>(content.worlds.size()) ||
      index >= static_cast<int>(content.worlds[world].levels.size()))
    return {};
  WalkGoal goal;
  goal.area = content.worlds[world].levels[index].area;
  // Neighbouring lanes overlap by a quarter of the roller: 1.1 m wide gives lanes 0.825 m apart.
  goal.laneSpacing = content.rollerWidth * 0.75f;
  goal.doneShown = level.btnDone && level.btnDone->ActiveInHierarchy();
  if (goal.doneShown) {
    engine::Rect2D r = engine::FrameOf(level.btnDone.Get()).rect;
    goal.doneAt = {r.x + r.width / 2, r.y + r.height / 2};
  }
  goal.goodEnough = level.Percent() == 100;
  const engine::ChangeCounterComponent* counter = current->paintCounter.Get();
  WalkArea area = goal.area;
  // The goal is rebuilt on each call, so the counter is the current level's.
  goal.leftover = [counter, area](Vec3 from, Vec3& target) {
    return counter && NearestUnpainted(*counter, area, from, target);
  };
  return walk_.Decide(level, goal, screen, dt);
}

}  // namespace game
