/*
 * Plays a line level by turning what lies under the machine's probe into presses and releases.
 * Each frame of play, Decide advances the mistake timer, asks OverStrip whether paint belongs
 * there, and inverts the answer during a mistake. It then sends a command only when the wanted
 * state differs from the held one, so it must be called once per frame with that frame's dt.
 */
#include "game/minigames/line/line_autoplay.h"

#include <cmath>

#include "engine/core/engine.h"
#include "game/minigames/line/line_paint_controller.h"
#include "game/minigames/line/skin_controller.h"

namespace game {

LineAutoplay::LineAutoplay(float rate, uint64_t seed) : errorRate(rate), random_(engine::RandomStream::XorShift(seed)) {}

// Mistakes start at random so that, in the long run, errorRate of the time is spent in them.
void LineAutoplay::StepMistakes(float dt) {
  if (mistakeLeft_ > 0) {
    mistakeLeft_ -= dt;
    return;
  }
  float rate = engine::Clamp01(std::isfinite(errorRate) ? errorRate : 0);
  if (rate <= 0 || !(dt > 0) || !(mistakeSeconds > 0)) return;
  // Good stretches must average mistakeSeconds x (1 - rate) / rate. At rate 0.2, 0.4 s mistakes
  // and dt 0.02 the chance is 0.0125 a frame, so about 1.6 s pass between mistakes: 0.4 s in every
  // 2 s. Rate 1 is split off because it would divide by zero.
  float chance = rate >= 1 ? 1 : rate * dt / (mistakeSeconds * (1 - rate));
  if (random_.NextUnit() < chance) mistakeLeft_ = mistakeSeconds;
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
  // Once the level ends want is false, so a pointer still held is released.
  if (!want && holding_) command.kind = PointerCommand::Kind::Release;
  if (command.kind != PointerCommand::Kind::None) holding_ = want;
  return command;
}

LinePaintController* LineAutoplay::FindLevel() { return engine::FirstLive<LinePaintController>(); }

namespace {

class LineStrategy : public StartToEndStrategy<LinePaintController, LineAutoplay, &LinePaintController::Ended> {
 public:
  using StartToEndStrategy::StartToEndStrategy;
  // Reports the machine and skin whose objects are active; if several are, the last one wins.
  LevelLooks Looks() const override {
    LevelLooks looks;
    LinePaintController* level = Live();
    if (!level || !level->skinController) return looks;
    const SkinController& skins = *level->skinController;
    for (size_t m = 0; m < skins.machineList.size(); ++m)
      if (skins.machineList[m].obj && skins.machineList[m].obj->ActiveSelf()) looks.machine = static_cast<int>(m);
    for (size_t k = 0; k < skins.skinList.size(); ++k)
      if (skins.skinList[k] && skins.skinList[k]->ActiveSelf()) looks.skin = static_cast<int>(k);
    return looks;
  }
};

}  // namespace

std::unique_ptr<LevelStrategy> MakeLineStrategy(float errorRate, uint64_t seed) {
  return std::make_unique<LineStrategy>(LineAutoplay(errorRate, seed));
}

}  // namespace game
