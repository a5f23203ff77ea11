#include "game/minigames/line/line_autoplay.h"

#include <cmath>

#include "engine/core/engine.h"
#include "game/minigames/line/line_paint_controller.h"

namespace game {

LineAutoplay::LineAutoplay(float rate, uint64_t seed) : errorRate(rate), random_(seed ? seed : 1) {}

float LineAutoplay::NextUnit() {
  random_ ^= random_ << 13;
  random_ ^= random_ >> 7;
  random_ ^= random_ << 17;
  return static_cast<float>(random_ >> 40) / static_cast<float>(1 << 24);
}

// Mistakes start at random so that, in the long run, errorRate of the time is spent in them.
void LineAutoplay::StepMistakes(float dt) {
  if (mistakeLeft_ > 0) {
    mistakeLeft_ -= dt;
    return;
  }
  float rate = engine::Clamp01(std::isfinite(errorRate) ? errorRate : 0);
  if (rate <= 0 || !(dt > 0) || !(mistakeSeconds > 0)) return;
  float chance = rate >= 1 ? 1 : rate * dt / (mistakeSeconds * (1 - rate));
  if (NextUnit() < chance) mistakeLeft_ = mistakeSeconds;
}

bool LineAutoplay::OverStrip(const LinePaintController& level) const {
  if (!level.paintToolStart) return false;
  engine::Vec3 origin = level.paintToolStart->transform.Position();
  if (leadSeconds != 0 && level.follower) {
    auto& placed = level.follower->Result();
    origin += placed.direction * (level.follower->followSpeed * leadSeconds);
  }
  return level.ProbeAt(origin);
}

PointerCommand LineAutoplay::Decide(const LinePaintController& level, engine::Vec2 screenSize, float dt) {
  bool playing = level.Started() && !level.Ended();
  bool want = false;
  if (playing) {
    StepMistakes(dt);
    want = OverStrip(level) != InMistake();
  }
  PointerCommand command;
  command.position = {screenSize.x * pressPoint.x, screenSize.y * pressPoint.y};
  if (want && !holding_) command.kind = PointerCommand::Kind::Press;
  if (!want && holding_) command.kind = PointerCommand::Kind::Release;
  if (command.kind != PointerCommand::Kind::None) holding_ = want;
  return command;
}

LinePaintController* LineAutoplay::FindLevel() { return engine::FirstLive<LinePaintController>(); }

}  // namespace game
