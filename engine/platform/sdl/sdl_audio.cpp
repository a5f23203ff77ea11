/*
 * Opens the default output device and feeds it from a source that can be swapped while it plays.
 * Open starts playback at once, so the callback delivers silence until SetSource is called. The
 * audio thread and the caller share source_, guarded by the device lock that SDL also holds around
 * the callback.
 */
#include "engine/platform/sdl/sdl_audio.h"

#include <cstring>

#include "engine/core/log.h"

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio device, playing silent (") + SDL_GetError() + ")");
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms: low enough for taps, safe on slow phones
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = out.get();
  out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (out->device_ == 0) {
    Log::Warning(std::string("Audio: cannot open the audio device, playing silent (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Only the frequency may differ from what was asked; SDL converts format and channels itself, so
  // the callback can count on stereo floats.
  out->sampleRate_ = have.freq;
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing waits for a running callback to finish, so source_ is no longer in use when it is
  // destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::SetSource(Source source) {
  SDL_LockAudioDevice(device_);  // the callback never sees a half-assigned function
  source_ = std::move(source);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::SetPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  auto* samples = reinterpret_cast<float*>(stream);
  int count = bytes / int(sizeof(float));
  // Zeroed first, so a null source, or one that fills only part of the buffer, leaves silence
  // there.
  std::memset(stream, 0, size_t(bytes));
  if (!out->source_) return;
  out->source_(samples, count / 2);
  for (int i = 0; i < count; ++i) samples[i] = Clamp(std::isfinite(samples[i]) ? samples[i] : 0.0f, -1, 1);
}

}  // namespace engine
