// Audio output through WebAudio: an AudioWorklet plays what Pump(), called every frame, posts to
// it from the source; a browser without worklets gets a script processor that pulls on the
// page's thread. Browsers start audio only after a user gesture, so Resume() is called on the
// first tap or key.
#pragma once

#include <memory>
#include <vector>

#include "engine/platform/platform.h"

namespace engine {

class WebAudioOutput : public AudioOutput {
 public:
  // Null (with a log line) when the browser has no WebAudio.
  static std::unique_ptr<WebAudioOutput> Open();
  ~WebAudioOutput() override;

  int SampleRate() const override { return sampleRate_; }
  void SetSource(Source source) override { source_ = std::move(source); }
  void Resume();
  void Pump();  // once per frame: keeps the worklet a little ahead
  void SetPaused(bool paused);

  // Called from the page's audio callback: fills and returns the interleaved buffer.
  float* Pull(int frames);

 private:
  int sampleRate_ = 48000;
  Source source_;
  std::vector<float> buffer_;
};

}  // namespace engine
