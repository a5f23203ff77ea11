/*
 * Turns a score into a clip in slices. The constructor repairs the score's settings and sizes the
 * clip, repeated Step calls write the notes in list order and then level the result, and TakeClip
 * hands it over once Step has returned true.
 */
#include "engine/audio/music.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/synth.h"

namespace engine {
namespace {

using namespace synth;

// Returns the samples written, the measure of a note's cost.
size_t AddNote(AudioClip& c, const MusicNote& n, double at, uint32_t seed) {
  const double f = MidiToHz(n.pitch), g = n.gain;
  switch (n.instrument) {
    case Instrument::Mallet:
      return AddBlip(c, {at, f, 6, 0.35, g, 1e9, 0, true}) +
             AddBlip(c, {at, 2 * f, 10, 0, 0.15 * g, 1e9, 0, true});  // the bar's bright strike
    case Instrument::Pluck:
      return AddBlip(c, {at, f, 3.5, 0.15, g, 1e9, 0, true});
    case Instrument::Bass:
      return AddBlip(c, {at, f, 4, 0.8, g, 1e9, 0, true});
    case Instrument::Kick:
      return AddBlip(c, {at, 52, 14, 0, g, 1e9, 2, true});
    case Instrument::Snare:
      return AddNoiseBurst(c, {at, 1800, 0.8, 22, g, seed, true}) + AddBlip(c, {at, 185, 20, 0, 0.4 * g, 1e9, 0, true});
    case Instrument::Hat:
      return AddNoiseBurst(c, {at, 7500, 1.5, 70, 0.5 * g, seed, true});
  }
  return 0;
}

}  // namespace

MusicRender::MusicRender(MusicScore score) : score_(std::move(score)) {
  score_.tempo = std::isfinite(score_.tempo) && score_.tempo > 0 ? score_.tempo : 110;
  score_.beats = std::max(score_.beats, 1);
  score_.sampleRate = std::max(score_.sampleRate, 8000);
  double seconds = score_.beats * 60.0 / score_.tempo;
  // 32 beats at tempo 110 last about 17.45 s, which at 22050 Hz is 384872 frames, rounded down.
  clip_ = MakeClip(score_.name.c_str(), score_.sampleRate, int(seconds * score_.sampleRate));
}

bool MusicRender::Step(size_t samples) {
  if (done_) return true;
  const double secondsPerBeat = 60.0 / score_.tempo;
  size_t spent = 0;
  for (; next_ < score_.notes.size() && spent < samples; ++next_) {
    const MusicNote& n = score_.notes[next_];
    // A note at beat 33 of a 32-beat loop wraps to beat 1; a negative beat counts as 0.
    double beat = std::fmod(std::max(double(n.beat), 0.0), double(score_.beats));
    // The seed depends on the note's index alone, so the slice size does not change the sound.
    // Each note costs at least 1, so the budget always runs down.
    spent += std::max<size_t>(1, AddNote(clip_, n, beat * secondsPerBeat, 0x9E3779B9u + uint32_t(next_) * 2654435761u));
  }
  // If the notes run out with budget left, levelling follows in this same call.
  if (spent > 0 && spent >= samples) return false;  // levelling the clip is a slice of its own
  Normalise(clip_, score_.peak);
  done_ = true;
  return true;
}

AudioClip MusicRender::TakeClip() {
  if (!done_) return {};
  AudioClip out = std::move(clip_);
  // Resetting the clip makes a second call return an empty one.
  clip_ = {};
  return out;
}

AudioClip RenderMusic(const MusicScore& score) {
  MusicRender render(score);
  // No score reaches this budget, so a single call writes the notes and levels the clip.
  render.Step(SIZE_MAX);
  return render.TakeClip();
}

}  // namespace engine
