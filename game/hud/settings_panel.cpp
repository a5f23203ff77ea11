/*
 * Keeps three things in step for each setting: the stored "off" flag, the engine state and the
 * label text. A toggle flips and saves its flag, hands the sound and vibration flags to the mixer
 * and haptics, then rewrites the labels from the flags. Opening and closing the panel also raise 0
 * and 1 on the cross-promo channel.
 */
#include "game/hud/settings_panel.h"

#include "engine/audio/audio_system.h"
#include "engine/core/haptics.h"

namespace game {
namespace {

bool IsOn(const engine::IntVariableObject* off) { return !off || off->value == 0; }

void SetLabel(const engine::Ref<engine::Text>& label, const char* what, bool on) {
  if (engine::Text* t = label.Get()) t->text = std::string(what) + (on ? ": ON" : ": OFF");
}

void RaiseInt(engine::EventObject* channel, int value) {
  if (channel) channel->Raise(engine::Payload{value});
}

}  // namespace

void ApplySettings(const engine::IntVariableObject* intSoundOff, const engine::IntVariableObject* intVibrationOff) {
  // Without a current audio system only the mute is skipped; vibration is still set.
  if (engine::AudioSystem* audio = engine::AudioSystem::Current()) audio->GetMixer().SetMuted(!IsOn(intSoundOff));
  engine::Haptics::SetEnabled(IsOn(intVibrationOff));
}

void ApplySettings(engine::AssetRegistry& assets) {
  ApplySettings(assets.Find<engine::IntVariableObject>("intSoundOff"),
                assets.Find<engine::IntVariableObject>("intVibrationOff"));
}

void SettingsPanel::Open() {
  ShowLabels();
  if (engine::Object* p = panel.Get()) p->SetActive(true);
  RaiseInt(OnCrossPromoSetActive, 0);
}

void SettingsPanel::Close() {
  if (engine::Object* p = panel.Get()) p->SetActive(false);
  RaiseInt(OnCrossPromoSetActive, 1);
}

void SettingsPanel::Toggle(engine::IntVariableObject* off) {
  if (!off) return;
  // Any nonzero flag returns to 0, so 0 becomes 1, while 1 or 5 becomes 0.
  off->value = off->value == 0 ? 1 : 0;
  off->Save();
  // Must run before the pulse below, which then follows the new vibration flag.
  ApplySettings(intSoundOff, intVibrationOff);
  ShowLabels();
  engine::Haptics::Vibrate(25);  // felt only when vibration has just been switched on
}

void SettingsPanel::ShowLabels() {
  SetLabel(txtSound, "SOUND", IsOn(intSoundOff));
  SetLabel(txtVibration, "VIBRATION", IsOn(intVibrationOff));
  SetLabel(txtMusic, "MUSIC", IsOn(intMusicOff));
}

}  // namespace game
