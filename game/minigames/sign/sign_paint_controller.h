// The sign stencil level: the player sprays a sign one section at a time, each with its own
// stencil, camera view and painted area. The slider shows how much of the section is painted;
// while enough is (the counter's remaining ratio above 0 and below the target), OnPaintDone goes
// out every frame and the scene shows the continue button, which calls NextSection: the stencil
// is animated away, the section is graded on OnScoreFeedback (2 perfect, 1 good) and, a second
// later, the next section follows or the level ends on OnLevelComplete. Any section continued
// short of perfect makes the level a 2-star one.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/core/object.h"
#include "engine/paint/paint_components.h"
#include "engine/ui/slider.h"
#include "game/core/level_choice.h"

namespace game {

struct LevelSection {
  engine::Ref<engine::Object> obj;
  engine::Ref<engine::Object> cam;
  engine::Ref<engine::Object> stencil;
  engine::Ref<engine::Animator> stencilAnim;
  engine::Ref<engine::ChangeCounterComponent> paintCounter;
  float targetRatio = 0;   // used only when above 0
  float perfectRatio = 0;  // used only when above 0
};

class SignPaintLevelSettings : public engine::Component {
 public:
  engine::Ref<engine::Object> levelObj;
  engine::Color color = engine::Color::White();
  float targetRatio = 0.15f;
  float perfectRatio = 0.05f;
  std::vector<LevelSection> sections;
};

class SignPaintController : public engine::Component {
 public:
  static constexpr int kKind = 1;
  static constexpr float kSectionDelay = 1;
  static constexpr const char* kRemoveState = "removeArrowStencil";

  std::vector<engine::Ref<SignPaintLevelSettings>> signPaintList;
  engine::Ref<engine::Slider> paintSlider;
  engine::Ref<engine::Object> continueBtn;
  engine::EventObject* OnLevelComplete = nullptr;
  engine::EventObject* OnLoadSpray = nullptr;
  engine::EventObject* OnScoreFeedback = nullptr;
  engine::EventObject* OnChangeSprayColor = nullptr;
  engine::EventObject* OnPaintDone = nullptr;
  bool dontloadlevel = false;
  engine::IntVariableObject* intLevel = nullptr;
  engine::IntListObject* intWorldLevelList = nullptr;
  engine::IntListObject* intWorldAlternative = nullptr;
  engine::IntVariableObject* intColoringObjectsActive = nullptr;
  engine::IntVariableObject* intStars = nullptr;
  float speedUpAnim = 1;

  void OnCreate() override;
  void OnUpdate() override;
  // Called by the continue button.
  void NextSection();

  // What tests and the autoplay bot read.
  SignPaintLevelSettings* CurrentLevel() const { return currentLevel.Get(); }
  int LevelIndex() const { return levelIndex; }
  int SectionIndex() const { return sectionIndex; }
  bool Painting() const { return perFrame_; }
  const engine::IntListObject* CurrentWorldList() const { return intCurrentWorldList; }
  engine::ChangeCounterComponent* CurrentCounter() const { return currentCounter.Get(); }

 private:
  void ChooseLevel();
  void LoadSection();
  void LevelComplete();
  void Warn(const std::string& text);

  engine::Ref<SignPaintLevelSettings> currentLevel;
  int sectionIndex = 0;
  int levelIndex = 0;
  engine::Ref<engine::ChangeCounterComponent> currentCounter;
  const engine::IntListObject* intCurrentWorldList = nullptr;
  bool perFrame_ = false;
};

}  // namespace game
