// The mixer: sums the playing voices into interleaved stereo float buffers. It is pulled:
// the platform's audio output calls Mix from its own thread (or once per frame headless),
// while the game starts, stops and changes voices on the main thread; one lock guards the
// voices and is held for one buffer at a time. Voices resample their clip by pitch (linear
// interpolation), loop without a seam, and ramp their gain over a few milliseconds so starts,
// stops and volume changes never click; the sum goes through a soft limiter, so the output
// always stays inside -1..1. Nothing here is random: the same calls give the same samples.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = uint32_t;  // 0: none

struct VoiceParams {
  float volume = 1;  // 0..1
  float pitch = 1;  // playback rate, 0..4
  bool loop = false;
  bool music = false;  // the music switch governs it, not the sound switch
};

class Mixer {
 public:
  static constexpr int kVoices = 32;

  explicit Mixer(int sampleRate = 48000);
  int SampleRate() const;
  void SetSampleRate(int rate);  // the output's rate; ignored unless positive

  // 0 (with a warning) for a missing or empty clip, or when every voice is busy.
  VoiceId Play(const AudioClip* clip, const VoiceParams& params, float startSeconds = 0);
  void Stop(VoiceId id);  // fades out; reads as stopped at once
  void StopAll();
  void SetPaused(VoiceId id, bool paused);
  void SetParams(VoiceId id, const VoiceParams& params);
  void Seek(VoiceId id, float seconds);

  bool IsPlaying(VoiceId id) const;  // started and neither paused, stopped nor finished
  bool IsPaused(VoiceId id) const;
  float Time(VoiceId id) const;  // seconds into the clip; 0 once stopped or finished
  int PlayingCount() const;

  void SetMasterVolume(float volume);
  float MasterVolume() const;
  // The player's sound switch: muted voices keep playing silently, and fade rather than click.
  // Music voices are left alone (the game has a switch of their own for them).
  void SetMuted(bool muted) { muted_ = muted; }
  bool Muted() const { return muted_; }

  // Told of every voice started, on the thread that starts it, outside the lock (tests and the
  // sound log see what the game asked for).
  using PlayListener = std::function<void(const AudioClip& clip, const VoiceParams& params)>;
  void SetPlayListener(PlayListener listener);
  // The clips of the voices that still sound or are paused, music included.
  std::vector<const AudioClip*> SoundingClips() const;

  // Fills frames * 2 samples (left, right).
  void Mix(float* interleaved, int frames);
  // Moves every voice on by frames as Mix would (positions, ramps, ends) without making
  // samples: for runs with no output, where they would be dropped.
  void Advance(int frames);

 private:
  enum class State { Free, Playing, Paused, Stopping };
  struct Voice {
    const AudioClip* clip = nullptr;
    double position = 0;  // in clip frames
    VoiceParams params;
    State state = State::Free;
    float gain = 0;
    uint32_t generation = 1;
  };
  VoiceId Start(const AudioClip* clip, const VoiceParams& params, float startSeconds);
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  void Release(Voice& v);
  void Halt(Voice& v);
  void MixVoice(Voice& v, float* out, int frames);
  void AdvanceVoice(Voice& v, int frames);
  float TargetGain(const Voice& v) const;

  mutable std::mutex mutex_;
  Voice voices_[kVoices];
  int sampleRate_;
  float master_ = 1;
  bool muted_ = false;
  bool warnedFull_ = false;
  bool warnedEmpty_ = false;
  PlayListener listener_;
};

// The output's soft limit: unchanged below 0.8, then easing towards 1 (reached only by float
// rounding, for sums far beyond full scale).
float SoftLimit(float x);

}  // namespace engine
