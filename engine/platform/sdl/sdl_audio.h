// Audio output through an SDL device: 48 kHz stereo float, pulled by SDL's audio thread.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/platform/platform.h"

namespace engine {

class SdlAudioOutput : public AudioOutput {
 public:
  // Null (with a log line) when there is no audio device; the game then runs silent.
  static std::unique_ptr<SdlAudioOutput> Open();
  ~SdlAudioOutput() override;

  int SampleRate() const override { return sampleRate_; }
  void SetSource(Source source) override;
  void SetPaused(bool paused);

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  SDL_AudioDeviceID device_ = 0;
  int sampleRate_ = 48000;
  Source source_;
};

}  // namespace engine
