// The game's sound (assets/levels/sound.json): how loud each event's sound plays, how fast the
// coin ticks may come, and the music: one loop per world, written as chords, a melody and
// one-bar patterns for the bass and the drums, on a grid of eighth notes.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/data_file.h"

namespace game {

inline constexpr int kStepsPerBar = 8;  // eighth notes in a bar of four beats

struct WorldMusic {
  float tempo = 110;     // beats a minute
  int root = 60;         // MIDI note of the key (60: middle C)
  std::string mode = "major";
  std::vector<int> chords;   // one per bar: the scale degree (1..7) the bar's chord stands on
  std::vector<int> melody;   // one per step: scale steps above the root (0..14), -1 a rest
  std::vector<int> bass;     // one bar: the chord's note to play (0 root, 1 third, 2 fifth, 3 octave), -1 a rest
  std::vector<int> comp;     // one bar: 1 where the chord is plucked
  std::vector<int> kick, snare, hat;  // one bar each: 1 where the drum plays
};

struct MusicMix {
  float lead = 1, chords = 0.45f, bass = 0.8f, kick = 0.7f, snare = 0.5f, hat = 0.35f;
};

struct SoundContent {
  std::string comment;  // what the numbers mean to the designer
  // Volumes (0..1) of the event sounds.
  float click = 0.3f, levelComplete = 0.8f, levelFailed = 0.7f, star = 0.6f, coinTick = 0.3f, unlock = 0.8f,
        worldComplete = 0.9f;
  float coinTickGap = 0.07f;    // seconds: the cash roll ticks no faster than this
  float starPitchStep = 1.12f;  // each star's ping this much higher than the last
  float musicVolume = 0.3f;     // under the effects
  float musicDuck = 0.4f;       // the music's share of its volume while a jingle plays
  MusicMix mix;
  std::vector<WorldMusic> worlds;  // world w plays entry w (in turn, when there are fewer)
};

void ReadSoundContent(engine::FieldReader& root, SoundContent& content);

// The semitones above the root of a scale step (7 steps an octave) in a mode; false for a mode
// the game does not know.
bool IsMusicMode(const std::string& mode);
int ScaleSemitones(const std::string& mode, int step);

}  // namespace game
