// The colouring level. The player colours an object of the world section by section with the
// spray tool, choosing colours on the colour panel (TypeA); TypeB ends with a spinning prop
// stopping and cones hopping; TypeC sprays nothing: the colour chosen for a gate sign becomes a
// sticker the player places with one tap on a sign that sweeps from side to side.
//
// Sections: every section takes paint for 0.3 s after each section starts, then only the
// current one. Its counter's ratio is the part still in primer; while it is below the section's
// target (once counted) OnPaintDone is raised every frame (the scene shows the continue button).
// Completion: 1 s (TypeA) or 3 s (TypeB) after continuing from the last section; 4.5 s after the
// placing tap (TypeC). The level is chosen by counting the colouring entries before the current
// one in the level list in use (the alternative one when intColoringActive is 1); a count beyond
// the scene's levels wraps round with one warning.
//
// The scene wires: the panel's colour channel -> OnColorChanged; the continue button ->
// NextSection; the camera move's end -> CameraAnimationEventRelayer; OnLoadSpray and
// OnChangeSprayColor -> the spray tool.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/core/object.h"
#include "engine/paint/paint_components.h"
#include "engine/render/scene_render.h"
#include "engine/ui/slider.h"
#include "game/core/props.h"
#include "game/minigames/colouring/colouring_data.h"

namespace game {

struct ColoringLevelSection {
  engine::Ref<engine::Object> obj;
  engine::Ref<engine::Object> cam;
  engine::Ref<engine::PaintableSurface> stencil;
  engine::Ref<engine::ChangeCounterComponent> paintCounter;
  float targetRatio = 0;
  engine::Ref<engine::Object> mark;  // shown over the section while it is the one that takes paint
};

class ColoringObjectsLevelSettings : public engine::Component {
 public:
  engine::Ref<engine::Object> levelObj;
  engine::Color color = engine::Color::White();
  float targetRatio = 0;
  std::vector<ColoringLevelSection> sections;
  LevelVariation levelVar = LevelVariation::TypeA;
  engine::Ref<engine::Object> gateSignObject;
  engine::Ref<engine::Object> gateSignMovableObject;
  engine::Ref<engine::Object> gateStickerObject;
  engine::Ref<engine::Object> virtualCamObject;

  // Found on first use and kept; each renderer gets a material of its own then.
  engine::MeshRenderer* GateSignRenderer();
  engine::MeshRenderer* GateStickerRenderer();
  engine::Animator* VirtualCamAnimator();

 private:
  engine::Ref<engine::MeshRenderer> gateSignRenderer_, gateStickerRenderer_;
  engine::Ref<engine::Animator> virtualCamAnimator_;
};

class ColoringObjectsController : public engine::Component {
 public:
  static constexpr int kKind = 5;
  static constexpr float kPaintablesDelay = 0.3f;
  static constexpr float kNextSectionDelay = 1, kCompleteDelay = 1, kFinaleDelay = 3;
  static constexpr float kPlaceDelay = 0.5f, kStickerCompleteDelay = 4;

  std::vector<engine::Ref<ColoringObjectsLevelSettings>> coloringObjectsLevelList;
  engine::Ref<engine::Slider> paintSlider;
  engine::Ref<engine::Object> continueBtn;
  engine::EventObject* OnLevelComplete = nullptr;
  engine::EventObject* OnLoadSpray = nullptr;
  engine::EventObject* OnChangeSprayColor = nullptr;
  engine::EventObject* OnPaintDone = nullptr;
  bool dontloadlevel = false;
  engine::IntVariableObject* intLevel = nullptr;
  engine::IntListObject* intWorldLevelList = nullptr;
  engine::IntListObject* intWorldLevelListAlternative = nullptr;
  engine::IntVariableObject* intColoringActive = nullptr;
  engine::IntVariableObject* intStars = nullptr;
  // A section continued with at least this share left costs the level its third star.
  float perfectRatio = 0.05f;
  std::vector<engine::Ref<engine::Animator>> coneAnimators;
  std::string onFinishTriggerString = "Finish";
  engine::Ref<Rotate> rotator;
  std::string onColorChosenTrigger = "ColorChosen";
  engine::Ref<engine::Object> colorPickerPanel;
  engine::Ref<engine::Object> stickHint;  // TypeC: shown while a tap places the sticker
  engine::Ref<engine::Object> cameraRightmostPosition, cameraLeftMostPosition;
  float cameraMovementSpeed = 1;
  float stickerOffset = -0.02f;

  void OnCreate() override;
  void OnUpdate() override;

  // Called from the scene.
  void NextSection();
  void OnColorChanged(const engine::Payload* o);
  void AnimEvent_HandleTypeCNextSection();
  // The HUD's level start (scene wiring): only the bot reads it.
  void OnLevelStarted() { started_ = true; }

  ColoringObjectsLevelSettings* CurrentLevel() const { return currentLevel.Get(); }
  // What tests and the autoplay bot read.
  int LevelIndex() const { return levelIndex; }
  int SectionIndex() const { return sectionIndex; }
  bool Working() const { return working_; }
  bool IsPlacingSticker() const { return isPlacingSticker; }
  bool StickerPlaced() const { return stickerTapped_; }
  int CurrentDirection() const { return currentDirection; }
  engine::ChangeCounterComponent* CurrentCounter() const { return currentCounter.Get(); }
  bool Completed() const { return completed_; }
  bool Started() const { return started_; }

 private:
  void ChooseLevel();
  void ShowChosenLevel();
  void LoadSection();
  void GradeSection(const ColoringLevelSection& s);
  void SetPaintables();
  void LevelComplete();
  void HandleStickerPlaced();
  void Sweep(float dt);
  void Warn(const std::string& text);

  engine::Ref<ColoringObjectsLevelSettings> currentLevel;
  int sectionIndex = 0;
  engine::Ref<engine::ChangeCounterComponent> currentCounter;
  int levelIndex = 0;
  engine::Color m_StickerOriginalColor = engine::Color::White();
  bool isPlacingSticker = false;
  int currentDirection = 1;
  bool working_ = false;
  bool stickerTapped_ = false;
  bool completed_ = false;
  bool started_ = false;
  bool warned_ = false;
};

// On the animated camera: its move's last event reaches the controller through this.
class CameraAnimationEventRelayer : public engine::Component {
 public:
  engine::Ref<ColoringObjectsController> coloringObjectsController;
  void AnimEvent_HandleTypeCNextSection() {
    if (ColoringObjectsController* c = coloringObjectsController.Get()) c->AnimEvent_HandleTypeCNextSection();
  }
};

}  // namespace game
