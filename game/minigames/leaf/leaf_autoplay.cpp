/*
 * Turns the state of a leaf level into a WalkGoal each frame and lets the shared walk strategy
 * choose the pointer command. The goal carries the area to sweep, whether and where Done can be
 * tapped, when the level is clean enough, and a search for the next leaf.
 */
#include "game/minigames/leaf/leaf_autoplay.h"

#include <cmath>

#include "engine/core/component_type.h"
#include "engine/ui/rect_transform.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kBeyond = 1.2f;  // metres past the leaf the walk aims, so the wind takes it outwards

bool NearestLeaf(const engine::ParticleSystem& ps, const WalkArea& area, Vec3 from, const std::function<bool(Vec3)>& skip,
                 Vec3& out) {
  float best = 1e9f;
  Vec3 leaf;
  for (const engine::Particle& p : ps.Particles()) {
    // Distance is measured on the ground only. skip is asked just for a leaf nearer than the best
    // so far, and a refused leaf leaves the next nearest in the running.
    float d = std::hypot(p.position.x - from.x, p.position.z - from.z);
    if (d < best && !skip(p.position)) {
      best = d;
      leaf = p.position;
    }
  }
  if (best >= 1e9f) return false;
  Vec3 out2{leaf.x - area.center.x, 0, leaf.z - area.center.z};
  // A leaf within a millimetre of the centre has no usable direction, so +Z stands in. Otherwise,
  // with the centre at 0, 0 and a leaf at x 3, z 4, away is 0.6, 0.8 and the target x 3.72, z
  // 4.96.
  Vec3 away = out2.Length() > 1e-3f ? out2.Normalized() : Vec3{0, 0, 1};
  out = leaf + away * kBeyond;
  return true;
}

}  // namespace

LeafBlowerController* LeafAutoplay::FindLevel() { return engine::FirstLive<LeafBlowerController>(); }

PointerCommand LeafAutoplay::Decide(const LeafBlowerController& level, const LeafContent& content, int world, Vec2 screen,
                                    float dt) {
  const LeafLevel* current = level.CurrentLevel();
  int index = level.LevelIndex();
  if (!current || world < 0 || world >= static_cast<int>(content.worlds.size()) ||
      index >= static_cast<int>(content.worlds[world].levels.size()))
    return {};
  WalkGoal goal;
  goal.area = content.worlds[world].levels[index].area;
  goal.laneSpacing = 2.2f;
  goal.doneShown = level.btnDone && level.btnDone->ActiveInHierarchy();
  if (goal.doneShown) {
    engine::Rect2D r = engine::FrameOf(level.btnDone.Get()).rect;
    goal.doneAt = {r.x + r.width / 2, r.y + r.height / 2};
  }
  // Whole-number form of under 1 %: of 2000 leaves, 19 pass and 20 do not. Without a count
  // SendFeedback gives 2 stars whatever is left, so there is nothing to wait for.
  goal.goodEnough = !level.CountTaken() || level.LeavesLeft() * 100 < level.InitialCount();
  const engine::ParticleSystem* ps = current->psLeafs.Get();
  WalkArea area = goal.area;
  goal.leftover = [ps, area](Vec3 from, const std::function<bool(Vec3)>& skip, Vec3& target) {
    return ps && NearestLeaf(*ps, area, from, skip, target);
  };
  return walk_.Decide(level, goal, screen, dt);
}

}  // namespace game
