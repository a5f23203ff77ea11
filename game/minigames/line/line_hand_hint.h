// The hand hint of the teaching levels: a hand with "HOLD" shortly before the machine reaches a
// strip while the spray is off, and "LIFT" shortly before a strip ends while it is on, so a new
// player learns the rhythm before the score punishes it. Only levels with handHint show it.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/minigames/line/line_paint_controller.h"

namespace game {

class LineHandHint : public engine::Component {
 public:
  enum class Cue { None, Hold, Lift };

  engine::Ref<LinePaintController> level;
  engine::Ref<engine::Object> hand;  // shown with a cue
  engine::Ref<engine::Text> label;
  float leadSeconds = 0.45f;  // how early a cue comes: about a new player's reaction time

  void OnUpdate() override;
  Cue Current() const { return cue_; }

 private:
  Cue Decide() const;
  void Show(Cue cue);
  Cue cue_ = Cue::None;
};

}  // namespace game
