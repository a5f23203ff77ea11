// Audio clips: float samples (mono or interleaved stereo) at their own sample rate. Clips are
// assets: they must outlive every voice playing them (the built-in ones live for the run).
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;  // 1 or 2
  std::vector<float> samples;  // interleaved when stereo, -1..1

  int Frames() const { return channels > 0 ? int(samples.size()) / channels : 0; }
  float Length() const { return sampleRate > 0 ? float(Frames()) / float(sampleRate) : 0; }
  bool IsValid() const { return sampleRate > 0 && (channels == 1 || channels == 2) && Frames() > 0; }
};

// The game's sounds, synthesised in code on first use. The loops are seamless and long
// enough for the playback windows the levels use (the hiss is 3.5 s, the hum 15 s).
enum class BuiltinSound {
  SprayHiss,
  BlowerHum,
  Coin,
  Click,
  WinJingle,
  StarPing,
  FailSound,
  Unlock,
  WorldFanfare,
  Count
};

const AudioClip* GetBuiltinClip(BuiltinSound which);

}  // namespace engine
