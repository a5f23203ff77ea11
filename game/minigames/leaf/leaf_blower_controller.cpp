/*
 * Runs a leaf level from the choice of skin and level to the stars. OnUpdate turns the pointer
 * into walking and blowing, then refreshes the progress; OnLateUpdate takes the starting count and
 * brings up Done. That count, pcount, is taken once and divides both the progress and the final
 * score. The wind zone's active flag doubles as the record of whether the blower is on, and
 * levelClear or onShop halts OnUpdate.
 */
#include "game/minigames/leaf/leaf_blower_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/level_touch.h"

namespace game {

void LeafBlowerController::OnCreate() {
  mCamera = engine::SceneCamera::Main();
  // The skin comes first so that charMesh and charAnim are set by the time the character is
  // placed.
  SetSkin();
  ChooseLevel();
  if (currentLevel) PlaceCharacter(currentLevel->startPosition, nullptr);
}

void LeafBlowerController::ChooseLevel() {
  LevelChoiceInputs in{intLevel, intWorldLevelList, intWorldListAlternative, intColoringActive};
  intCurrentWorldList = CurrentLevelList(in);
  std::vector<engine::Object*> roots;
  for (auto& l : levelList) roots.push_back(l.obj.Get());
  levelIndex_ = PickLevel(roots, in, kKind);  // the leaf levels count
  // This points into levelList, so the list must not grow or be reordered afterwards. With no
  // level picked it stays null, which the other methods check for.
  if (levelIndex_ >= 0) currentLevel = &levelList[levelIndex_];
}

void LeafBlowerController::SetSkin() {
  if (skinList.empty()) return;
  int s = intSkin ? intSkin->value : 0;
  if (s < 0 || s >= static_cast<int>(skinList.size())) {
    engine::Log::Error(object()->name + ": no skin " + std::to_string(s) + "; skin 0 is shown");
    s = 0;
  }
  // Everything is hidden before the chosen skin is shown, so an object shared by two skins still
  // ends up visible.
  for (auto& skin : skinList) {
    Show(skin.obj, false);
    if (skin.blowerData) Show(skin.blowerData->obj, false);
  }
  CharacterSkin& skin = skinList[s];
  Show(skin.obj, true);
  currentleafBlower = skin.blowerData;
  charMesh = skin.charMesh;
  charAnim = skin.anim;
  // Emptied first so that a skin without a blower does not keep switching the previous skin's
  // particles. The new blower starts off, even if the change comes during a press.
  emissionModules.clear();
  if (LeafBlowerData* blower = currentleafBlower.Get()) {
    Show(blower->obj, true);
    emissionModules = blower->particles;
    Show(blower->windzone, false);
  }
  for (auto& ps : emissionModules)
    if (ps) ps->emission.enabled = false;
}

// The count logged is the one before the first frame; the one the progress divides by is taken
// after the first frame with leaves (OnLateUpdate).
void LeafBlowerController::OnStart() {
  if (!mCamera) mCamera = engine::SceneCamera::Main();
  engine::Log::Info("p count: " + std::to_string(LeavesLeft()));
}

bool LeafBlowerController::BlowerOn() const {
  LeafBlowerData* b = currentleafBlower.Get();
  return b && b->windzone && b->windzone->ActiveSelf();
}

void LeafBlowerController::BlowerSwitch(bool on) {
  for (auto& ps : emissionModules)
    if (ps) ps->emission.enabled = on;
  if (LeafBlowerData* b = currentleafBlower.Get()) Show(b->windzone, on);
  Show(soundOn, on);
  Show(soundOff, !on);
}

void LeafBlowerController::OnUpdate() {
  bool pressed = level_touch::Pressed();  // asked every frame, so the touch is followed from its press
  if (levelClear || onShop) return;
  const engine::Input& input = engine::GetInput();
  float dt = engine::Time::DeltaTime();
  engine::Vec2 pos = input.PointerPosition();
  if (input.PointerPressed()) {
    if (!pressed || CheckRaycastUI(pos)) return;  // a touch on the UI neither blows nor steers
    BeginPress(pos);
    BlowerSwitch(true);
  }
  if (input.PointerReleased()) {
    SetWalk(false);
    BlowerSwitch(false);
  }
  // With the pointer up this test is false at once, so the camera and the progress still update.
  // During a hold they update only if the touch belongs to the level and SteerHeld accepts it.
  if (input.PointerHeld() && (!level_touch::Held() || !SteerHeld(pos, dt))) return;
  TurnTowardsMarker(dt);
  if (currentLevel) FollowWithPivot(currentLevel->pivotCamera.Get());
  // Jumping from 14 s back to 1 s repeats the middle of the recording and leaves out its start and
  // tail.
  if (engine::AudioSource* a = soundOnAudio.Get(); a && a->Time() > kLoopEnd) a->SetTime(kLoopStart);
  ShowProgress();
}

int LeafBlowerController::LeavesLeft() const {
  const engine::ParticleSystem* ps = currentLevel ? currentLevel->psLeafs.Get() : nullptr;
  return ps ? ps->ParticleCount() : 0;
}

// A count never taken (or taken as 0) shows nothing: there is no share of nothing.
void LeafBlowerController::ShowProgress() {
  if (!getPcount || pcount <= 0) return;
  float b = static_cast<float>(LeavesLeft()) / static_cast<float>(pcount);
  // The cast drops the fraction: 1500 of 2000 shows 75%, 1999 shows 99%, and 19 already shows 0%
  // with leaves still lying.
  if (txtPercentage) txtPercentage->text = std::to_string(static_cast<int>(b * 100)) + "%";
  if (imgLeafProgress) imgLeafProgress->fillAmount = b;
}

void LeafBlowerController::OnLateUpdate() {
  int left = LeavesLeft();
  // Waits for a frame with leaves, so pcount is never fixed at 0, and getPcount keeps it from
  // being retaken as leaves go.
  if (!getPcount && left > 0) {
    pcount = left;
    getPcount = true;
  }
  // 49 leaves bring up Done, 50 do not. levelEnd makes this happen once, so a later rise in the
  // count does not hide the button.
  if (left < kDoneBelow && !levelEnd) {
    levelEnd = true;
    Show(btnDone, true);
  }
}

// A payload of 1 opens the shop and any other value closes it. Closing brings back the bar but
// neither sound object; the next BlowerSwitch sets those.
void LeafBlowerController::OnShop(const engine::Payload* o) {
  onShop = false;
  auto bar = [this](bool shown) {
    if (imgLeafProgress && imgLeafProgress->object()->Parent()) imgLeafProgress->object()->Parent()->SetActive(shown);
  };
  bar(true);
  if (engine::PayloadInt(o, 0) != 1) return;
  onShop = true;
  Show(soundOn, false);
  Show(soundOff, false);
  bar(false);
}

void LeafBlowerController::EnableFinalCamera() {
  if (currentLevel) Show(currentLevel->finalCamTransition, true);
  levelClear = true;
  Show(soundOn, false);
  Show(soundOff, false);
}

void LeafBlowerController::SendFeedback() {
  if (!intStar) return;
  if (!getPcount || pcount <= 0) {
    intStar->value = 2;
    return;
  }
  float x = static_cast<float>(LeavesLeft()) / static_cast<float>(pcount) * 100;
  // Truncation makes anything under 1 % count as 0: 19 of 2000 is 0.95 and earns 3 stars, 30 is
  // 1.5 and earns 2.
  intStar->value = static_cast<int>(x) == 0 ? 3 : 2;
}

}  // namespace game
