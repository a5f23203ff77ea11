/*
 * Steers the bot's finger as a feedback loop: each frame it measures in screen pixels how far the
 * landing point is from the target and answers with at most one pointer command. The finger's
 * state between calls is held_ and pointer_.
 */
#include "game/minigames/spray/spray_autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/scene_render.h"
#include "engine/ui/canvas.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

bool SprayAim::PaintPoint(const SprayController& tool, engine::PaintableSurface& surface, Vec3& out) {
  const engine::PainterComponent* painter = tool.tool.Get();
  if (!painter || !tool.toolEnd) return false;
  Vec3 a = painter->object()->transform.Position(), b = tool.toolEnd->transform.Position();
  auto hit = surface.Surface().Intersect(a, b);
  if (!hit) return false;
  out = hit->point;
  return true;
}

PointerCommand SprayAim::Lift() {
  if (!held_) return {};
  held_ = false;
  return {PointerCommand::Kind::Release, pointer_};
}

PointerCommand SprayAim::Toward(const SprayController& tool, engine::PaintableSurface& surface, Vec3 target, Vec2 screen) {
  engine::SceneCamera* camera = engine::SceneCamera::Main();
  if (!camera || !tool.Live()) return {};
  if (!held_) {
    // The first frame only puts the finger down mid-screen; dragging starts with the next call.
    held_ = true;
    pointer_ = {screen.x * 0.5f, screen.y * 0.5f};
    return {PointerCommand::Kind::Press, pointer_};
  }
  engine::Camera view = camera->View();
  Vec3 now;
  Vec3 at = view.WorldToScreenPoint(target, screen);
  Vec3 from = PaintPoint(tool, surface, now) ? view.WorldToScreenPoint(now, screen)
                                             : Vec3{tool.MarkerScreenPoint().x, tool.MarkerScreenPoint().y, 0};
  engine::Canvas* canvas = tool.imgTarget ? engine::CanvasOf(tool.imgTarget->object()) : nullptr;
  // Turns screen error into finger travel; the floor keeps the division from blowing up when
  // aimMoveDelta is tiny or 0.
  float perPixel = std::max(0.05f, tool.tuning.aimMoveDelta * (canvas ? canvas->ScaleFactor() : 1.0f));
  // With a gain of 0.35 and perPixel 1, an error of 100 pixels drags 35; an error of 200 would
  // drag 70 and is cut to maxStep, 45, with its direction kept.
  Vec2 step{(at.x - from.x) * gain / perPixel, (at.y - from.y) * gain / perPixel};
  float length = step.Length();
  if (length > maxStep) step = step * (maxStep / length);
  Vec2 next = pointer_ + step;
  bool off = next.x < screen.x * margin || next.x > screen.x * (1 - margin) || next.y < screen.y * margin ||
             next.y > screen.y * (1 - margin);
  if (off) return Lift();  // pressed again mid-screen next frame
  pointer_ = next;
  return {PointerCommand::Kind::Move, pointer_};
}

}  // namespace game
