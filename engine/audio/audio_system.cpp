/*
 * Tracks the current system and moves its mixer by one of two clocks: the output's callback if one
 * is attached, the game frame otherwise. Each system remembers its predecessor, so destroying the
 * newest brings that one back.
 */
#include "engine/audio/audio_system.h"

#include "engine/platform/platform.h"

namespace engine {
namespace {
AudioSystem* current = nullptr;
}

AudioSystem::AudioSystem() : previous_(current) { current = this; }

AudioSystem::~AudioSystem() {
  // Has to happen while mixer_ still exists, because the output's callback holds a pointer to it.
  AttachOutput(nullptr);
  if (current == this) current = previous_;
}

AudioSystem* AudioSystem::Current() { return current; }

void AudioSystem::AttachOutput(AudioOutput* output) {
  if (output_) output_->SetSource(nullptr);
  output_ = output;
  if (!output_) return;
  mixer_.SetSampleRate(output_->SampleRate());
  Mixer* mixer = &mixer_;
  output_->SetSource([mixer](float* interleaved, int frames) { mixer->Mix(interleaved, frames); });
}

void AudioSystem::OnFrameEnd() {
  if (output_) return;
  Engine* engine = Engine::Current();
  if (!engine) return;
  // A long stall advances at most a quarter second, like a device that dropped a buffer.
  owed_ += std::min(double(engine->DeltaTime()), 0.25) * mixer_.SampleRate();
  // At 48000 Hz and 144 frames per second 333.33 are due: 333 are advanced and 0.33 is carried
  // over.
  int frames = int(owed_);
  owed_ -= frames;
  if (frames <= 0) return;
  mixer_.Advance(frames);
}

}  // namespace engine
