// The touch-driven spray can shared by the sign, graffiti and colouring levels. A one-finger drag
// moves the tool model (within four bounds, in its parent's space) and the on-screen aim marker
// (kept on the screen); the painter is on from a touch-down that reaches the level (off the registered UI, the Main HUD's
// among it, and with no window open over the level) until the release, and
// paints along the line from the can to toolEnd, which sits on the aim ray at targetDistance from
// the camera, or, with strokeEndsAtSurface (a flat board), just past the first paintable surface
// the ray meets, so paint lands under the marker. Input is ignored for the first second, while the tool's intro animation plays.
//
// The scene wires: OnLoadSpray -> SpraySettings::LoadSpray; OnChangeSprayColor ->
// SpraySettings::SetColor; the level-complete channel -> LevelComplete.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/event_channel.h"
#include "engine/core/object.h"
#include "engine/paint/paint_components.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "game/minigames/spray/spray_data.h"
#include "game/minigames/spray/spray_settings.h"

namespace game {

class SprayController : public engine::Component {
 public:
  static constexpr float kLateEnableDelay = 1;
  static constexpr float kTurnRate = 10;

  engine::Ref<engine::Object> sprayTool;
  engine::Ref<engine::Object> toolEnd;
  engine::Ref<engine::Object> targetCube;
  engine::Ref<engine::Object> particles;
  engine::Ref<engine::Object> worldCanvas;
  engine::Ref<engine::Object> soundFx;
  SprayToolTuning tuning;  // the level file's: the can's and the marker's drag, glide and bounds
  engine::Ref<engine::Image> imgTarget;
  float targetDistance = 20;
  bool strokeEndsAtSurface = false;
  engine::Ref<engine::PainterComponent> tool;
  engine::Ref<engine::Animator> anim;
  std::vector<engine::Ref<engine::GraphicRaycaster>> m_Raycaster;
  engine::Ref<engine::EventSystem> m_EventSystem;
  engine::Response OnFirstInput;
  engine::Ref<SpraySettings> spraySettings;

  // The live instance, or null (a destroyed one reads as none).
  static SprayController* Instance() { return instance_.Get(); }
  // Touches that begin on this UI do not paint. Ignored while there is no live instance: a
  // raycaster kept for a controller not yet made could outlive its own scene.
  static void AddRaycaster(engine::GraphicRaycaster* raycaster);
  const std::vector<engine::Ref<engine::GraphicRaycaster>>& GraphicRaycasters() const { return m_GraphicRaycasters; }
  // Answers the level-complete channel: the tool and marker are hidden from now on.
  void LevelComplete() { levelComplete = true; }

  void OnCreate() override;
  void OnUpdate() override;
  void LateEnable();

  // What tests and the autoplay bot read.
  bool Live() const { return startGame && !levelComplete; }
  bool Painting() const { return tool && tool->Enabled(); }
  bool FirstInputPending() const { return firstInput; }
  bool IsLevelComplete() const { return levelComplete; }
  engine::Vec3 TargetPos() const { return targetPos; }
  engine::Vec2 TargetTargetPos() const { return targetTargetPos; }
  // The aim marker's centre on screen, in pixels.
  engine::Vec2 MarkerScreenPoint() const;
  bool CheckRaycastUI(engine::Vec2 pos) const;

 private:
  void HideForCompletion();
  bool StartTouch(engine::Vec2 pos);  // false: the touch belongs to the UI
  void EndTouch();
  void Drag(engine::Vec2 pos);
  engine::Vec2 KeepOnScreen(engine::Vec2 anchored) const;
  void TurnTool(float dt);
  void Glide(float dt);
  void Aim();
  static void Show(const engine::Ref<engine::Object>& o, bool on);

  engine::Vec3 lastFramePos;
  engine::Vec3 targetPos;
  engine::Vec2 targetTargetPos;
  bool startGame = false;
  bool firstInput = true;
  bool levelComplete = false;
  std::vector<engine::Ref<engine::GraphicRaycaster>> m_GraphicRaycasters;
  static engine::Ref<SprayController> instance_;
};

}  // namespace game
