// Audio source: a component that plays one clip through the current audio system's mixer.
// With playOnAwake it plays each time it becomes live (hide then show replays it); hiding or
// destroying it stops it. volume, pitch and loop may be changed at any time and reach the
// mixer after the frame's updates. A position set while stopped is where the next Play
// starts; set while playing, it seeks. Without an audio system it stays silent and reports
// not playing (one warning).
#pragma once

#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/object.h"

namespace engine {

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;

  void Play();
  void Stop();  // also ends its one-shots
  void Pause();
  void UnPause();
  // Fire and forget, beside the main clip.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);

  bool IsPlaying() const;
  float Time() const;  // seconds into the clip
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  Mixer* GetMixer() const;
  VoiceParams Params() const { return {volume, pitch, loop}; }

  VoiceId voice_ = 0;
  std::vector<VoiceId> oneShots_;
  VoiceParams sent_;
  float startTime_ = 0;
  bool warnedTime_ = false;
};

}  // namespace engine
