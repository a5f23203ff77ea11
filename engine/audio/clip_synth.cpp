// The built-in sounds: filtered noise and a few oscillators, rendered once, deterministically.
#include <cmath>
#include <cstdint>
#include <iterator>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace engine {
namespace {

using namespace synth;

// Renders frames + overlap samples and folds the overlap into the start, so the end runs
// into the beginning without a seam.
template <class Gen>
AudioClip SeamlessLoop(const char* name, int rate, float seconds, float overlapSeconds, Gen gen) {
  int frames = int(seconds * rate), overlap = int(overlapSeconds * rate);
  std::vector<float> raw(size_t(frames + overlap));
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = gen(double(i) / rate);
  AudioClip c = MakeClip(name, rate, frames);
  for (int i = 0; i < frames; ++i) c.samples[size_t(i)] = raw[size_t(i)];
  for (int i = 0; i < overlap; ++i) {
    double t = double(i) / overlap;
    float in = float(std::sin(t * kTau / 4)), out = float(std::cos(t * kTau / 4));  // equal power
    c.samples[size_t(i)] = raw[size_t(i)] * in + raw[size_t(frames + i)] * out;
  }
  return c;
}

AudioClip SprayHiss() {
  const int rate = 44100;
  Noise noise;
  Biquad body = Biquad::BandPass(rate, 5200, 0.7), air = Biquad::BandPass(rate, 9500, 1.2);
  Biquad flutter = Biquad::LowPass(rate, 14, 0.7);
  Noise wobble;
  AudioClip c = SeamlessLoop("spray_hiss", rate, 3.5f, 0.25f, [&](double) {
    float n = noise.Next();
    float level = 0.85f + 0.6f * flutter.Run(wobble.Next());  // the nozzle's slight sputter
    return (body.Run(n) + 0.5f * air.Run(n)) * level;
  });
  Normalise(c, 0.5f);
  return c;
}

AudioClip BlowerHum() {
  // The tone uses frequencies with whole cycles in 15 s, so it repeats by itself; only the
  // air noise needs folding over the seam.
  const int rate = 22050;
  const float seconds = 15.0f;
  const double motor = 118.0, whine = 1180.0 / 3.0, wobbleRate = 0.4;
  Noise noise;
  Biquad airFilter = Biquad::LowPass(rate, 1800, 0.6);
  AudioClip c =
      SeamlessLoop("blower_hum", rate, seconds, 0.5f, [&](double) { return 1.4f * airFilter.Run(noise.Next()); });
  for (size_t i = 0; i < c.samples.size(); ++i) {
    double t = double(i) / rate;
    double drift = 0.004 * std::sin(kTau * wobbleRate * t) / (kTau * wobbleRate);
    double phase = kTau * motor * (t + drift);
    // The harmonics by the angle-sum recurrence: one sine and cosine a sample instead of eight.
    double twoCos = 2 * std::cos(phase), below = 0, here = std::sin(phase), buzz = 0;
    for (int h = 1; h <= 8; ++h) {
      buzz += here / (h * (h % 2 ? 1.0 : 1.6));
      double above = twoCos * here - below;
      below = here, here = above;
    }
    c.samples[i] += float(0.5 * buzz + 0.18 * std::sin(kTau * whine * t));
  }
  Normalise(c, 0.5f);
  return c;
}

AudioClip Coin() {
  const int rate = 44100;
  AudioClip c = MakeClip("coin", rate, int(0.42 * rate));
  AddBlip(c, {0, 987.8, 14, 0.6, 1, 0.07});
  AddBlip(c, {0.07, 1318.5, 9, 0.6});
  Normalise(c, 0.7f);
  FadeOut(c, 0.03f);
  return c;
}

AudioClip Click() {
  const int rate = 44100;
  AudioClip c = MakeClip("click", rate, int(0.05 * rate));
  Noise noise;
  for (size_t i = 0; i < c.samples.size(); ++i) {
    double t = double(i) / rate;
    double env = std::exp(-t * 160);
    c.samples[i] = float(env * (std::sin(kTau * 1900 * t) + 0.25 * noise.Next()));
  }
  Normalise(c, 0.6f);
  FadeOut(c, 0.005f);
  return c;
}

AudioClip WinJingle() {
  // C major arpeggio, then the top two notes ring together.
  const int rate = 44100;
  const double notes[] = {523.25, 659.25, 783.99, 1046.5};
  AudioClip c = MakeClip("win_jingle", rate, int(1.35 * rate));
  for (int n = 0; n < 4; ++n) AddBlip(c, {0.11 * n, notes[n], n == 3 ? 3.2 : 7, 0.35});
  AddBlip(c, {0.44, 1318.5, 3.2, 0.25, 0.6});
  AddBlip(c, {0.44, 2093.0, 6, 0, 0.15});  // sparkle
  Normalise(c, 0.75f);
  FadeOut(c, 0.15f);
  return c;
}

// Star pings climb with the player's pitch; this is the first star's.
AudioClip StarPing() {
  const int rate = 44100;
  AudioClip c = MakeClip("star_ping", rate, int(0.55 * rate));
  AddBlip(c, {0, 1568.0, 9, 0.3});
  AddBlip(c, {0.012, 2349.3, 14, 0, 0.35});
  AddNoiseBurst(c, {0, 7000, 2, 60, 0.15});
  Normalise(c, 0.6f);
  FadeOut(c, 0.05f);
  return c;
}

// Three notes falling by a minor third and a fifth, soft and round: a shrug, not a buzzer.
AudioClip FailSound() {
  const int rate = 44100;
  AudioClip c = MakeClip("fail", rate, int(1.1 * rate));
  const double notes[] = {392.0, 311.1, 261.6};
  for (int n = 0; n < 3; ++n) {
    AddBlip(c, {0.16 * n, notes[n], n == 2 ? 3.5 : 7, 0.5});
    AddBlip(c, {0.16 * n, notes[n] * 1.006, n == 2 ? 3.5 : 7, 0.2, 0.5});  // detuned twin, a wobble
  }
  Normalise(c, 0.6f);
  FadeOut(c, 0.12f);
  return c;
}

// A quick climb with a shimmer on top: something new is yours.
AudioClip Unlock() {
  const int rate = 44100;
  AudioClip c = MakeClip("unlock", rate, int(1.0 * rate));
  const double notes[] = {659.3, 784.0, 987.8, 1318.5, 1568.0};
  for (int n = 0; n < 5; ++n) AddBlip(c, {0.055 * n, notes[n], n == 4 ? 4.0 : 10.0, 0.4, n == 4 ? 1.0 : 0.7});
  for (int n = 0; n < 4; ++n) AddNoiseBurst(c, {0.22 + 0.06 * n, 8000, 3, 25, 0.12, 0x51u + uint32_t(n)});
  Normalise(c, 0.7f);
  FadeOut(c, 0.12f);
  return c;
}

// A whole place is painted: a rising call, a thump, and a chord that rings out.
AudioClip WorldFanfare() {
  const int rate = 44100;
  AudioClip c = MakeClip("world_fanfare", rate, int(2.4 * rate));
  const double call[] = {392.0, 523.3, 659.3, 392.0, 523.3, 659.3};
  const double when[] = {0, 0.1, 0.2, 0.42, 0.52, 0.62};
  for (int n = 0; n < 6; ++n) AddBlip(c, {when[n], call[n], 8, 0.45, 0.8});
  const double chord[] = {523.3, 659.3, 784.0, 1046.5};
  for (double f : chord) AddBlip(c, {0.84, f, 1.6, 0.3, 0.55});
  AddBlip(c, {0.84, 55, 9, 0.2, 1.2, 1e9, 2.5});  // the thump
  for (int n = 0; n < 6; ++n) AddNoiseBurst(c, {0.84 + 0.09 * n, 7500, 2.5, 18, 0.1, 0x77u + uint32_t(n)});
  Normalise(c, 0.8f);
  FadeOut(c, 0.3f);
  return c;
}

using Maker = AudioClip (*)();
constexpr Maker kMakers[] = {SprayHiss, BlowerHum, Coin, Click, WinJingle, StarPing, FailSound, Unlock, WorldFanfare};
static_assert(std::size(kMakers) == size_t(BuiltinSound::Count), "one maker per built-in sound");

}  // namespace

const AudioClip* GetBuiltinClip(BuiltinSound which) {
  // Kept until exit: playing voices may point at them until the very end.
  static AudioClip* clips[size_t(BuiltinSound::Count)] = {};
  size_t i = size_t(which);
  if (i >= size_t(BuiltinSound::Count)) return nullptr;
  if (!clips[i]) clips[i] = new AudioClip(kMakers[i]());
  return clips[i];
}

}  // namespace engine
