/*
 * Turns the state of a graffiti level into one pointer command per call. Decide first finishes a
 * tap it has begun, then looks at the done button, and otherwise steers the spray to the current
 * waypoint. The waypoint and pass counters last between calls, so the sweep goes on where it
 * stopped until another level is passed in.
 */
#include "game/minigames/graffiti/graffiti_autoplay.h"

#include <cmath>

#include "engine/core/component_type.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/graffiti/graffiti_controller.h"
#include "game/minigames/graffiti/graffiti_wall.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

engine::PaintableSurface* WallOf(const GraffitiController& level) {
  GraffitiLevelSettings* l = level.CurrentLevel();
  if (!l || !l->levelObj) return nullptr;
  auto* wall = l->levelObj->GetComponentInChildren<graffiti::GraffitiWall>();
  return wall ? wall->surface.Get() : nullptr;
}

engine::Object* DoneButton() {
  for (auto* button : engine::LiveOf<engine::Button>())
    if (button->object()->name == "ContinueBtn") return button->object();
  return nullptr;
}

}  // namespace

GraffitiController* GraffitiAutoplay::FindLevel() { return engine::FirstLive<GraffitiController>(); }

bool GraffitiAutoplay::Playing(const GraffitiController& level) {
  SprayController* tool = SprayController::Instance();
  return !level.Ended() && tool && tool->Live();
}

// Row by row from the top; even rows left to right, odd rows back.
Vec3 GraffitiAutoplay::Waypoint(const engine::PaintableSurface& wall) const {
  Vec3 size = wall.size;
  // A wall 3 m high with rows 0.24 m apart gets 12 rows of two waypoints each; a very low wall
  // still gets one.
  int rows = std::max(1, static_cast<int>(size.y / rowSpacing));
  int row = (waypoint_ / 2) % rows;
  // Row 0 goes left, right and row 1 right, left, so the change of row is a straight move down.
  bool end = (waypoint_ % 2 == 1) != (row % 2 == 1);
  float x = (end ? 0.5f : -0.5f) * (size.x - rowSpacing);
  float y = (0.5f - (row + 0.5f) / rows) * size.y;
  return wall.object()->transform.TransformPoint({x, y, 0});
}

bool GraffitiAutoplay::Enough(const GraffitiController& level, engine::PaintableSurface& wall) const {
  if (errorRate > 0 || passes_ >= kMaxPasses) return true;
  // The margin of 0.02 lifts a 0.80 limit to 0.82; the cap at 1 keeps the goal reachable.
  return RestoredShare(wall) >= std::min(1.0f, level.stars.threeStars + 0.02f);
}

PointerCommand GraffitiAutoplay::Decide(const GraffitiController& level, Vec2 screen, bool pointerHeld) {
  if (!pointerHeld) aim_.Forget();
  if (level_.Get() != &level) {  // a new level: a new sweep
    level_ = const_cast<GraffitiController*>(&level);
    waypoint_ = passes_ = 0;
  }
  // A tap takes two calls, press then release at the same point, so the release comes before any
  // other decision.
  if (tapping_) {
    tapping_ = false;
    return {PointerCommand::Kind::Release, tapAt_};
  }
  SprayController* tool = SprayController::Instance();
  engine::PaintableSurface* wall = WallOf(level);
  if (!tool || !wall) return aim_.Lift();
  engine::Object* done = DoneButton();
  if (done && done->ActiveInHierarchy() && Enough(level, *wall)) {
    // The spraying finger must come up before the button can be pressed, which waits for a later
    // call.
    if (aim_.Held()) return aim_.Lift();
    engine::Rect2D r = engine::FrameOf(done).rect;
    tapAt_ = {r.x + r.width / 2, r.y + r.height / 2};
    tapping_ = true;
    return {PointerCommand::Kind::Press, tapAt_};
  }
  Vec3 target = Waypoint(*wall), now;
  if (SprayAim::PaintPoint(*tool, *wall, now) && (now - target).Length() < reach) {
    ++waypoint_;
    int rows = std::max(1, static_cast<int>(wall->size.y / rowSpacing));
    // With 12 rows a sweep is 24 waypoints; at the 24th the pass is counted and Waypoint wraps to
    // the top row.
    if (waypoint_ % (rows * 2) == 0) ++passes_;
    target = Waypoint(*wall);
  }
  return aim_.Toward(*tool, *wall, target, screen);
}

}  // namespace game
