/*
 * Runs a sign level as a chain of sections. OnCreate picks the level and opens its first section,
 * LoadSection sets perFrame_, OnUpdate reports progress while that is set, and NextSection clears
 * it and schedules the next step. In the delay between sections perFrame_ is false, which keeps
 * both OnUpdate and NextSection idle.
 */
#include "game/minigames/sign/sign_paint_controller.h"

#include "engine/core/log.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

void RaiseColour(engine::EventObject* channel, engine::Color c) {
  if (!channel) return;
  engine::Payload o{c};
  channel->Raise(o);
}

}  // namespace

void SignPaintController::Warn(const std::string& text) {
  engine::Log::Warning("SignPaintController '" + object()->name + "': " + text);
}

void SignPaintController::OnCreate() {
  if (OnLoadSpray) {
    engine::Payload load{0, 3, 20.0f};
    OnLoadSpray->Raise(load);
  }
  ChooseLevel();
  // All levels are hidden first, so only the chosen one is left showing.
  for (auto& level : signPaintList)
    if (level) Show(level->levelObj, false);
  currentLevel = signPaintList.empty() ? nullptr : signPaintList[levelIndex];
  if (!currentLevel || currentLevel->sections.empty()) {
    Warn("no sign level with sections to play");
    return;
  }
  Show(currentLevel->levelObj, true);
  for (auto& s : currentLevel->sections)
    if (s.stencilAnim) s.stencilAnim->speed = speedUpAnim;
  if (intStars) intStars->value = 3;
  LoadSection();
}

void SignPaintController::ChooseLevel() {
  LevelChoiceInputs in{intLevel, intWorldLevelList, intWorldAlternative, intColoringObjectsActive};
  intCurrentWorldList = CurrentLevelList(in);
  std::vector<engine::Object*> roots;
  // An empty entry still takes a slot, so the index chosen among roots fits signPaintList.
  for (auto& l : signPaintList) roots.push_back(l ? l->levelObj.Get() : nullptr);
  levelIndex = ChooseLevelIndex(in, kKind, roots, dontloadlevel, "SignPaintController '" + object()->name + "'");
}

void SignPaintController::LoadSection() {
  SignPaintLevelSettings* level = currentLevel.Get();
  if (!level || sectionIndex >= static_cast<int>(level->sections.size())) return;
  LevelSection& s = level->sections[sectionIndex];
  Show(s.obj, true);
  Show(s.cam, true);
  Show(s.stencil, true);
  // The override is written into the level and stays for later sections: after one with 0.1, a
  // section with 0 is also played at 0.1.
  if (s.targetRatio > 0) level->targetRatio = s.targetRatio;
  if (s.perfectRatio > 0) level->perfectRatio = s.perfectRatio;
  currentCounter = s.paintCounter;
  RaiseColour(OnChangeSprayColor, level->color);
  perFrame_ = true;
}

void SignPaintController::OnUpdate() {
  if (!perFrame_ || !currentCounter || !currentLevel) return;
  float ratio = currentCounter->Ratio();
  if (paintSlider) paintSlider->SetValue(1 - ratio);
  if (ratio < currentLevel->targetRatio && ratio > 0 && OnPaintDone) OnPaintDone->Raise();
  engine::Log::Debug(std::to_string(ratio));
}

void SignPaintController::NextSection() {
  SignPaintLevelSettings* level = currentLevel.Get();
  if (!level || !perFrame_) return;  // a second tap of the same continue
  LevelSection& s = level->sections[sectionIndex];
  if (s.stencilAnim) s.stencilAnim->Play(kRemoveState, 0, 0);
  // The index moves on before the delay, so SectionIndex already names the next section, or equals
  // the section count after the last.
  ++sectionIndex;
  Show(continueBtn, false);
  perFrame_ = false;
  float ratio = currentCounter ? currentCounter->Ratio() : 0;
  int feedback = 2;
  // Equality is not perfect: with a perfectRatio of 0.05, 0.04 gives feedback 2 but 0.05 gives 1.
  // The stars are not raised again by a later perfect section.
  if (!(ratio < level->perfectRatio)) {
    if (intStars) intStars->value = 2;
    feedback = 1;
  }
  if (OnScoreFeedback) {
    engine::Payload o{feedback};
    OnScoreFeedback->Raise(o);
  }
  if (sectionIndex < static_cast<int>(level->sections.size()))
    Invoke(&SignPaintController::LoadSection, kSectionDelay);
  else
    Invoke(&SignPaintController::LevelComplete, kSectionDelay);
}

void SignPaintController::LevelComplete() {
  if (OnLevelComplete) OnLevelComplete->Raise();
}

}  // namespace game
