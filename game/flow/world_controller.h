// A world scene's controller. At creation it picks the level order (normal, or the alternative
// one when the colouring switch is 1), lays out the marks of the levels already done, and then
// loads the hand-shake when the world is done, plays the van's arrival on the world's first
// level, or loads the current level's scene (named by its kind and the world). It also turns on
// the final camera when a level ends and reveals a newly unlocked decor item.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/core/object.h"
#include "game/flow/flow_names.h"

namespace game {

// "LinePaintingScene1" for a line level of world 0: the kind's scene prefix from the table of
// kinds, and the first row's for a kind it does not hold.
std::string LevelSceneName(int kind, int world);
// "World1" for world 0.
std::string WorldSceneName(int world);

struct DecorData {
  engine::Ref<engine::Object> obj;
  engine::Ref<engine::Object> camera;
  engine::IntVariableObject* intVar = nullptr;
};

struct ObjectsSwap {
  engine::Ref<engine::Object> objFrom;  // normal order
  engine::Ref<engine::Object> objTo;    // alternative order
  void Default();
  void Swap();
};

class WorldController : public engine::Component {
 public:
  using Objects = std::vector<engine::Ref<engine::Object>>;
  Objects levelList;             // the visible result of each level, normal order
  Objects levelAlternativeList;  // the same for the alternative order
  engine::IntVariableObject* intLevel = nullptr;
  engine::IntVariableObject* intWorld = nullptr;
  engine::IntVariableObject* intVanArrived = nullptr;
  engine::IntVariableObject* intColoringObjectsActive = nullptr;
  engine::IntVariableObject* intLevelListLength = nullptr;
  engine::Ref<engine::Object> finalCam;
  engine::Ref<engine::Object> arrivalObj;
  engine::Ref<engine::Object> van;  // a child of the arrival set-up
  engine::IntListObject* intListWorldsScenes = nullptr;
  engine::IntListObject* intListWorldScenesAlternative = nullptr;
  bool dontLoadScene = false;
  bool dontLoadMarks = false;
  engine::EventObject* OnLevelLoad = nullptr;
  engine::EventObject* OnWorldLoad = nullptr;
  engine::Ref<engine::Animator> arriveSceneAnim;
  float animSpeedUp = 1;
  std::vector<DecorData> decorList;
  std::vector<ObjectsSwap> swapList;

  void OnCreate() override;
  void LoadLevel();
  void OnLevelComplete();
  void OnLevelFailed();
  void LateEnableFinalCamera();
  void UnlockDecor(const engine::Payload* o);
  void ShowDecor();
  void DeactivateCamera();
  void LoadOffice();

 private:
  void ChooseOrder();
  void LayOutMarks();
  void SetMark(int index, bool shown);
  bool SkipLevelsWithoutScene();
  DecorData* CurrentDecor();

  Objects* currentLevelList = nullptr;
  engine::IntListObject* intListCurrentWorldScenes = nullptr;
  int decorIndex = 0;
};

}  // namespace game
