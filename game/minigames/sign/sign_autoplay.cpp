#include "game/minigames/sign/sign_autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/component_type.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/sign/sign_board.h"
#include "game/minigames/sign/sign_paint_controller.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

SignAutoplay::SignAutoplay(float rate, uint64_t seed) : errorRate(rate), random_(engine::RandomStream::XorShift(seed)) {}

SignPaintController* SignAutoplay::FindLevel() { return engine::FirstLive<SignPaintController>(); }

bool SignAutoplay::Playing(const SignPaintController& level) {
  SprayController* tool = SprayController::Instance();
  return level.Painting() && tool && tool->Live();
}

bool SignAutoplay::Satisfied(const SignPaintController& level) {
  if (!level.continueBtn || !level.continueBtn->ActiveInHierarchy()) return false;
  if (level_.Get() != &level || decidedFor_ != level.SectionIndex()) {
    level_ = const_cast<SignPaintController*>(&level);
    decidedFor_ = level.SectionIndex();
    hurry_ = random_.NextUnit() < errorRate;
  }
  float ratio = level.CurrentCounter() ? level.CurrentCounter()->Ratio() : 1;
  return hurry_ || ratio < level.CurrentLevel()->perfectRatio;
}

// Rows are visited outward from cy, and the texels of a row outward from cx; each direction stops
// at the first row (column) whose own part of the distance is beyond the best found (a texel's
// distance is never below either part, in floats too), so a spray near the unpainted part reads a
// few texels, not the whole board. A point off the numbers scans it all.
bool NearestWanting(const engine::PaintMask& cut, const engine::PaintTexture& tex, engine::Texel want, float cx,
                    float cy, int& bx, int& by) {
  float best = std::numeric_limits<float>::max();
  bx = by = -1;
  auto texel = [&](int x, int y) {
    if (!cut.At(x, y)) return;
    engine::Texel t = tex.At(x, y);
    if (std::abs(t.r - want.r) + std::abs(t.g - want.g) + std::abs(t.b - want.b) < 24) return;
    float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    if (d < best || (d == best && (y < by || (y == by && x < bx)))) best = d, bx = x, by = y;
  };
  const int w = tex.Width(), h = tex.Height();
  if (!std::isfinite(cx) || !std::isfinite(cy)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) texel(x, y);
    return bx >= 0;
  }
  auto nearest = [](float c, int size) {
    return static_cast<int>(std::clamp(std::floor(c), 0.0f, static_cast<float>(std::max(0, size - 1))));
  };
  auto row = [&](int y) {
    int from = nearest(cx, w);
    for (int x = from; x >= 0 && !((x - cx) * (x - cx) > best); --x) texel(x, y);
    for (int x = from + 1; x < w && !((x - cx) * (x - cx) > best); ++x) texel(x, y);
  };
  int from = nearest(cy, h);
  for (int y = from; y >= 0 && !((y - cy) * (y - cy) > best); --y) row(y);
  for (int y = from + 1; y < h && !((y - cy) * (y - cy) > best); ++y) row(y);
  return bx >= 0;
}

// The unpainted texel of the current cut nearest to where the paint lands now, as a world point.
bool SignAutoplay::NextTarget(const SignPaintController& level, engine::PaintableSurface& surface, Vec3& out) {
  auto* board = surface.object()->GetComponent<sign::SignBoard>();
  SprayController* tool = SprayController::Instance();
  int section = level.SectionIndex();
  if (!board || !tool || section >= static_cast<int>(board->cuts.size())) return false;
  const engine::PaintMask& cut = *board->cuts[section];
  const engine::PaintTexture& tex = *surface.PaintTex();
  if (cut.Width() != tex.Width() || cut.Height() != tex.Height()) return false;
  Vec3 now;
  Vec3 local{0, 0, 0};
  if (SprayAim::PaintPoint(*tool, surface, now)) local = surface.object()->transform.InverseTransformPoint(now);
  Vec3 size = surface.size;
  float cx = (local.x / size.x + 0.5f) * tex.Width(), cy = (local.y / size.y + 0.5f) * tex.Height();
  engine::Texel want = engine::Texel::FromColor(level.CurrentLevel()->color);
  int bx = -1, by = -1;
  if (!NearestWanting(cut, tex, want, cx, cy, bx, by)) return false;
  Vec3 p{((bx + 0.5f) / tex.Width() - 0.5f) * size.x, ((by + 0.5f) / tex.Height() - 0.5f) * size.y, 0};
  out = surface.object()->transform.TransformPoint(p);
  return true;
}

PointerCommand SignAutoplay::Decide(const SignPaintController& level, Vec2 screen, bool pointerHeld) {
  if (!pointerHeld) aim_.Forget();
  // Comes before the checks on the level, so the release follows the press even if the section has
  // ended in between.
  if (tapping_) {  // a tap lasts one frame
    tapping_ = false;
    return {PointerCommand::Kind::Release, tapAt_};
  }
  SprayController* tool = SprayController::Instance();
  if (!Playing(level) || !tool) return aim_.Lift();
  if (Satisfied(level)) {
    // The spraying finger has to come up first; the press on the button waits for a later call.
    if (aim_.Held()) return aim_.Lift();
    engine::Rect2D r = engine::FrameOf(level.continueBtn.Get()).rect;
    tapAt_ = {r.x + r.width / 2, r.y + r.height / 2};
    tapping_ = true;
    return {PointerCommand::Kind::Press, tapAt_};
  }
  engine::ChangeCounterComponent* counter = level.CurrentCounter();
  engine::PaintableSurface* surface = counter ? counter->surface.Get() : nullptr;
  Vec3 target;
  if (!surface || !NextTarget(level, *surface, target)) return aim_.Lift();
  return aim_.Toward(*tool, *surface, target, screen);
}

}  // namespace game
