// The graffiti level: free spraying on a wall with the graffiti can, which restores the wall's
// hidden artwork wherever it sprays. Five seconds after the first spray touch OnPaintDone lets the
// player end; ending (PaintDone) grades the share of the picture brought back, shows the final
// camera and completes the level half a second later.
//
// The scene wires: SprayController::OnFirstInput -> OnFirstInput; the done button -> PaintDone.
#pragma once

#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/core/object.h"
#include "engine/paint/paint_components.h"
#include "game/core/level_choice.h"
#include "game/core/star_shares.h"

namespace game {

class GraffitiLevelSettings : public engine::Component {
 public:
  engine::Ref<engine::Object> levelObj;
  engine::Ref<engine::Object> finalCamera;
  engine::Color sprayColor = engine::Color::White();
  engine::Ref<engine::PaintableSurface> wall;  // the surface whose picture the spray restores
};

// The share (0..1) of a surface's texels that show its unpainted picture again.
float RestoredShare(engine::PaintableSurface& surface);

class GraffitiController : public engine::Component {
 public:
  static constexpr int kKind = 4;
  static constexpr float kPaintDoneDelay = 5;
  static constexpr float kCompleteDelay = 0.5f;

  std::vector<engine::Ref<GraffitiLevelSettings>> signPaintList;
  engine::EventObject* OnLevelComplete = nullptr;
  engine::EventObject* OnLoadSpray = nullptr;
  engine::EventObject* OnChangeSprayColor = nullptr;
  engine::EventObject* OnPaintDone = nullptr;
  bool dontloadlevel = false;
  engine::IntVariableObject* intLevel = nullptr;
  engine::IntListObject* intWorldLevelList = nullptr;
  engine::IntVariableObject* intStars = nullptr;  // written when the player ends painting
  StarShares stars;

  void OnCreate() override;
  // Answers the spray tool's first painting touch.
  void OnFirstInput();
  // The player ends painting. Only the first call counts: a second would complete the level
  // twice and skip the next one.
  void PaintDone();

  GraffitiLevelSettings* CurrentLevel() const { return currentLevel.Get(); }
  int LevelIndex() const { return levelIndex; }
  bool FirstInput() const { return firstInput; }
  bool Ended() const { return levelComplete; }

 private:
  void RaisePaintDone();
  void LeveComplete();

  engine::Ref<GraffitiLevelSettings> currentLevel;
  engine::Ref<engine::Object> currentFinalCamera;
  int levelIndex = 0;
  bool levelComplete = false;
  bool firstInput = false;
};

}  // namespace game
