// MainController: the milestone map (a dot per level of the world between the pictures of this
// world and the next, a pin over the current level) and the world's level progress bar.
#include <algorithm>

#include "engine/core/log.h"
#include "game/hud/main_controller.h"
#include "game/hud/ui_place.h"

namespace game {

namespace {

void SetSprite(engine::Image* image, const engine::Sprite* sprite) {
  if (image) image->sprite = sprite;
}

// Gives null for a world outside the list, and SetSprite then clears the image instead of leaving
// an old picture.
const engine::Sprite* WorldPicture(const std::vector<const engine::Sprite*>& list, int world) {
  return world >= 0 && world < static_cast<int>(list.size()) ? list[world] : nullptr;
}

}  // namespace

// The first and last children are not dots, so child i belongs to level index i - 1. With 7
// children and 3 levels the list gets 5 slots, children 1 to 3 are shown, and 4 and 5 are hidden.
void MainController::PopulateMilestone() {
  engine::Object* parent = milestoneParent.Get();
  if (!parent) return;
  const int c = parent->ChildCount();
  const int levels = intLevelListLength->value;
  milestoneList.assign(c > 2 ? c - 2 : 0, nullptr);
  int slot = 0;
  for (int i = 1; i < c - 1; ++i) {
    engine::Object* child = parent->GetChild(i);
    engine::Image* dot = child->GetComponent<engine::Image>();
    milestoneList[slot] = dot;
    SetSprite(dot, milestoneWhite);
    // Levels before the current one are green; the current one stays white until MarkMilestoneWon.
    if (slot < intLevel->value) SetSprite(dot, milestoneGreen);
    child->SetActive(true);
    // The slot stops advancing at the level count, so hidden dots overwrite one another in the
    // slot after the last shown one, and the slots beyond it stay null. Lookups therefore test the
    // entry as well as the range.
    if (i > levels)
      child->SetActive(false);
    else
      slot += 1;
  }
  SetSprite(imgMilestoneFrom.Get(), WorldPicture(milestoneWorldList, intWorld->value));
  int next = intWorld->value + 1;
  // After world index 3 the pictures wrap, so the last world points on to world 0.
  SetSprite(imgMilestoneTo.Get(), WorldPicture(milestoneWorldList, next >= 4 ? 0 : next));
  int at = intLevel->value;
  engine::RectTransform* pin = milestonePin.Get();
  if (!pin || at < 0 || at >= static_cast<int>(milestoneList.size()) || !milestoneList[at]) {
    engine::Log::Warning("Main: no milestone dot for level index " + std::to_string(at));
    return;
  }
  AttachKeepingScreenPlace(pin->object(), milestoneList[at]->object());
  // Must follow the attach, which sets anchoredPosition to hold the old screen place; here the pin
  // takes its fixed offset from the dot instead.
  pin->anchoredPosition = {0, 60};
}

void MainController::MarkMilestoneWon() {
  int at = intLevel->value;
  if (at >= 0 && at < static_cast<int>(milestoneList.size()) && milestoneList[at])
    milestoneList[at]->sprite = milestoneGreen;
  else
    engine::Log::Warning("Main: no milestone dot for level index " + std::to_string(at));
  // The pin leaves its dot for the map while hidden, keeping its screen place, and MovePin shows
  // it again after a second.
  if (engine::RectTransform* pin = milestonePin.Get()) {
    pin->object()->SetActive(false);
    if (engine::Object* map = milestoneObj.Get()) AttachKeepingScreenPlace(pin->object(), map);
  }
  StartRoutine(MovePin());
}

engine::Routine MainController::MovePin() {
  co_await engine::WaitSeconds(1.0f);
  engine::RectTransform* pin = milestonePin.Get();
  if (pin) pin->object()->SetActive(true);
  co_await engine::WaitSeconds(0.5f);
  engine::Animator* anim = milestonePinAnim.Get();
  if (!anim) co_return;
  anim->Play("pinMoveNext", 0, 0);
  // An index equal to the level count means the world is finished, so the final move is asked for
  // after the ordinary one.
  if (intLevel->value >= intLevelListLength->value) anim->Play("pinMoveFinal", 0, 0);
}

void MainController::StartRollProgress() { StartRoutine(RollProgress()); }

// Counts from the share of the world done before this win to the share done with it.
engine::Routine MainController::RollProgress() {
  const int levels = intLevelListLength->value;
  if (levels <= 0) {
    engine::Log::Warning("Main: the world has no levels; the progress bar does not count");
    co_return;
  }
  // A recorded levelWon_ wins over intLevel, and a negative one means none was recorded. With 7
  // levels and before = 2 the bar counts from 28 to 42; with before = 6 it counts from 85 to 100.
  const int before = std::clamp(levelWon_ >= 0 ? levelWon_ : intLevel->value, 0, levels);
  const int done = std::min(before + 1, levels);
  int pint = before * 100 / levels;
  const int target = done * 100 / levels;  // 100 on the last level
  engine::Slider* slider = progressSlider.Get();
  // The starting value goes in before the bar's parent is shown, so the bar does not appear with
  // an old fill.
  if (slider) slider->SetValue(pint / 100.0f);
  co_await engine::WaitSeconds(0.5f);
  if (slider && slider->object()->Parent()) slider->object()->Parent()->SetActive(true);
  if (engine::Animator* a = progressAnim.Get()) a->SetEnabled(true);
  SetLabel(txtPercent, std::to_string(pint) + "%");
  co_await engine::WaitSeconds(1.5f);
  while (pint < target) {
    pint += 1;
    SetLabel(txtPercent, std::to_string(pint) + "%");
    if (slider) slider->SetValue(pint / 100.0f);
    co_await engine::WaitSeconds(progressCounterSpeed);
  }
}

}  // namespace game
