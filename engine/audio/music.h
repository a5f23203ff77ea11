// Music: a loop written as notes on a beat grid, rendered into one seamless mono clip a slice at
// a time (a few notes per call), so even a long loop never holds up a frame. The notes of the
// last bars ring on into the loop's start, so the clip repeats without a seam.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Instrument { Mallet, Pluck, Bass, Kick, Snare, Hat };

struct MusicNote {
  float beat = 0;    // from the loop's start; 0..beats
  float pitch = 60;  // MIDI note number (60: middle C); drums ignore it
  Instrument instrument = Instrument::Mallet;
  float gain = 1;
};

struct MusicScore {
  std::string name;
  float tempo = 110;  // beats a minute
  int beats = 32;     // the loop's length
  int sampleRate = 22050;
  float peak = 0.5f;  // the finished clip's loudest sample
  std::vector<MusicNote> notes;
};

class MusicRender {
 public:
  explicit MusicRender(MusicScore score);
  // Renders more notes, at least one, until they have written about `samples` samples (a
  // measure of the time they take, whatever the instrument); the call after the last note
  // levels the clip. True once finished.
  bool Step(size_t samples);
  bool Done() const { return done_; }
  // The finished clip (empty before Done); leaves this render empty.
  AudioClip TakeClip();

 private:
  MusicScore score_;
  AudioClip clip_;
  size_t next_ = 0;
  bool done_ = false;
};

// A whole score at once (tests, tools).
AudioClip RenderMusic(const MusicScore& score);

}  // namespace engine
