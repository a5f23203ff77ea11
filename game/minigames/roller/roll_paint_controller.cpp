/*
 * Runs a roller level from choosing it to grading it. Creation picks the level and the skin; after
 * that each frame handles the pointer, steers, blends the walk animation and refreshes the
 * progress display, while trigger events start and cancel the countdown that stops the roller.
 * blendTarget joins the two halves: the trigger side writes 0 or 1, and the update turns it into
 * animation and drum speed. levelClear stops both update methods, so the closing figures are
 * written in the call that sets it.
 */
#include "game/minigames/roller/roll_paint_controller.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/level_touch.h"

namespace game {

void RollPaintController::OnCreate() {
  Show(tool, false);
  ChooseLevel();
  if (!currentLevel) return;
  PlaceCharacter(currentLevel->startPosition, &currentLevel->startRotation);
  if (!dontLoadLevel) ChangeSkin();
}

// currentLevel points into levelList, so the list must not grow or shrink once this has run. A
// negative pick leaves it null, which the methods below test for.
void RollPaintController::ChooseLevel() {
  std::vector<engine::Object*> roots;
  for (auto& l : levelList) roots.push_back(l.obj.Get());
  levelIndex_ = PickLevel(roots, {intLevel, intWorldLevelList}, kKind);  // in the normal list: countsNormalList in its row
  if (levelIndex_ >= 0) currentLevel = &levelList[levelIndex_];
}

// Hides the skins before showing one, so a repeated call leaves a single skin visible. The roller
// comes along because the tool's parent, not the tool itself, is moved under the new mesh.
void RollPaintController::ChangeSkin() {
  if (skinList.empty()) return;
  for (auto& s : skinList) {
    Show(s.obj, false);
    Show(s.mop, false);
  }
  int n = intCurrentSkin ? intCurrentSkin->value : 0;
  if (n < 0 || n >= static_cast<int>(skinList.size())) {
    engine::Log::Error(object()->name + ": no skin " + std::to_string(n) + "; skin 0 is shown");
    n = 0;
  }
  BrushCharSkin& skin = skinList[n];
  Show(skin.mop, true);
  Show(skin.obj, true);
  if (tool && tool->Parent() && skin.mesh) tool->Parent()->SetParent(skin.mesh.Get(), true);
  charAnim = skin.anim;
  charMesh = skin.mesh;
}

void RollPaintController::OnStart() { mCamera = engine::SceneCamera::Main(); }

void RollPaintController::OnUpdate() {
  if (levelClear) return;
  const engine::Input& input = engine::GetInput();
  bool pressed = level_touch::Pressed();  // asked every frame, so the touch is followed from its press
  if (input.PointerReleased()) {  // also with the shop open: a lifted finger never leaves the roller on
    SetWalk(false);
    Show(tool, false);
  }
  if (onShop) return;
  float dt = engine::Time::DeltaTime();
  engine::Vec2 pos = input.PointerPosition();
  if (pressed) BeginPress(pos);
  // A held pointer that is not on the level, or that SteerHeld turns down, ends the frame here
  // with no turn, camera follow, blend or progress. With no pointer held the rest still runs, so
  // the animation can settle after a release.
  if (input.PointerHeld() && (!level_touch::Held() || !SteerHeld(pos, dt))) return;
  TurnTowardsMarker(dt);
  if (currentLevel) FollowWithPivot(currentLevel->pivotCamera.Get());
  if (engine::Animator* a = charAnim.Get()) {
    float blend = a->GetFloat("Blend");
    // At 0.02 s a frame the step is 0.1, so going from 0 to 1 takes about 0.2 s. A gap no larger
    // than the step is closed exactly, which keeps the value from swinging around its target.
    float step = dt * kBlendRate;
    a->SetFloat("Blend", std::fabs(blendTarget - blend) <= step ? blendTarget
                                                               : blend + (blendTarget > blend ? step : -step));
  }
  if (brushRotate) brushRotate->speed = blendTarget;
  ShowProgress();
}

void RollPaintController::OnLateUpdate() {
  if (levelClear || !currentLevel || !currentLevel->paintCounter) return;
  float ratio = currentLevel->paintCounter->Ratio();
  if (ratio < currentLevel->targetRatio && ratio > 0) Show(btnDone, true);
}

float RollPaintController::Painted() const {
  const engine::ChangeCounterComponent* c = currentLevel ? currentLevel->paintCounter.Get() : nullptr;
  if (!c || c->Total() == 0) return 0;  // nothing counted yet reads as nothing painted
  return 1.0f - static_cast<float>(c->Remaining()) / static_cast<float>(c->Total());
}

// The cast drops the fraction, so 99.9 % reads 99. Fewer than countTarget texels left reads 100:
// with a countTarget of 10, 9 left of 20000 is enough. The Total test keeps a counter with nothing
// counted from passing that way.
int RollPaintController::Percent() const {
  const engine::ChangeCounterComponent* c = currentLevel ? currentLevel->paintCounter.Get() : nullptr;
  if (c && c->Total() > 0 && c->Remaining() < currentLevel->countTarget) return 100;
  return static_cast<int>(Painted() * 100);
}

void RollPaintController::ShowProgress() {
  if (imgProgress) imgProgress->fillAmount = Painted();
  if (txtPercent) txtPercent->text = std::to_string(Percent()) + "%";
}

void RollPaintController::ShowBar(bool shown) {
  if (imgProgress && imgProgress->object()->Parent()) imgProgress->object()->Parent()->SetActive(shown);
}

void RollPaintController::OnShop(const engine::Payload* o) {
  onShop = engine::PayloadInt(o, 0) == 1;
  ShowBar(!onShop);
}

void RollPaintController::EnableFinalCamera() {
  if (levelClear) return;  // a second press changes nothing
  levelClear = true;
  ShowBar(false);
  Show(btnDone, false);
  if (currentLevel) Show(currentLevel->finalCamTransition, true);
  if (imgProgress) imgProgress->fillAmount = Painted();
  // Stored before WireDone raises the level-complete channel, so a listener there finds this
  // level's stars.
  if (intStar) intStar->value = Stars();
}

int RollPaintController::Stars() const { return StarsFor(Percent() == 100 ? 1 : Painted(), stars); }

void RollPaintController::EnableTool() { Show(tool, true); }

void RollPaintController::BrushAreaExit() { exits_.push_back(StartRoutine(ExitCountdown())); }

void RollPaintController::BrushAreaEnter() {
  blendTarget = 1;
  for (int id : exits_) StopRoutine(id);
  exits_.clear();
}

// Time is added before each wait: with 0.04 s frames the counter holds 0.12 at the third wait, and
// the loop ends after it. Equal durations make countdowns finish in the order they started, which
// is what lets the front id be erased.
engine::Routine RollPaintController::ExitCountdown() {
  float counter = 0;
  while (true) {
    counter += engine::Time::DeltaTime();
    co_await engine::EndOfFrame();
    if (counter >= kExitSeconds) break;
  }
  blendTarget = 0;
  Show(tool, false);
  exits_.erase(exits_.begin());  // the oldest running one is this one
}

}  // namespace game
