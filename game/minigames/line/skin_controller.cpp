/*
 * Switches machines and skins by deactivating every entry and then activating the chosen one, and
 * cross-fades all the character's animators together. Creation sends the stored selections through
 * the same two handlers that shop payloads use, so both routes get the same range check. That
 * check comes before anything is hidden.
 */
#include "game/minigames/line/skin_controller.h"

#include "engine/core/log.h"

namespace game {

using engine::Payload;

void SkinController::OnCreate() {
  // A variable that is not wired counts as selection 0.
  Payload machine{intMachine ? intMachine->value : 0};
  SelectMachine(&machine);
  Payload skin{intSkin ? intSkin->value : 0};
  SelectSkin(&skin);
}

// Both handlers share warned_, so after the first bad number, machine or skin, later ones are
// dropped silently.
void SkinController::Warn(const std::string& text) {
  if (!warned_) engine::Log::Warning("SkinController '" + object()->name + "': " + text);
  warned_ = true;
}

void SkinController::SelectMachine(const Payload* o) {
  int m = engine::PayloadInt(o, 0);
  if (m < 0 || m >= static_cast<int>(machineList.size())) return Warn("no machine " + std::to_string(m));
  for (MachineData& d : machineList)
    if (d.obj) d.obj->SetActive(false);
  if (machineList[m].obj) machineList[m].obj->SetActive(true);
}

void SkinController::SelectSkin(const Payload* o) {
  int s = engine::PayloadInt(o, 0);
  if (s < 0 || s >= static_cast<int>(skinList.size())) return Warn("no skin " + std::to_string(s));
  for (auto& skin : skinList)
    if (skin) skin->SetActive(false);
  if (skinList[s]) skinList[s]->SetActive(true);
}

std::vector<engine::Ref<Rotate>> SkinController::GetRotationList() const {
  int m = intMachine ? intMachine->value : 0;
  if (m < 0 || m >= static_cast<int>(machineList.size())) return {};
  return machineList[m].wheelsRotate;
}

void SkinController::SetWalk() { Invoke(&SkinController::PlayWalk, 2.0f); }

void SkinController::PlayWalk() { CrossFadeAll("walk"); }

void SkinController::SetIdle() { CrossFadeAll("idle"); }

void SkinController::CrossFadeAll(const std::string& state) {
  for (auto& a : animList)
    if (a) a->CrossFade(state, 1.0f, 0);
}

}  // namespace game
