// The audio system: owns the mixer and connects it to the platform's audio output, which
// then pulls samples on its own schedule. Without an output (tests, headless without sound)
// it moves the voices on by each frame's worth of samples at the end of the frame, unmixed, so
// playback positions advance exactly with game time, silently and deterministically.
#pragma once

#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/engine.h"

namespace engine {

class AudioOutput;

class AudioSystem : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;  // detaches the output first
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* Current();  // the newest living one, or null

  Mixer& GetMixer() { return mixer_; }
  // The output must outlive the system or be detached (null) first.
  void AttachOutput(AudioOutput* output);
  // Nobody hears this run (headless with nothing recorded): sound made only to be heard, the
  // music, need not be made. The effects still go through the mixer as always.
  void SetUnheard(bool unheard) { unheard_ = unheard; }
  bool Unheard() const { return unheard_; }

  void OnFrameEnd() override;

 private:
  Mixer mixer_;
  AudioOutput* output_ = nullptr;
  double owed_ = 0;  // fractional frames carried between game frames
  bool unheard_ = false;
  AudioSystem* previous_ = nullptr;
};

}  // namespace engine
