/*
 * Turns one world's chords and step patterns into timed notes for the whole loop. WorldScore picks
 * the world and checks the list lengths, LayOutBar then walks each bar's steps, and Bar turns bar,
 * step and scale step into beat and pitch and appends to the score it refers to. The length check
 * must come first, since the layout indexes the lists unchecked.
 */
#include "game/core/music_score.h"

#include <string>

namespace game {
namespace {

constexpr float kBeatsPerStep = 0.5f;  // eighth notes
constexpr int kChordTones[] = {0, 2, 4, 7};  // root, third, fifth, octave, in scale steps

struct Bar {
  const WorldMusic& m;
  const MusicMix& mix;
  int index;
  engine::MusicScore& out;

  float Beat(int step) const { return (index * kStepsPerBar + step) * kBeatsPerStep; }
  // Chords are numbered from 1, scale steps from 0: chord 5 gives 4, and its triad is steps 4, 6
  // and 8.
  int Degree() const { return m.chords[size_t(index)] - 1; }
  void Add(int step, float pitch, engine::Instrument what, float gain) const { out.notes.push_back({Beat(step), pitch, what, gain}); }
  float Pitch(int octave, int scaleStep) const { return float(m.root + 12 * octave + ScaleSemitones(m.mode, scaleStep)); }
};

void Drums(const Bar& bar, int step) {
  const WorldMusic& m = bar.m;
  if (m.kick[size_t(step)]) bar.Add(step, 0, engine::Instrument::Kick, bar.mix.kick);
  if (m.snare[size_t(step)]) bar.Add(step, 0, engine::Instrument::Snare, bar.mix.snare);
  if (m.hat[size_t(step)]) bar.Add(step, 0, engine::Instrument::Hat, bar.mix.hat * (step % 2 ? 0.7f : 1.0f));
}

void LayOutBar(const Bar& bar) {
  const WorldMusic& m = bar.m;
  for (int step = 0; step < kStepsPerBar; ++step) {
    // A negative entry is a rest; the others must be 0 to 3, as they index kChordTones.
    if (int tone = m.bass[size_t(step)]; tone >= 0)
      bar.Add(step, bar.Pitch(-1, bar.Degree() + kChordTones[tone]), engine::Instrument::Bass, bar.mix.bass);
    // The gain is split in three so that the triad's notes add up to mix.chords.
    if (m.comp[size_t(step)])
      for (int k = 0; k < 3; ++k)
        bar.Add(step, bar.Pitch(0, bar.Degree() + kChordTones[k]), engine::Instrument::Pluck, bar.mix.chords / 3);
    // Indexed through the whole loop, not one bar, and the note is a step of the scale itself,
    // whatever the bar's chord.
    if (int note = m.melody[size_t(bar.index * kStepsPerBar + step)]; note >= 0)
      bar.Add(step, bar.Pitch(1, note), engine::Instrument::Mallet, bar.mix.lead);
    Drums(bar, step);
  }
}

}  // namespace

engine::MusicScore WorldScore(const SoundContent& sound, int world) {
  engine::MusicScore score;
  if (sound.worlds.empty()) return score;
  int count = int(sound.worlds.size());
  // The second remainder lifts a negative world into range: with 3 worlds, -1 gives (-1 + 3) % 3 =
  // 2, and 4 gives 1.
  const WorldMusic& m = sound.worlds[size_t(((world % count) + count) % count)];
  score.name = "music_world" + std::to_string(world + 1);
  score.tempo = m.tempo;
  score.beats = int(m.chords.size()) * 4;  // bars of four beats
  bool whole = m.melody.size() == m.chords.size() * kStepsPerBar && m.bass.size() == size_t(kStepsPerBar) &&
               m.comp.size() == size_t(kStepsPerBar) && m.kick.size() == size_t(kStepsPerBar) &&
               m.snare.size() == size_t(kStepsPerBar) && m.hat.size() == size_t(kStepsPerBar);
  if (!whole) return score;  // the reader has reported it; play the bars' silence, never past a list
  for (int b = 0; b < int(m.chords.size()); ++b) LayOutBar({m, sound.mix, b, score});
  return score;
}

}  // namespace game
