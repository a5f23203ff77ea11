// Shows the selected line-marking machine and character skin, and plays the character's walk
// and idle animations. Selections arrive from the shop as a one-integer payload; a number with
// no entry is logged and leaves the current choice shown.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/core/object.h"
#include "game/core/props.h"

namespace game {

struct MachineData {
  engine::Ref<engine::Object> obj;
  std::vector<engine::Ref<Rotate>> wheelsRotate;
};

class SkinController : public engine::Component {
 public:
  std::vector<MachineData> machineList;
  std::vector<engine::Ref<engine::Object>> skinList;
  engine::IntVariableObject* intMachine = nullptr;
  engine::IntVariableObject* intSkin = nullptr;
  std::vector<engine::Ref<engine::Animator>> animList;

  void OnCreate() override;
  void SelectMachine(const engine::Payload* o);
  void SelectSkin(const engine::Payload* o);
  // The wheels of the stored machine selection (intMachine), not of the last payload.
  std::vector<engine::Ref<Rotate>> GetRotationList() const;
  void SetWalk();
  void PlayWalk();
  void SetIdle();

 private:
  void CrossFadeAll(const std::string& state);
  bool warned_ = false;
  void Warn(const std::string& text);
};

}  // namespace game
