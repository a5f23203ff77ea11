/*
 * Each update finds the level in play, probes for a strip a short way ahead of the nozzle and
 * compares the answer with the spray's state. A mismatch gives a cue, agreement gives none. Hand
 * and label are rewritten only when the cue changes or the hand's visibility disagrees with it.
 */
#include "game/minigames/line/line_hand_hint.h"

namespace game {

LineHandHint::Cue LineHandHint::Decide() const {
  LinePaintController* c = level.Get();
  LinePaintLevelSettings* settings = c ? c->Level() : nullptr;
  if (!settings || !settings->handHint || !c->Started() || c->Ended() || c->TargetSpeed() == 0) return Cue::None;
  if (!c->paintToolStart || !c->follower) return Cue::None;
  // At speed 2 and a lead of 0.45 the probe starts 0.9 units ahead, so faster machines look
  // further.
  engine::Vec3 ahead = c->paintToolStart->transform.Position() +
                       c->follower->Result().direction * (c->follower->followSpeed * leadSeconds);
  bool stripSoon = c->ProbeAt(ahead);
  if (stripSoon && !c->ToolOn()) return Cue::Hold;
  if (!stripSoon && c->ToolOn()) return Cue::Lift;
  return Cue::None;
}

void LineHandHint::Show(Cue cue) {
  cue_ = cue;
  if (hand) hand->SetActive(cue != Cue::None);
  if (label && cue != Cue::None) label->text = cue == Cue::Hold ? "HOLD" : "LIFT";
  // The hand presses down to hold and rises to lift.
  if (hand && cue != Cue::None) hand->transform.SetLocalScale(cue == Cue::Hold ? engine::Vec3{0.85f, 0.85f, 1} : engine::Vec3{1.1f, 1.1f, 1});
}

void LineHandHint::OnUpdate() {
  Cue cue = Decide();
  if (cue != cue_ || (hand && hand->ActiveSelf() != (cue != Cue::None))) Show(cue);
}

}  // namespace game
