/*
 * Drives one main voice and a list of one-shot voices in the current mixer, by id. The mixer is
 * looked up at each use, so the source keeps no pointer to it. voice_ may name a voice that has
 * already ended, which the mixer reports as not playing. Settings go out with Play and later from
 * OnLateUpdate, which compares them with the copy last sent.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {

Mixer* AudioSource::GetMixer() const {
  if (AudioSystem* system = AudioSystem::Current()) return &system->GetMixer();
  static bool warned = false;
  if (!warned) Log::Warning("AudioSource: no audio system, sounds are silent");
  warned = true;
  return nullptr;
}

// Restarts rather than layers, as the old voice is stopped first. startTime_ is spent here, so the
// next Play begins at 0 unless SetTime sets it again.
void AudioSource::Play() {
  Mixer* mixer = GetMixer();
  if (!mixer) return;
  mixer->Stop(voice_);
  sent_ = Params();
  voice_ = mixer->Play(clip, sent_, startTime_);
  startTime_ = 0;
}

void AudioSource::Stop() {
  startTime_ = 0;
  // Looks for the mixer only if something was started, so hiding a source that never played does
  // not set off the no-audio warning.
  Mixer* mixer = voice_ || !oneShots_.empty() ? GetMixer() : nullptr;
  if (!mixer) return;
  mixer->Stop(voice_);
  for (VoiceId id : oneShots_) mixer->Stop(id);
  oneShots_.clear();
  voice_ = 0;
}

void AudioSource::Pause() {
  if (Mixer* mixer = voice_ ? GetMixer() : nullptr) mixer->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (Mixer* mixer = voice_ ? GetMixer() : nullptr) mixer->SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  Mixer* mixer = GetMixer();
  if (!mixer) return;
  // Finished one-shots drop out here, so the list stays as short as what still sounds.
  oneShots_.erase(
      std::remove_if(oneShots_.begin(), oneShots_.end(), [mixer](VoiceId id) { return !mixer->IsPlaying(id); }),
      oneShots_.end());
  float scale = std::isfinite(volumeScale) ? volumeScale : 1;
  // Volume and pitch are fixed at this moment; later changes reach the main voice alone.
  if (VoiceId id = mixer->Play(oneShot, {volume * scale, pitch, false})) oneShots_.push_back(id);
}

bool AudioSource::IsPlaying() const {
  Mixer* mixer = voice_ ? GetMixer() : nullptr;
  return mixer && mixer->IsPlaying(voice_);
}

float AudioSource::Time() const {
  Mixer* mixer = voice_ ? GetMixer() : nullptr;
  if (mixer && (mixer->IsPlaying(voice_) || mixer->IsPaused(voice_))) return mixer->Time(voice_);
  return startTime_;
}

void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds)) {
    if (!warnedTime_) Log::Warning("AudioSource: playback position is not a number, ignored");
    warnedTime_ = true;
    return;
  }
  float t = std::max(seconds, 0.0f);
  Mixer* mixer = voice_ ? GetMixer() : nullptr;
  // A paused voice seeks as well; kept in startTime_, the new position would be missed by UnPause.
  if (mixer && (mixer->IsPlaying(voice_) || mixer->IsPaused(voice_)))
    mixer->Seek(voice_, t);
  else
    startTime_ = t;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnLateUpdate() {
  VoiceParams now = Params();
  if (!voice_ || (now.volume == sent_.volume && now.pitch == sent_.pitch && now.loop == sent_.loop)) return;
  sent_ = now;
  if (Mixer* mixer = GetMixer()) mixer->SetParams(voice_, now);
}

}  // namespace engine
