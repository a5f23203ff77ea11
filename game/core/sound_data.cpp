/*
 * Fills SoundContent from a data file, giving each number its allowed range, and checks what
 * ranges cannot: that the mode exists and that the parts of a song have matching lengths. Problems
 * are reported through the reader's Fail under the field's name. The table of modes serves both
 * this check and ScaleSemitones, so a mode added there is accepted and playable at once.
 */
#include "game/core/sound_data.h"

namespace game {
namespace {

struct Mode {
  const char* name;
  int semitones[7];
};
constexpr Mode kModes[] = {{"major", {0, 2, 4, 5, 7, 9, 11}},
                           {"minor", {0, 2, 3, 5, 7, 8, 10}},
                           {"dorian", {0, 2, 3, 5, 7, 9, 10}},
                           {"mixolydian", {0, 2, 4, 5, 7, 9, 10}}};

const Mode* FindMode(const std::string& name) {
  for (const Mode& m : kModes)
    if (name == m.name) return &m;
  return nullptr;
}

// This check catches patterns that are too long, such as 9 steps, and reports the count found.
void OneBar(engine::FieldReader& r, const char* name, std::vector<int>& out, int min, int max) {
  r.Ints(name, out, min, max, kStepsPerBar);
  if (out.size() > size_t(kStepsPerBar)) r.Fail(name, "one bar: " + std::to_string(kStepsPerBar) + " steps (has " + std::to_string(out.size()) + ")");
}

void ReadWorldMusic(engine::FieldReader& r, WorldMusic& m) {
  r.Number("tempo", m.tempo, 40, 240);
  r.Int("root", m.root, 36, 84);
  r.Text("mode", m.mode);
  if (!m.mode.empty() && !FindMode(m.mode)) {
    std::string known;
    for (const Mode& k : kModes) known += (known.empty() ? "" : ", ") + std::string(k.name);
    r.Fail("mode", "no mode '" + m.mode + "' (known: " + known + ")");
  }
  r.Ints("chords", m.chords, 1, 7);
  r.Ints("melody", m.melody, -1, 14);
  // The melody runs through the whole loop while the patterns below cover one bar: 4 chords need
  // 32 melody steps. Without chords the length is not checked here.
  if (!m.chords.empty() && m.melody.size() != m.chords.size() * kStepsPerBar)
    r.Fail("melody", "needs " + std::to_string(kStepsPerBar) + " steps a bar for the " + std::to_string(m.chords.size()) +
                         " bars of chords (" + std::to_string(m.chords.size() * kStepsPerBar) + ", has " +
                         std::to_string(m.melody.size()) + ")");
  OneBar(r, "bass", m.bass, -1, 3);
  OneBar(r, "comp", m.comp, 0, 1);
  OneBar(r, "kick", m.kick, 0, 1);
  OneBar(r, "snare", m.snare, 0, 1);
  OneBar(r, "hat", m.hat, 0, 1);
}

void ReadMix(engine::FieldReader& r, MusicMix& m) {
  r.Number("lead", m.lead, 0, 1);
  r.Number("chords", m.chords, 0, 1);
  r.Number("bass", m.bass, 0, 1);
  r.Number("kick", m.kick, 0, 1);
  r.Number("snare", m.snare, 0, 1);
  r.Number("hat", m.hat, 0, 1);
}

}  // namespace

bool IsMusicMode(const std::string& mode) { return FindMode(mode) != nullptr; }

// An unknown mode is treated as major. In major, step 9 is octave 1 and degree 2, so 12 + 4 = 16
// semitones.
int ScaleSemitones(const std::string& mode, int step) {
  const Mode* m = FindMode(mode);
  if (!m) m = &kModes[0];
  // Negative steps must round down, as plain division rounds toward zero and would index before
  // the table. Step -1 gives octave -1 and index 6, so in major -12 + 11 = -1.
  int octave = step >= 0 ? step / 7 : -((6 - step) / 7);
  return 12 * octave + m->semitones[step - 7 * octave];
}

void ReadSoundContent(engine::FieldReader& root, SoundContent& c) {
  root.Optional().Text("comment", c.comment);
  // The nested object fills fields of the same SoundContent, so c itself is passed as the target;
  // "music" below does likewise.
  root.Object("volumes", c, [](engine::FieldReader& r, SoundContent& s) {
    r.Number("click", s.click, 0, 1);
    r.Number("levelComplete", s.levelComplete, 0, 1);
    r.Number("levelFailed", s.levelFailed, 0, 1);
    r.Number("star", s.star, 0, 1);
    r.Number("coinTick", s.coinTick, 0, 1);
    r.Number("unlock", s.unlock, 0, 1);
    r.Number("worldComplete", s.worldComplete, 0, 1);
  });
  root.Number("coinTickGap", c.coinTickGap, 0, 1);
  root.Number("starPitchStep", c.starPitchStep, 0.5f, 2);
  root.Object("music", c, [](engine::FieldReader& r, SoundContent& s) {
    r.Number("volume", s.musicVolume, 0, 1);
    r.Number("duck", s.musicDuck, 0, 1);
    r.Object("mix", s.mix, ReadMix);
    r.List("worlds", s.worlds, ReadWorldMusic);
  });
}

}  // namespace game
