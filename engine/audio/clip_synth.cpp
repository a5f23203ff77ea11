// The built-in sounds: filtered noise and a few oscillators, rendered once, deterministically.
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

constexpr double kTau = 6.283185307179586;

// Deterministic white noise in -1..1.
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return float(state_ >> 8) / float(1u << 23) - 1.0f;
  }

 private:
  uint32_t state_ = 0x2545F491u;
};

// A band-pass (constant peak gain) or low-pass biquad.
class Biquad {
 public:
  static Biquad BandPass(double rate, double centre, double q) {
    double w = kTau * centre / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    return Biquad(alpha / a0, 0, -alpha / a0, -2 * std::cos(w) / a0, (1 - alpha) / a0);
  }
  static Biquad LowPass(double rate, double cutoff, double q) {
    double w = kTau * cutoff / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    return Biquad((1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0);
  }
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

AudioClip MakeClip(const char* name, int rate, int frames) {
  AudioClip c;
  c.name = name;
  c.sampleRate = rate;
  c.samples.assign(size_t(std::max(frames, 1)), 0.0f);
  return c;
}

void Normalise(AudioClip& c, float peak) {
  float m = 0;
  for (float s : c.samples) m = std::max(m, std::fabs(s));
  if (m > 0)
    for (float& s : c.samples) s *= peak / m;
}

// One-shots end on silence, whatever their decay, so they never click when they stop.
void FadeOut(AudioClip& c, float seconds) {
  size_t n = std::min(c.samples.size(), size_t(seconds * c.sampleRate));
  for (size_t i = 0; i < n; ++i) c.samples[c.samples.size() - 1 - i] *= float(i) / float(n);
}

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

// Adds a bright tone with a quick attack and an exponential decay, from `start` until `until`
// seconds, times `gain`. The partials come from one turning phasor and the decay from one factor
// a sample, so a clip costs a few multiplications a sample instead of four transcendentals.
struct Blip {
  double start, freq, decay, bright, gain = 1, until = 1e9;
};

void AddBlip(AudioClip& c, const Blip& b) {
  const double rate = c.sampleRate;
  size_t first = size_t(std::ceil(b.start * rate)), last = std::min(c.samples.size(), size_t(b.until * rate));
  if (first >= last) return;
  double t = first / rate - b.start;
  double w = kTau * b.freq, turnC = std::cos(w / rate), turnS = std::sin(w / rate);
  double sinW = std::sin(w * t), cosW = std::cos(w * t);
  double env = std::exp(-t * b.decay), fall = std::exp(-b.decay / rate);
  for (size_t i = first; i < last; ++i, t += 1 / rate) {
    double attack = std::min(1.0, t / 0.003);
    double sin2 = 2 * sinW * cosW, sin3 = sinW * (3 - 4 * sinW * sinW);
    c.samples[i] += float(b.gain * attack * env * (sinW + b.bright * sin3 / 3 + 0.5 * b.bright * sin2 / 2));
    double nextS = sinW * turnC + cosW * turnS;
    cosW = cosW * turnC - sinW * turnS;
    sinW = nextS;
    env *= fall;
  }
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

}  // namespace

const AudioClip* GetBuiltinClip(BuiltinSound which) {
  // Kept until exit: playing voices may point at them until the very end.
  static AudioClip* clips[size_t(BuiltinSound::Count)] = {};
  size_t i = size_t(which);
  if (i >= size_t(BuiltinSound::Count)) return nullptr;
  if (!clips[i]) {
    switch (which) {
      case BuiltinSound::SprayHiss:
        clips[i] = new AudioClip(SprayHiss());
        break;
      case BuiltinSound::BlowerHum:
        clips[i] = new AudioClip(BlowerHum());
        break;
      case BuiltinSound::Coin:
        clips[i] = new AudioClip(Coin());
        break;
      case BuiltinSound::Click:
        clips[i] = new AudioClip(Click());
        break;
      case BuiltinSound::WinJingle:
        clips[i] = new AudioClip(WinJingle());
        break;
      case BuiltinSound::Count:
        break;
    }
  }
  return clips[i];
}

}  // namespace engine
