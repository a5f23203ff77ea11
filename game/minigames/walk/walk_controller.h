// The steering the walking levels share (roller painting and leaf blowing): a drag moves an
// invisible target marker within ±tuning.maxPos of its parent, and while the finger stays down away
// from the point where it went down, the character walks towards the marker through its
// character controller. The visible mesh turns towards the marker; the level's camera pivot
// follows the character. After one second of holding, summed over presses, OnFirstInput is raised
// once. Touches over the listed UI canvases do not steer, nor does any touch that went down while a
// window lay over the level.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/core/object.h"
#include "engine/physics/physics_components.h"
#include "engine/render/scene_render.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/core/level_choice.h"
#include "game/minigames/walk/walk_area.h"

namespace game {

class WalkController : public engine::Component {
 public:
  static constexpr float kFirstInputSeconds = 1.0f;
  static constexpr float kTurnRate = 10;  // share of the heading gap closed per second

  engine::Ref<engine::Object> tgtCube;
  engine::Ref<engine::Object> charSet;
  engine::Ref<engine::Object> charMesh;
  float tgtCubeDistance = 0;  // not read
  engine::Ref<engine::Animator> charAnim;
  WalkTuning tuning;  // the level file's: walking speed, the marker's drag and reach
  float minDelta = 0;  // not read
  engine::Ref<engine::CharacterController> charControl;
  std::vector<engine::Ref<engine::GraphicRaycaster>> m_Raycaster;
  engine::Ref<engine::EventSystem> m_EventSystem;
  engine::EventObject* OnFirstInput = nullptr;
  bool dontLoadLevel = false;
  bool onShop = false;
  // The ground of each level, by level index: the character never walks off the chosen one (the
  // close camera would lose it). Empty: no bound but the scene's walls.
  std::vector<WalkArea> areaList;
  int world = 0;  // the world whose scene holds this level (the saved world may be another)

  // What tests and the autoplay bot read.
  bool Started() const { return startGame; }
  bool Cleared() const { return levelClear; }
  float LongPress() const { return longPressCounter; }
  engine::SceneCamera* Camera() const { return mCamera; }
  // A finger that went down on the level is held there now, off the UI.
  bool FingerOnLevel() const;
  // Screen pixels that move the marker by one world unit along x and z (the inverse of the drag).
  bool DragForOffset(engine::Vec3 worldOffset, engine::Vec2& pixels) const;

 protected:
  static void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (o) o->SetActive(on);
  }
  bool CheckRaycastUI(engine::Vec2 pos) const;
  void BeginPress(engine::Vec2 pos);
  // Steps 1-5 of a held pointer: false when the pointer is over UI (the rest of the frame's work
  // is skipped).
  bool SteerHeld(engine::Vec2 pos, float dt);
  void SetWalk(bool on);
  void TurnTowardsMarker(float dt);
  void FollowWithPivot(engine::Object* pivot);
  void PlaceCharacter(engine::Vec3 position, const engine::Vec3* eulerDegrees);
  // The level to play among the levels' roots (ChooseLevelIndex); only that root is shown. -1 when
  // there is none.
  int PickLevel(const std::vector<engine::Object*>& roots, const LevelChoiceInputs& in, int kind);

  engine::SceneCamera* mCamera = nullptr;
  engine::Vec3 lastFramePos;
  engine::Vec3 touchPos;
  float longPressCounter = 0;
  bool startGame = false;
  bool levelClear = false;

 private:
  void CountHold(float dt);
  void DragMarker(engine::Vec2 pos);
  void WalkTowardsMarker(float dt);
  engine::Vec3 KeepOnGround(engine::Vec3 at, engine::Vec3 step) const;
  const WalkArea* ground_ = nullptr;
};

}  // namespace game
