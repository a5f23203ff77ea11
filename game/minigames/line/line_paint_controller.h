// The line-painting level. A machine rides by itself along the level's paths and paints while
// the player holds a finger down. Target strips (colliders tagged "tgt") lie where paint belongs;
// the accuracy score starts at 100 and drains while the spray is on off a strip or off on one,
// except while the machine is stopped between paths. Marked stretches are graded bad, good or
// perfect on OnScoreFeedback; the first stretch below perfect fixes the stars. After the last
// path the score goes out on OnScoreSet and, one second later, the level ends on OnLevelComplete
// (score above 25) or OnLevelFailed.
//
// The scene wires: OnLevelStart -> StartGame; path triggers -> OnMark / FinishLineTrigger; the
// shop's selection channels -> SkinController and OnSelectionChange.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/paint/paint_components.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/spline/spline_components.h"
#include "game/core/props.h"
#include "game/minigames/line/line_data.h"
#include "game/minigames/line/line_paint_level_settings.h"
#include "game/minigames/line/skin_controller.h"

namespace game {

class LinePaintController : public engine::Component {
 public:
  static constexpr int kKind = 0;  // its number in the worlds' level lists
  static constexpr float kProbeLength = 5;
  static constexpr const char* kTargetTag = "tgt";
  static constexpr float kPassMark = 25;

  LineTuning tuning;  // the line file's; a level's overrides replace its thresholds when it starts
  float minDistanceToProjection = 0;
  float score = 100;
  float speedLevelDelta = 0, speedLeverClampMax = 0, speedLeverClampMin = 0;
  float sprayBtnPosPressed = 0, sprayBtnPosIdle = 0;
  float breakLerp = 1;
  engine::Ref<engine::PainterComponent> tool;
  engine::Ref<engine::PaintDecalComponent> toolPaint;
  engine::Ref<engine::ParticleSystem> sprayParticle;
  engine::Ref<engine::ParticleSystem> hitparticle;
  std::shared_ptr<engine::Material> sprayMaterial;
  std::shared_ptr<engine::Material> bucketMaterial;
  engine::Ref<engine::SplineFollowerComponent> follower;
  engine::EventObject* OnLevelComplete = nullptr;
  engine::EventObject* OnLevelFailed = nullptr;
  engine::EventObject* OnLineTrigger = nullptr;
  engine::EventObject* OnLineStart = nullptr;
  engine::EventObject* OnScoreFeedback = nullptr;
  engine::EventObject* OnScoreSet = nullptr;
  engine::Ref<SkinController> skinController;
  std::vector<engine::Ref<LinePaintLevelSettings>> levelList;
  bool dontloadlevel = false;
  engine::Ref<engine::Object> paintToolStart;
  engine::Ref<engine::Object> defaultCamera;
  engine::Ref<engine::AudioSource> soundFX;
  engine::IntListObject* intWorldLevelList = nullptr;
  engine::IntListObject* intWorldLevelListAlternative = nullptr;
  engine::IntVariableObject* intLevel = nullptr;
  engine::IntVariableObject* intLevelUI = nullptr;
  engine::IntVariableObject* intColoringActive = nullptr;
  engine::IntVariableObject* intStars = nullptr;
  engine::Ref<engine::Object> sprayParticles;

  void OnCreate() override;
  void OnUpdate() override;

  // Called from the scene.
  void StartGame();
  void EnableTool();
  void DisableTool();
  void FinishLineTrigger();
  void EnableAllTriggers();
  void OnSelectionChange();
  void MarkStart();
  void MarkEnd();
  void OnMark();

  // Run by name after a delay.
  void LateStartGame();
  void LateChangeSpline();
  void LateDefaultCamera();
  void LateLevelComplete();

  // What tests and the autoplay bot read.
  bool Started() const { return startGame; }
  bool Ended() const { return endGame; }
  bool Result() const { return levelComplete; }
  bool ToolOn() const;
  bool ProbeOverLine() const { return probeOverLine_; }
  float TargetSpeed() const { return targetSpeed; }
  int SplineIndex() const { return splineIndex; }
  int LevelIndex() const { return levelIndex; }
  bool StretchOpen() const { return markStart; }
  LinePaintLevelSettings* Level() const;
  engine::SplineComputer* CurrentPath() const;
  // Casts the accuracy probe from a point along the probe's direction: true over a strip.
  bool ProbeAt(engine::Vec3 origin) const;
  const std::vector<engine::Ref<Rotate>>& Wheels() const { return wheelsRotation; }

 private:
  void ChooseLevel();
  void ShowChosenLevel();
  void ApplyLevelColours(const LinePaintLevelSettings& level);
  void StepSpeed(float dt);
  void ReadInput();
  void DrainScore(float dt);
  void LoopSound();
  void Show(const engine::Ref<engine::Object>& o, bool on);
  void Warn(const std::string& text);

  bool endGame = false;
  bool startGame = false;
  bool levelComplete = false;
  bool speedLeverChanging = false;
  bool sprayOn = false;
  engine::Vec3 lastFramePos;
  float targetSpeed = 0;
  float lastTargetSpeed = 0;
  std::vector<engine::Ref<Rotate>> wheelsRotation;
  int splineIndex = 0;
  int levelIndex = 0;
  const engine::IntListObject* intCurrentLevelList = nullptr;
  float startLineScore = 0;
  bool markStart = false;
  bool starsSet = false;
  bool canMark = false;
  bool probeOverLine_ = false;
  bool warned_ = false;
};

}  // namespace game
