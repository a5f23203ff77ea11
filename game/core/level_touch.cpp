/*
 * Decides once a frame whether the pointer's touch belongs to the level. Enabled CoversLevel
 * components list themselves in Covers(), Covered() combines that list with a showing ad, and
 * Refresh() consults it when a press arrives. Pressed() and Held() both go through Refresh(), so
 * the first ask in a frame settles the answer for the rest of it.
 */
#include "game/core/level_touch.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/sdk/sdks.h"

namespace game {
namespace {

std::vector<CoversLevel*>& Covers() {
  static std::vector<CoversLevel*> shown;
  return shown;
}

struct Touch {
  const engine::Engine* engine = nullptr;
  long frame = -2;  // the last frame asked about
  bool owned = false;
  bool pressed = false;
};

const Touch& Refresh() {
  static Touch t;
  const engine::Engine* current = &engine::Engine::Get();
  long frame = current->FrameCount();
  if (t.engine == current && t.frame == frame) return t;
  const engine::Input& input = engine::GetInput();
  // Compared before engine and frame are overwritten: if the last ask was in frame 7, frame 8
  // follows on, but frame 9 counts as missed.
  bool missed = t.engine != current || t.frame != frame - 1;  // a press nobody asked about is not the level's
  t.engine = current;
  t.frame = frame;
  t.pressed = false;
  if (input.PointerPressed())
    t.owned = t.pressed = !level_touch::Covered();
  else if (missed || !input.PointerHeld())
    t.owned = false;
  return t;
}

}  // namespace

void CoversLevel::OnEnable() { Covers().push_back(this); }

void CoversLevel::OnDisable() {
  auto& shown = Covers();
  shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
}

namespace level_touch {

bool Covered() { return !Covers().empty() || engine::Sdks::Ads().IsShowingAd(); }

bool Pressed() { return Refresh().pressed; }

bool Held() { return Refresh().owned && engine::GetInput().PointerHeld(); }

}  // namespace level_touch
}  // namespace game
