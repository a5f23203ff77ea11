#include "game/minigames/walk/walk_autoplay.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kReach = 0.45f;          // a waypoint this close is reached
constexpr float kStuckSeconds = 1.2f;    // no progress for this long: the waypoint is given up
constexpr float kLeftoverEvery = 0.4f;   // seconds between looks for what is left
constexpr float kMaxStep = 45;           // pixels the finger moves in a frame
constexpr float kLaneMargin = 0.55f;     // metres the lanes keep from the kerbs
constexpr float kLeftoverSeconds = 2.5f; // then a leftover is given up
constexpr float kGivenUpRadius = 0.5f;   // and what lies this close to it too

constexpr float kDetourMargin = 0.6f;    // metres a detour keeps from an obstacle's sides

float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Whether the segment a-b (area metres) passes through the box centre +- half (slab test).
bool Crosses(Vec2 a, Vec2 b, Vec2 centre, Vec2 half) {
  float t0 = 0, t1 = 1;
  const float from[2] = {a.x - centre.x, a.y - centre.y}, step[2] = {b.x - a.x, b.y - a.y}, h[2] = {half.x, half.y};
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(step[i]) < 1e-6f) {
      if (std::fabs(from[i]) >= h[i]) return false;
      continue;
    }
    float u = (-h[i] - from[i]) / step[i], v = (h[i] - from[i]) / step[i];
    t0 = std::max(t0, std::min(u, v));
    t1 = std::min(t1, std::max(u, v));
    if (t0 >= t1) return false;
  }
  return true;
}

// The walk to target goes round the first obstacle in its way, by the corner that makes it shortest.
Vec3 Detour(const WalkArea& area, Vec3 at, Vec3 target) {
  Vec2 a{at.x - area.center.x, at.z - area.center.z}, b{target.x - area.center.x, target.z - area.center.z};
  for (const WalkObstacle& o : area.obstacles) {
    Vec2 half{o.size.x / 2 + kDetourMargin * 0.5f, o.size.y / 2 + kDetourMargin * 0.5f};
    if (!Crosses(a, b, o.at, half)) continue;
    Vec2 best = b;
    float shortest = 1e9f;
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        Vec2 c{o.at.x + sx * (o.size.x / 2 + kDetourMargin), o.at.y + sz * (o.size.y / 2 + kDetourMargin)};
        float there = std::hypot(c.x - a.x, c.y - a.y), d = there + std::hypot(b.x - c.x, b.y - c.y);
        if (d < shortest && there > kReach && !Crosses(a, c, o.at, half)) {  // a corner reached leads on
          shortest = d;
          best = c;
        }
      }
    return area.center + Vec3{best.x, 0, best.y};
  }
  return target;
}

PointerCommand Command(PointerCommand::Kind kind, Vec2 at) { return {kind, at}; }

}  // namespace

WalkAutoplay::WalkAutoplay(float rate, uint64_t seed) : errorRate(rate), random_(engine::RandomStream::Lcg(seed * 0x9E3779B97F4A7C15ull + 7)) {}

void WalkAutoplay::Restart(const WalkController* level) {
  level_ = const_cast<WalkController*>(level);
  lanes_.clear();
  next_ = 0;
  planned_ = false;
  elapsed_ = stuckFor_ = leftoverCooldown_ = 0;
  bestDistance_ = 1e9f;
  hasLeftover_ = held_ = tapping_ = false;
  leftoverFor_ = 0;
  givenUp_.clear();
}

// Back-and-forth lanes along x, each cut into points on the ground (an L, obstacles).
void WalkAutoplay::PlanLanes(const WalkGoal& goal) {
  const WalkArea& a = goal.area;
  float hz = a.size.y / 2 - kLaneMargin, hx = a.size.x / 2 - kLaneMargin;
  int rows = std::max(1, static_cast<int>(std::ceil(2 * hz / goal.laneSpacing)) + 1);
  for (int r = 0; r < rows; ++r) {
    if (errorRate > 0 && random_.NextUnit() < errorRate) continue;  // a lane forgotten
    float z = rows == 1 ? 0 : -hz + 2 * hz * r / (rows - 1);
    int steps = std::max(2, static_cast<int>(std::ceil(2 * hx / 1.5f)) + 1);
    for (int s = 0; s < steps; ++s) {
      float t = static_cast<float>(s) / (steps - 1);
      float x = (r % 2 == 0) ? -hx + 2 * hx * t : hx - 2 * hx * t;
      if (a.Inside({x, z}, 0.45f)) lanes_.push_back(a.center + Vec3{x, 0, z});
    }
  }
}

bool WalkAutoplay::PickTarget(const WalkController& level, const WalkGoal& goal, Vec3 at, float dt, Vec3& target) {
  while (next_ < lanes_.size()) {
    float d = FlatDistance(at, lanes_[next_]);
    if (d < bestDistance_ - 0.05f) {
      bestDistance_ = d;
      stuckFor_ = 0;
    } else {
      stuckFor_ += dt;
    }
    if (d > kReach && stuckFor_ < kStuckSeconds) {
      target = lanes_[next_];
      return true;
    }
    ++next_;
    bestDistance_ = 1e9f;
    stuckFor_ = 0;
  }
  (void)level;
  leftoverCooldown_ -= dt;
  leftoverFor_ += dt;
  if (hasLeftover_ && leftoverFor_ > kLeftoverSeconds) {  // stuck on it: leave it
    givenUp_.push_back(leftover_);
    leftoverCooldown_ = 0;
  }
  if (leftoverCooldown_ <= 0 || (hasLeftover_ && FlatDistance(at, leftover_) < kReach)) {
    leftoverCooldown_ = kLeftoverEvery;
    Vec3 before = leftover_;
    auto skip = [this](Vec3 p) {
      for (Vec3 g : givenUp_)
        if (FlatDistance(p, g) < kGivenUpRadius) return true;
      return false;
    };
    hasLeftover_ = goal.leftover && goal.leftover(at, skip, leftover_);
    if (!hasLeftover_ || FlatDistance(before, leftover_) > kGivenUpRadius) leftoverFor_ = 0;
  }
  target = leftover_;
  return hasLeftover_;
}

PointerCommand WalkAutoplay::Decide(const WalkController& level, const WalkGoal& goal, Vec2 screen, float dt) {
  if (level_.Get() != &level) Restart(&level);
  if (!planned_) {
    planned_ = true;
    PlanLanes(goal);
  }
  elapsed_ += dt;
  bool tapDone = goal.doneShown && (goal.goodEnough || errorRate > 0 || elapsed_ > budgetSeconds);
  if (tapping_) {  // the tap on Done lasts one frame
    tapping_ = held_ = false;
    return Command(PointerCommand::Kind::Release, goal.doneAt);
  }
  if (tapDone) {
    if (held_) {
      held_ = false;
      return Command(PointerCommand::Kind::Release, pointer_);
    }
    tapping_ = held_ = true;
    return Command(PointerCommand::Kind::Press, goal.doneAt);
  }
  Vec3 at = level.charSet ? level.charSet->transform.Position() : Vec3{};
  Vec3 target;
  bool going = PickTarget(level, goal, at, dt, target);
  target = Detour(goal.area, at, target);
  if (!going) {
    if (!held_) return {};
    held_ = false;
    return Command(PointerCommand::Kind::Release, pointer_);
  }
  return SteerTowards(level, at, target, screen);
}

// Drags so the marker sits between the character and the target, as far out as it may go.
PointerCommand WalkAutoplay::SteerTowards(const WalkController& level, Vec3 at, Vec3 target, Vec2 screen) {
  if (!held_) {
    held_ = true;
    pointer_ = pressedAt_ = {screen.x * pressPoint.x, screen.y * pressPoint.y};
    return Command(PointerCommand::Kind::Press, pointer_);
  }
  Vec3 to{target.x - at.x, 0, target.z - at.z};
  float reach = level.tuning.maxPos * 0.9f;
  if (to.Length() > reach) to = to.Normalized() * reach;
  Vec3 marker = level.tgtCube ? level.tgtCube->transform.LocalPosition() : Vec3{};
  Vec2 pixels;
  if (!level.DragForOffset({to.x - marker.x, 0, to.z - marker.z}, pixels)) pixels = {};
  float len = std::hypot(pixels.x, pixels.y);
  if (len > kMaxStep) pixels = pixels * (kMaxStep / len);
  Vec2 next = pointer_ + pixels;
  if (next == pressedAt_) next.x += 1;  // at the press point the character would stand still
  bool offScreen = next.x < screen.x * 0.1f || next.x > screen.x * 0.9f || next.y < screen.y * 0.32f ||
                   next.y > screen.y * 0.8f;
  if (offScreen) {  // lift the finger; the next press starts again in the middle
    held_ = false;
    return Command(PointerCommand::Kind::Release, pointer_);
  }
  pointer_ = next;
  return Command(PointerCommand::Kind::Move, next);
}

}  // namespace game
