// The player's settings: sound, music and vibration, each on or off, kept in the store (as "off"
// flags, so a new player starts with all on). The HUD's gear button opens the panel; each toggle
// applies at once: sound off mutes the mixer's effects, music off stops the music (the music
// player reads its flag), vibration off silences every vibration. The stored choice is applied
// at launch too, before any scene plays a sound.
#pragma once

#include "engine/assets/event_channel.h"
#include "engine/assets/registry.h"
#include "engine/assets/variables.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

// Applies the stored switches (either variable may be missing: then that one stays on).
void ApplySettings(const engine::IntVariableObject* intSoundOff, const engine::IntVariableObject* intVibrationOff);
void ApplySettings(engine::AssetRegistry& assets);

class SettingsPanel : public engine::Component {
 public:
  engine::IntVariableObject* intSoundOff = nullptr;
  engine::IntVariableObject* intVibrationOff = nullptr;
  engine::IntVariableObject* intMusicOff = nullptr;
  engine::EventObject* OnCrossPromoSetActive = nullptr;  // the widget would cover the panel
  engine::Ref<engine::Object> panel;
  engine::Ref<engine::Text> txtSound, txtVibration, txtMusic;

  void OnCreate() override { ShowLabels(); }
  void Open();
  void Close();
  void ToggleSound() { Toggle(intSoundOff); }
  void ToggleVibration() { Toggle(intVibrationOff); }
  void ToggleMusic() { Toggle(intMusicOff); }

 private:
  void Toggle(engine::IntVariableObject* off);
  void ShowLabels();
};

}  // namespace game
