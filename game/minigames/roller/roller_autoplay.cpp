/*
 * Turns the state of a running roller level into a goal for the shared walking bot, which answers
 * with the pointer command for the frame. The goal carries the floor, the lane spacing, the Done
 * button's place and a callback that searches the paint texture for the closest spot left. The
 * level's own star count decides when the result is good enough.
 */
#include "game/minigames/roller/roller_autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_type.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/roller/roller_build.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

bool Unpainted(engine::Texel t, engine::Texel goal, int tolerance) {
  return std::abs(t.r - goal.r) > tolerance || std::abs(t.g - goal.g) > tolerance ||
         std::abs(t.b - goal.b) > tolerance;
}

// The nearest counted texel that still differs from the finished colour, as a world point. Rows
// are visited outward from the one under `from`, and each only over the span that could still
// beat the best so far, so a look costs little when paint is left nearby.
bool NearestUnpainted(const engine::ChangeCounterComponent& counter, const WalkArea& area, Vec3 from,
                      const std::function<bool(Vec3)>& skip, Vec3& out) {
  engine::PaintableSurface* surface = counter.surface.Get();
  if (!surface || !surface->PaintTex()) return false;
  const engine::PaintTexture& tex = *surface->PaintTex();
  const int w = tex.Width(), h = tex.Height();
  if (w <= 0 || h <= 0) return false;
  engine::Texel goal = engine::Texel::FromColor(counter.targetColor);
  int tolerance = static_cast<int>(counter.tolerance * 255);
  // Texel centre to metres from the area's centre, and index is its inverse: with 10 texels over 5
  // m, texel 0 lies at -2.25. DrawFloor uses the same mapping, and the two must stay in step.
  auto local = [](int i, int n, float size) { return ((i + 0.5f) / n - 0.5f) * size; };
  auto index = [](float local, int n, float size) { return (local / size + 0.5f) * n - 0.5f; };
  float best = 1e18f;  // squared distance
  auto visitRow = [&](int y) {
    float pz = local(y, h, area.size.y), dz = area.center.z + pz - from.z;
    if (dz * dz >= best) return false;
    float half = std::sqrt(best - dz * dz), fx = from.x - area.center.x;
    // Clamped while still a float: before the first hit the span is about 1e9 m wide, and casting
    // such a column to int could overflow.
    auto column = [&](float at) { return static_cast<int>(std::clamp(at, 0.0f, float(w - 1))); };
    int x0 = column(std::floor(index(fx - half, w, area.size.x)));
    int x1 = column(std::ceil(index(fx + half, w, area.size.x)));
    for (int x = x0; x <= x1; ++x) {
      if (!Unpainted(tex.At(x, y), goal, tolerance)) continue;
      Vec2 p{local(x, w, area.size.x), pz};
      Vec3 at = area.center + Vec3{p.x, 0, p.y};
      float dx = at.x - from.x, d = dx * dx + dz * dz;
      // The cheap distance test comes first, so the floor test and the caller's skip run just for
      // texels that would become the new best.
      if (d >= best || !roller::CountedFloor(area, p) || skip(at)) continue;
      best = d;
      out = at;
    }
    return true;
  };
  int start = static_cast<int>(std::clamp(std::round(index(from.z - area.center.z, h, area.size.y)), 0.0f, float(h - 1)));
  for (int step = 0; step < h; ++step) {  // rows farther than the best on both sides end it
    bool reachable = start - step >= 0 && visitRow(start - step);
    // visitRow stands on the left of the || so that this row is searched even when the one on the
    // other side was reachable.
    if (step > 0 && start + step < h) reachable = visitRow(start + step) || reachable;
    if (!reachable) break;
  }
  return best < 1e18f;
}

}  // namespace

RollPaintController* RollerAutoplay::FindLevel() { return engine::FirstLive<RollPaintController>(); }

PointerCommand RollerAutoplay::Decide(const RollPaintController& level, const RollerContent& content, int world,
                                      Vec2 screen, float dt) {
  const BrushLevel* current = level.CurrentLevel();
  int index = level.LevelIndex();
  // No lower bound is needed for index, since ChooseLevel sets the current level only with an
  // index of 0 or more.
  if (!current || world < 0 || world >= static_cast<int>(content.worlds.size()) ||
      index >= static_cast<int>(content.worlds[world].levels.size()))
    return {};
  WalkGoal goal;
  goal.area = content.worlds[world].levels[index].area;
  // A 1.1 m roller gives lanes 0.825 m apart, so neighbouring passes overlap by 0.275 m.
  goal.laneSpacing = content.rollerWidth * 0.75f;
  goal.doneShown = level.btnDone && level.btnDone->ActiveInHierarchy();
  if (goal.doneShown) {
    engine::Rect2D r = engine::FrameOf(level.btnDone.Get()).rect;
    goal.doneAt = {r.x + r.width / 2, r.y + r.height / 2};
  }
  goal.goodEnough = level.Stars() == 3;
  const engine::ChangeCounterComponent* counter = current->paintCounter.Get();
  WalkArea area = goal.area;
  // The area is copied into the callback. A level without a counter reports no spot left, and
  // target is then untouched.
  goal.leftover = [counter, area](Vec3 from, const std::function<bool(Vec3)>& skip, Vec3& target) {
    return counter && NearestUnpainted(*counter, area, from, skip, target);
  };
  return walk_.Decide(level, goal, screen, dt);
}

}  // namespace game
