// WavRecorder: an audio output that writes what the mixer plays to a WAV file (16-bit PCM, mono:
// the two sides averaged) instead of a device. Nothing pulls it by itself: the caller pulls each
// frame's worth of game time, so a headless run records exactly what a player would have heard,
// however fast it runs. Samples go to the file as they come; Close writes the sizes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace engine {

class WavRecorder : public AudioOutput {
 public:
  explicit WavRecorder(int sampleRate = 22050);
  ~WavRecorder() override;
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;

  bool Open(const std::string& path);  // false when the file cannot be created
  int SampleRate() const override { return rate_; }
  void SetSource(Source source) override { source_ = std::move(source); }
  // Mixes `seconds` more (fractions of a sample carry to the next call) and appends it, or
  // drops it when not kept (a recording that starts later).
  void Pull(double seconds, bool keep = true);
  // Finishes the header; false when anything could not be written.
  bool Close();
  int64_t Frames() const { return frames_; }

 private:
  bool WriteHeader();
  std::FILE* file_ = nullptr;
  Source source_;
  int rate_;
  double owed_ = 0;
  int64_t frames_ = 0;
  bool failed_ = false;
  std::vector<float> mix_;
  std::vector<unsigned char> bytes_;
};

}  // namespace engine
