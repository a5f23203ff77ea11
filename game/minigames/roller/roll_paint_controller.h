// The roller level. The player steers the character (WalkController) over a surface; the roller
// paints while it is in the paint area, and a change counter on the surface gives the unpainted
// share. The bar and the percentage show the painted share; once the unpainted share is below the
// level's targetRatio (and above 0) the Done button stays shown (the level file keeps that at or
// past two stars). Its press ends the level through EnableFinalCamera, graded by the painted
// share against `stars` (a percentage reading 100 counts as all). Leaving the paint area stops the
// roller after 0.1 s unless it comes back first. While the shop is open nothing moves.
//
// The scene wires: BrushRollExit -> BrushAreaEnter / BrushAreaExit (and EnableTool while held);
// the Done button -> EnableFinalCamera and the level-complete channel; OnShop -> OnShop; the
// skin tab's channel -> ChangeSkin.
#pragma once

#include <vector>

#include "engine/assets/variables.h"
#include "engine/paint/paint_components.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/star_shares.h"
#include "game/core/props.h"
#include "game/minigames/walk/walk_controller.h"

namespace game {

struct BrushLevel {
  engine::Ref<engine::Object> obj;
  engine::Vec3 startPosition;
  engine::Vec3 startRotation;  // Euler degrees
  engine::Ref<engine::Object> finalCamTransition;  // may be absent
  float targetRatio = 0.1f;
  engine::Ref<engine::ChangeCounterComponent> paintCounter;
  engine::Ref<engine::Object> pivotCamera;
  int countTarget = 0;
};

struct BrushCharSkin {
  engine::Ref<engine::Object> obj;
  engine::Ref<engine::Object> mesh;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Object> mop;
};

class RollPaintController : public WalkController {
 public:
  static constexpr int kKind = 3;  // its number in the worlds' level lists
  static constexpr float kExitSeconds = 0.1f;
  static constexpr float kBlendRate = 5;

  float blendTarget = 1;
  engine::Ref<engine::Object> pivotCamera;  // not read: the level's own pivot is used
  engine::Ref<engine::Object> tool;
  engine::Ref<Rotate> brushRotate;
  std::vector<BrushLevel> levelList;
  engine::IntVariableObject* intLevel = nullptr;
  engine::IntListObject* intWorldLevelList = nullptr;
  engine::Ref<engine::Object> btnDone;
  std::vector<BrushCharSkin> skinList;
  engine::IntVariableObject* intCurrentSkin = nullptr;
  engine::IntVariableObject* intStar = nullptr;
  StarShares stars;  // by the painted share
  engine::Ref<engine::Image> imgProgress;
  engine::Ref<engine::Text> txtPercent;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  void ChangeSkin();
  void OnShop(const engine::Payload* o);
  void EnableFinalCamera();
  void EnableTool();
  void BrushAreaExit();
  void BrushAreaEnter();

  // What tests and the bot read.
  const BrushLevel* CurrentLevel() const { return currentLevel; }
  int LevelIndex() const { return levelIndex_; }
  bool ToolOn() const { return tool && tool->ActiveSelf(); }
  int Percent() const;
  // The stars a press of Done would give now.
  int Stars() const;
  int ExitCountdowns() const { return static_cast<int>(exits_.size()); }

 private:
  void ChooseLevel();
  void ShowProgress();
  float Painted() const;
  void ShowBar(bool shown);
  engine::Routine ExitCountdown();

  BrushLevel* currentLevel = nullptr;
  int levelIndex_ = -1;
  std::vector<int> exits_;  // running countdowns
};

}  // namespace game
