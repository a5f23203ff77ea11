// The building blocks of the synthesised sounds: deterministic noise, biquad filters and
// decaying tones ("blips"), written into mono float clips. Nothing here is random or reads a
// clock, so a clip is the same on every run and every platform.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

inline constexpr double kTau = 6.283185307179586;

// Deterministic white noise in -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x2545F491u) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return float(state_ >> 8) / float(1u << 23) - 1.0f;
  }

 private:
  uint32_t state_;
};

// A band-pass (constant peak gain) or low-pass biquad.
class Biquad {
 public:
  static Biquad BandPass(double rate, double centre, double q);
  static Biquad LowPass(double rate, double cutoff, double q);
  float Run(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return float(y);
  }

 private:
  Biquad(double b0, double b1, double b2, double a1, double a2) : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A bright tone with a quick attack and an exponential decay, from `start` until `until`
// seconds (or until it has faded below -60 dB), times `gain`. `glide` bends the pitch from
// freq * (1 + glide) down to freq at the rate of the decay (a drum's thump). With `wrap`, what
// rings past the clip's end is added to its start, so a loop's last notes ring into its first.
struct Blip {
  double start, freq, decay, bright, gain = 1, until = 1e9, glide = 0;
  bool wrap = false;
};
size_t AddBlip(AudioClip& c, const Blip& b);  // the samples written

// A burst of filtered noise with an exponential decay (hats, claps, the spray's puff).
struct NoiseBurst {
  double start, centre, q, decay, gain = 1;
  uint32_t seed = 0x9E3779B9u;
  bool wrap = false;
};
size_t AddNoiseBurst(AudioClip& c, const NoiseBurst& b);

AudioClip MakeClip(const char* name, int rate, int frames);  // mono silence
void Normalise(AudioClip& c, float peak);
// One-shots end on silence, whatever their decay, so they never click when they stop.
void FadeOut(AudioClip& c, float seconds);

inline double MidiToHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

}  // namespace engine::synth
