// The leaf-blowing level. The player steers the character (WalkController); while the finger is
// down the blower runs: its air particles, a wind zone that pushes the leaf particles and the
// running sound. The leaves to clear are the live particles of the level's leaf system, counted
// once at the start; the bar and the percentage show the share still lying. Below 50 leaves the
// Done button is shown; its press runs EnableFinalCamera and SendFeedback: 3 stars under 1 %
// left, else 2. A level whose leaves were never counted shows no progress and gives 2 stars.
//
// The scene wires: the Done button -> EnableFinalCamera, SendFeedback and the level-complete
// channel; OnShop -> OnShop; the skin tab's channel -> SetSkin.
#pragma once

#include <vector>

#include "engine/assets/variables.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/minigames/walk/walk_controller.h"

namespace game {

struct LeafLevel {
  engine::Ref<engine::Object> obj;
  engine::Ref<engine::ParticleSystem> psLeafs;
  engine::Vec3 startPosition;
  engine::Ref<engine::Object> pivotCamera;
  engine::Ref<engine::Object> finalCamTransition;
};

class LeafBlowerData : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particles;  // the blower's air
  engine::Ref<engine::Object> obj;                             // the blower model
  engine::Ref<engine::Object> windzone;
};

struct CharacterSkin {
  engine::Ref<engine::Object> charMesh;
  engine::Ref<engine::Object> obj;
  engine::Ref<LeafBlowerData> blowerData;
  engine::Ref<engine::Animator> anim;
};

class LeafBlowerController : public WalkController {
 public:
  static constexpr int kKind = 2;  // its number in the worlds' level lists
  static constexpr int kDoneBelow = 50;
  static constexpr float kLoopEnd = 14, kLoopStart = 1;

  engine::Ref<engine::Object> soundOn;
  engine::Ref<engine::Object> soundOff;
  engine::Ref<engine::Object> btnDone;
  std::vector<LeafLevel> levelList;
  engine::IntVariableObject* intLevel = nullptr;
  engine::IntVariableObject* intSkin = nullptr;
  engine::IntVariableObject* intColoringActive = nullptr;
  engine::IntVariableObject* intStar = nullptr;
  engine::IntListObject* intWorldLevelList = nullptr;
  engine::IntListObject* intWorldListAlternative = nullptr;
  engine::EventObject* OnLevelClear = nullptr;    // held for the scene's wiring
  engine::Ref<engine::AudioSource> soundOnAudio;
  engine::Ref<engine::Image> imgLeafProgress;
  engine::Ref<engine::Text> txtPercentage;
  std::vector<CharacterSkin> skinList;
  engine::EventObject* OnFeedbackSend = nullptr;  // held for the scene's wiring

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  void SetSkin();
  void OnShop(const engine::Payload* o);
  void EnableFinalCamera();
  void SendFeedback();

  // What tests and the bot read.
  const LeafLevel* CurrentLevel() const { return currentLevel; }
  int LevelIndex() const { return levelIndex_; }
  int LeavesLeft() const;
  int InitialCount() const { return pcount; }
  bool CountTaken() const { return getPcount; }
  bool BlowerOn() const;
  LeafBlowerData* Blower() const { return currentleafBlower.Get(); }

 private:
  void ChooseLevel();
  void BlowerSwitch(bool on);
  void ShowProgress();

  std::vector<engine::Ref<engine::ParticleSystem>> emissionModules;
  LeafLevel* currentLevel = nullptr;
  const engine::IntListObject* intCurrentWorldList = nullptr;
  bool getPcount = false;
  int pcount = 0;
  engine::Ref<LeafBlowerData> currentleafBlower;
  bool levelEnd = false;
  int levelIndex_ = -1;
};

}  // namespace game
