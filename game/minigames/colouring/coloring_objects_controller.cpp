// ColoringObjectsController: choosing the level, the sections in order, the end of each variation,
// and TypeC's sweeping sign and sticker.
#include "game/minigames/colouring/coloring_objects_controller.h"
#include "game/core/level_choice.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/level_touch.h"

namespace game {

using engine::Ref;

namespace {

void Show(const Ref<engine::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

// Changes the material in place, so the renderer should have one of its own, or whatever shares
// the material is tinted too.
void SetColour(engine::MeshRenderer* r, engine::Color c) {
  if (r && r->material) r->material->SetBaseColor(c);
}

// A found component is kept in the caller's ref; a failed search is not remembered and runs again
// on the next call.
template <class T>
T* FirstIn(const Ref<engine::Object>& o, Ref<T>& kept) {
  if (!kept && o) kept = o->GetComponentInChildren<T>(true);
  return kept.Get();
}

}  // namespace

engine::MeshRenderer* ColoringObjectsLevelSettings::GateSignRenderer() {
  // Read before FirstIn fills the ref, so the material is made on the call that finds the renderer
  // and later calls keep the colours set on it.
  bool first = !gateSignRenderer_;
  engine::MeshRenderer* r = FirstIn(gateSignObject, gateSignRenderer_);
  if (first && r) r->OwnMaterial();
  return r;
}

engine::MeshRenderer* ColoringObjectsLevelSettings::GateStickerRenderer() {
  bool first = !gateStickerRenderer_;
  engine::MeshRenderer* r = FirstIn(gateStickerObject, gateStickerRenderer_);
  if (first && r) r->OwnMaterial();
  return r;
}

engine::Animator* ColoringObjectsLevelSettings::VirtualCamAnimator() {
  return FirstIn(virtualCamObject, virtualCamAnimator_);
}

void ColoringObjectsController::Warn(const std::string& text) {
  if (!warned_) engine::Log::Warning("ColoringObjectsController '" + object()->name + "': " + text);
  warned_ = true;
}

// The order matters: ChooseLevel sets the index, ShowChosenLevel sets currentLevel from it, and
// the steps after that read currentLevel. The early return leaves currentLevel empty, which
// OnUpdate, NextSection and the event handlers check before doing anything.
void ColoringObjectsController::OnCreate() {
  levelIndex = 0;
  isPlacingSticker = false;
  currentDirection = 1;
  ChooseLevel();
  // An empty list is caught here too, as index 0 is not below size 0.
  if (levelIndex >= static_cast<int>(coloringObjectsLevelList.size()) || !coloringObjectsLevelList[levelIndex]) {
    Warn("no colouring level to show; the level cannot be played");
    return;
  }
  ShowChosenLevel();
  // Nothing is graded here: without this the earnings would show the last level's stars.
  if (intStars) intStars->value = 3;
  if (currentLevel->levelVar != LevelVariation::TypeC && OnLoadSpray)
    OnLoadSpray->Raise(engine::Payload{engine::Value(0), engine::Value(3), engine::Value(20.0f)});
  LoadSection();
  if (OnChangeSprayColor) OnChangeSprayColor->Raise(engine::Payload{engine::Value(currentLevel->color)});
  // Remembers the sign's colour before the player can change it; NextSection puts it back.
  if (currentLevel->levelVar == LevelVariation::TypeC)
    if (engine::MeshRenderer* sign = currentLevel->GateSignRenderer(); sign && sign->material)
      m_StickerOriginalColor = sign->material->BaseColor();
}

void ColoringObjectsController::ChooseLevel() {
  std::vector<engine::Object*> roots;
  // A missing level goes in as null instead of being skipped, so positions in roots match those in
  // the level list, which the result indexes.
  for (auto& l : coloringObjectsLevelList) roots.push_back(l ? l->levelObj.Get() : nullptr);
  levelIndex = ChooseLevelIndex({intLevel, intWorldLevelList, intWorldLevelListAlternative, intColoringActive}, kKind,
                                roots, dontloadlevel, "ColoringObjectsController '" + object()->name + "'");
}

void ColoringObjectsController::ShowChosenLevel() {
  for (auto& l : coloringObjectsLevelList)
    if (l) Show(l->levelObj, false);
  currentLevel = coloringObjectsLevelList[levelIndex];
  Show(currentLevel->levelObj, true);
}

// Runs once at the start and again, by a delayed call, after each continue that leaves a section
// to do. All stencils are switched on here, and SetPaintables later narrows them to the current
// one.
void ColoringObjectsController::LoadSection() {
  std::vector<ColoringLevelSection>& sections = currentLevel->sections;
  for (size_t k = 0; k < sections.size(); ++k) {
    ColoringLevelSection& s = sections[k];
    Show(s.obj, true);
    Show(s.cam, true);
    Show(s.mark, static_cast<int>(k) == sectionIndex);
    if (s.stencil) s.stencil->SetEnabled(true);
    // Only the current section supplies the target and counter that OnUpdate compares.
    if (static_cast<int>(k) != sectionIndex) continue;
    currentLevel->targetRatio = s.targetRatio;
    currentCounter = s.paintCounter;
  }
  // Every camera is shown; the current section's, shown again last, is the live view.
  if (sectionIndex < static_cast<int>(sections.size()) && sections[sectionIndex].cam) {
    Show(sections[sectionIndex].cam, false);
    Show(sections[sectionIndex].cam, true);
  }
  Invoke(&ColoringObjectsController::SetPaintables, kPaintablesDelay);
  // NextSection clears this, so between sections no progress is shown and OnPaintDone is not
  // raised.
  working_ = true;
}

void ColoringObjectsController::SetPaintables() {
  std::vector<ColoringLevelSection>& sections = currentLevel->sections;
  for (size_t k = 0; k < sections.size(); ++k)
    if (sections[k].stencil) sections[k].stencil->SetEnabled(static_cast<int>(k) == sectionIndex);
}

void ColoringObjectsController::OnUpdate() {
  if (!working_ || !currentLevel) return;
  if (currentLevel->levelVar == LevelVariation::TypeC) return Sweep(engine::Time::DeltaTime());
  engine::ChangeCounterComponent* counter = currentCounter.Get();
  if (!counter) return;
  float ratio = counter->Ratio();
  // The ratio is what is left to paint, so 0.25 left puts the slider at 0.75.
  if (paintSlider) paintSlider->SetValue(1 - ratio);
  // A ratio of 0 before the first count means nothing; once counted, 0 is a section painted
  // all over (one wide stroke can get there in a frame from above the target).
  if (ratio < currentLevel->targetRatio && counter->Counted() && OnPaintDone) OnPaintDone->Raise();
}

// A sign outside its turning points heads back inside; flipping the direction instead would
// leave one that overshot by more than a frame's step stuck going to and fro out there.
void ColoringObjectsController::Sweep(float dt) {
  // The sign moves only from the camera event until the tap.
  if (!isPlacingSticker) return;
  engine::Object* sign = currentLevel->gateSignMovableObject.Get();
  if (!sign) return;
  engine::Vec3 p = sign->transform.Position();
  // Between the turning points neither branch applies and the direction is kept. With the right
  // point at 2, a sign at 2.3 is sent left every frame until it is back inside, and then carries
  // on left.
  if (cameraRightmostPosition && p.x > cameraRightmostPosition->transform.LocalPosition().x)
    currentDirection = -1;
  else if (cameraLeftMostPosition && p.x < cameraLeftMostPosition->transform.LocalPosition().x)
    currentDirection = 1;
  p.x += dt * cameraMovementSpeed * static_cast<float>(currentDirection);
  sign->transform.SetPosition(p);
  if (level_touch::Pressed()) {
    // Cleared at once, so the sign stops and a second tap cannot queue another placement.
    // stickerTapped_ then keeps a late camera event from starting the sweep again.
    isPlacingSticker = false;
    Show(stickHint, false);
    stickerTapped_ = true;
    Invoke(&ColoringObjectsController::HandleStickerPlaced, kPlaceDelay);
  }
}

void ColoringObjectsController::NextSection() {
  if (!currentLevel || completed_) return;
  Show(continueBtn, false);
  // Counted up before anything else, so below this line the section just left is sectionIndex - 1.
  ++sectionIndex;
  ColoringObjectsLevelSettings& level = *currentLevel;
  if (level.levelVar == LevelVariation::TypeC) {
    if (sectionIndex > 1) return;  // the colour is chosen once
    Show(colorPickerPanel, false);
    // Only the sign gets its old colour back; the sticker keeps the one OnColorChanged gave it.
    // The sign stays hidden until the camera event shows it for the sweep.
    SetColour(level.GateSignRenderer(), m_StickerOriginalColor);
    Show(level.gateSignObject, false);
    if (engine::Animator* cam = level.VirtualCamAnimator()) cam->SetTrigger(onColorChosenTrigger);
    return;
  }
  working_ = false;
  for (auto& s : level.sections) Show(s.mark, false);
  // The bound keeps extra continues from reading past the end: with 3 sections, indices 1 to 3
  // grade sections 0 to 2, and 4 grades nothing.
  if (sectionIndex <= static_cast<int>(level.sections.size())) GradeSection(level.sections[sectionIndex - 1]);
  // With 3 sections, 1 and 2 load the next section, 3 queues the end, and 4 or more returns, so
  // LevelComplete is not queued twice.
  if (sectionIndex < static_cast<int>(level.sections.size())) {
    Invoke(&ColoringObjectsController::LoadSection, kNextSectionDelay);
  } else if (sectionIndex > static_cast<int>(level.sections.size())) {
    return;  // continued again after the last section: the end is already on its way
  } else if (level.levelVar != LevelVariation::TypeB) {
    Invoke(&ColoringObjectsController::LevelComplete, kCompleteDelay);
  } else {
    if (rotator) rotator->SetEnabled(false);
    for (auto& cone : coneAnimators)
      if (cone) cone->SetTrigger(onFinishTriggerString);
    Invoke(&ColoringObjectsController::LevelComplete, kFinaleDelay);
  }
}

// As a sign's sections: the first one continued before it is perfect leaves 2 stars.
void ColoringObjectsController::GradeSection(const ColoringLevelSection& s) {
  const engine::ChangeCounterComponent* counter = s.paintCounter.Get();
  // With the default limit of 0.05, a ratio of 0.04 keeps the third star and exactly 0.05 loses
  // it. A section without a counter counts as not perfect. Later sections never raise the stars
  // again, so one such section decides the grade.
  if (intStars && (!counter || !(counter->Ratio() < perfectRatio))) intStars->value = 2;
}

void ColoringObjectsController::AnimEvent_HandleTypeCNextSection() {
  if (!currentLevel || stickerTapped_) return;
  isPlacingSticker = true;
  Show(currentLevel->gateSignObject, true);
  Show(stickHint, true);
}

// Colours the sticker along with the sign, so the choice is already on it when HandleStickerPlaced
// shows it.
void ColoringObjectsController::OnColorChanged(const engine::Payload* o) {
  if (!currentLevel || currentLevel->levelVar != LevelVariation::TypeC) return;
  engine::Color c = engine::PayloadColor(o, 0);
  SetColour(currentLevel->GateSignRenderer(), c);
  SetColour(currentLevel->GateStickerRenderer(), c);
}

void ColoringObjectsController::HandleStickerPlaced() {
  ColoringObjectsLevelSettings& level = *currentLevel;
  engine::Object* sticker = level.gateStickerObject.Get();
  // If the sticker or the moving sign is missing, only the placement is skipped; the end is still
  // queued below, so the level can finish.
  if (sticker && level.gateSignMovableObject) {
    sticker->transform.SetPosition(level.gateSignMovableObject->transform.Position());
    // The world position is set first and then read back as a local one, so x and y follow the
    // sign while z becomes a fixed offset in the parent's space.
    engine::Vec3 at = sticker->transform.LocalPosition();
    at.z = stickerOffset;
    sticker->transform.SetLocalPosition(at);
    if (level.gateSignObject) sticker->transform.SetLocalScale(level.gateSignObject->transform.LocalScale());
    sticker->SetActive(true);
  }
  Invoke(&ColoringObjectsController::LevelComplete, kStickerCompleteDelay);
}

void ColoringObjectsController::LevelComplete() {
  // From here NextSection returns at once, and clearing working_ stops OnUpdate.
  completed_ = true;
  working_ = false;
  if (OnLevelComplete) OnLevelComplete->Raise();
}

}  // namespace game
