/*
 * Open writes a 44-byte header with empty sizes, Pull appends samples after it, and Close rewrites
 * the header once the frame count is known. A failed write sets failed_, which turns later pulls
 * into no-ops and makes Close return false.
 */
#include "engine/audio/wav_recorder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Lowest byte first, as WAV expects: 22050 in four bytes is 22 56 00 00 in hex.
void Put(std::vector<unsigned char>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void PutText(std::vector<unsigned char>& out, const char* four) { out.insert(out.end(), four, four + 4); }

}  // namespace

WavRecorder::WavRecorder(int sampleRate) : rate_(std::clamp(sampleRate, 8000, 48000)) {}

WavRecorder::~WavRecorder() { Close(); }

bool WavRecorder::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  frames_ = 0;
  failed_ = !file_ || !WriteHeader();
  return !failed_;
}

bool WavRecorder::WriteHeader() {
  // Two bytes a frame, capped so that 36 + data still fits in 32 bits.
  const uint32_t data = uint32_t(std::min<int64_t>(frames_ * 2, 0xFFFFFF00));
  std::vector<unsigned char> h;
  PutText(h, "RIFF");
  Put(h, 36 + data, 4);
  PutText(h, "WAVE");
  PutText(h, "fmt ");
  Put(h, 16, 4);
  Put(h, 1, 2);  // PCM
  Put(h, 1, 2);  // mono
  Put(h, uint32_t(rate_), 4);
  Put(h, uint32_t(rate_) * 2, 4);  // bytes a second
  Put(h, 2, 2);                    // bytes a frame
  Put(h, 16, 2);
  PutText(h, "data");
  Put(h, data, 4);
  // Rewinding lets Close overwrite the first header; seeking back to the end puts the next samples
  // after it.
  return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h.data(), 1, h.size(), file_) == h.size() &&
         std::fseek(file_, 0, SEEK_END) == 0;
}

void WavRecorder::Pull(double seconds, bool keep) {
  if (!file_ || failed_ || !(seconds > 0)) return;
  // At 22050 Hz a 1/60 s pull owes 367.5 frames: 367 are mixed now and the half carries over, so
  // the next pull mixes 368.
  owed_ += std::min(seconds, 1.0) * rate_;
  int frames = int(owed_);
  owed_ -= frames;
  if (frames <= 0) return;
  mix_.assign(size_t(frames) * 2, 0.0f);
  if (source_) source_(mix_.data(), frames);
  // The source has already advanced, so skipped time is not heard later.
  if (!keep) return;
  bytes_.clear();
  for (int f = 0; f < frames; ++f) {
    float mono = std::clamp((mix_[2 * size_t(f)] + mix_[2 * size_t(f) + 1]) * 0.5f, -1.0f, 1.0f);
    // Negative samples keep their two's complement bits: -1.0 becomes -32767, stored as 01 80.
    Put(bytes_, uint32_t(uint16_t(int16_t(std::lround(mono * 32767.0f)))), 2);
  }
  failed_ = std::fwrite(bytes_.data(), 1, bytes_.size(), file_) != bytes_.size();
  frames_ += frames;
}

bool WavRecorder::Close() {
  if (!file_) return !failed_;
  bool ok = !failed_ && WriteHeader();
  // fclose comes first in the test so the file is closed even after an earlier failure.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  failed_ = !ok;
  return ok;
}

}  // namespace engine
