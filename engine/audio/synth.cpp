#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {
namespace {

constexpr double kRingSeconds = 6.9;  // ln(1000): a decay of 1 per second is down 60 dB after this

// Where sample i of a note lands: past the end it wraps to the start, or falls off.
struct Span {
  size_t first, last, size;
  bool wrap;
  float* At(float* samples, size_t i) const { return i < size ? samples + i : wrap ? samples + (i - size) % size : nullptr; }
};

Span SpanOf(const AudioClip& c, double start, double seconds, double until, bool wrap) {
  const double rate = c.sampleRate;
  size_t size = c.samples.size();
  double end = std::min(start + seconds, until);
  size_t first = size_t(std::ceil(std::max(start, 0.0) * rate));
  size_t last = size_t(std::max(end, 0.0) * rate);
  if (!wrap) last = std::min(last, size);
  if (wrap) last = std::min(last, first + size);  // never over itself
  return {first, std::max(first, last), size, wrap};
}

}  // namespace

Biquad Biquad::BandPass(double rate, double centre, double q) {
  double w = kTau * centre / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  return Biquad(alpha / a0, 0, -alpha / a0, -2 * std::cos(w) / a0, (1 - alpha) / a0);
}

Biquad Biquad::LowPass(double rate, double cutoff, double q) {
  double w = kTau * cutoff / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  return Biquad((1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0);
}

// The partials come from one turning phasor and the decay from one factor a sample, so a note
// costs a few multiplications a sample instead of four transcendentals; only a gliding note
// (rare: drums) pays for its sine and cosine.
size_t AddBlip(AudioClip& c, const Blip& b) {
  if (c.samples.empty() || b.decay <= 0) return 0;
  const double rate = c.sampleRate;
  Span span = SpanOf(c, b.start, kRingSeconds / b.decay, b.until, b.wrap);
  if (span.first >= span.last) return 0;
  double t = span.first / rate - b.start;
  double w = kTau * b.freq, turnC = std::cos(w / rate), turnS = std::sin(w / rate);
  double phase = w * t, sinW = std::sin(phase), cosW = std::cos(phase);
  double env = std::exp(-t * b.decay), fall = std::exp(-b.decay / rate);
  for (size_t i = span.first; i < span.last; ++i, t += 1 / rate) {
    double attack = std::min(1.0, t / 0.003);
    double sin2 = 2 * sinW * cosW, sin3 = sinW * (3 - 4 * sinW * sinW);
    if (float* out = span.At(c.samples.data(), i))
      *out += float(b.gain * attack * env * (sinW + b.bright * sin3 / 3 + 0.5 * b.bright * sin2 / 2));
    if (b.glide != 0) {
      phase += w * (1 + b.glide * env) / rate;
      sinW = std::sin(phase), cosW = std::cos(phase);
    } else {
      double nextS = sinW * turnC + cosW * turnS;
      cosW = cosW * turnC - sinW * turnS;
      sinW = nextS;
    }
    env *= fall;
  }
  return span.last - span.first;
}

size_t AddNoiseBurst(AudioClip& c, const NoiseBurst& b) {
  if (c.samples.empty() || b.decay <= 0) return 0;
  const double rate = c.sampleRate;
  Span span = SpanOf(c, b.start, kRingSeconds / b.decay, 1e9, b.wrap);
  Noise noise(b.seed);
  Biquad filter = Biquad::BandPass(rate, std::min(b.centre, rate * 0.45), b.q);
  double t = span.first / rate - b.start, env = std::exp(-t * b.decay), fall = std::exp(-b.decay / rate);
  for (size_t i = span.first; i < span.last; ++i, t += 1 / rate) {
    double attack = std::min(1.0, t / 0.001);
    float s = filter.Run(noise.Next());
    if (float* out = span.At(c.samples.data(), i)) *out += float(b.gain * attack * env * s);
    env *= fall;
  }
  return span.last - span.first;
}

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

void FadeOut(AudioClip& c, float seconds) {
  size_t n = std::min(c.samples.size(), size_t(seconds * c.sampleRate));
  for (size_t i = 0; i < n; ++i) c.samples[c.samples.size() - 1 - i] *= float(i) / float(n);
}

}  // namespace engine::synth
