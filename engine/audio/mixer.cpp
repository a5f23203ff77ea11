/*
 * Keeps a fixed table of voices that the game controls by id. Play fills a slot at zero gain; from
 * then on Mix adds the voice's samples to a buffer, or Advance moves it on unheard, and both carry
 * its gain towards TargetGain one small step per frame. Stopping an audible voice only turns that
 * target to zero, and the slot is freed when the fade ends. The private helpers other than Start
 * take no lock: their callers already hold it, and one thread must not lock a std::mutex twice.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/math/math.h"

namespace engine {
namespace {

// Index + 1 stays below 64 with 32 voices, and the + 1 keeps id 0 free to mean none. Slot 0 in
// generation 1 gives 65; after one release it gives 129.
constexpr uint32_t kIndexSpan = 64;  // ids: generation * 64 + index + 1
constexpr float kRampSeconds = 0.004f;

VoiceParams Sanitised(VoiceParams p) {
  // A volume that is not finite becomes silence, such a pitch normal speed. Pitch must not go
  // below 0: the position would run backwards and MixVoice would index before the first sample.
  p.volume = std::isfinite(p.volume) ? Clamp01(p.volume) : 0;
  p.pitch = std::isfinite(p.pitch) ? Clamp(p.pitch, 0, 4) : 1;
  return p;
}

}  // namespace

float SoftLimit(float x) {
  if (!std::isfinite(x)) return 0;
  float a = std::fabs(x);
  if (a <= 0.8f) return x;
  // The curve leaves the straight part at 0.8 with the same slope, so there is no kink; an input
  // of 1.0 comes out at about 0.952.
  float y = 0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f);
  return x < 0 ? -y : y;
}

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {}

int Mixer::SampleRate() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sampleRate_;
}

void Mixer::SetSampleRate(int rate) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (rate > 0) sampleRate_ = rate;
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  uint32_t index = id % kIndexSpan;
  if (id == 0 || index == 0 || index > uint32_t(kVoices)) return nullptr;
  Voice& v = voices_[index - 1];
  // The generation rejects the id of an ended voice even when its slot plays something else by
  // now. Fading voices are still found, so callers that must leave them alone test for Stopping.
  return v.state != State::Free && v.generation == id / kIndexSpan ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

void Mixer::Release(Voice& v) {
  v.state = State::Free;
  v.clip = nullptr;
  ++v.generation;  // old ids now read as none
}

void Mixer::SetPlayListener(PlayListener listener) {
  std::lock_guard<std::mutex> lock(mutex_);
  listener_ = std::move(listener);
}

std::vector<const AudioClip*> Mixer::SoundingClips() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<const AudioClip*> out;
  for (const Voice& v : voices_)
    if (v.state == State::Playing || v.state == State::Paused) out.push_back(v.clip);
  return out;
}

VoiceId Mixer::Play(const AudioClip* clip, const VoiceParams& params, float startSeconds) {
  VoiceId id = Start(clip, params, startSeconds);
  // The listener is copied under the lock but called after it is dropped, so it can call back into
  // the mixer without a deadlock.
  PlayListener listener;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    listener = listener_;
  }
  if (id && listener) listener(*clip, Sanitised(params));
  return id;
}

VoiceId Mixer::Start(const AudioClip* clip, const VoiceParams& params, float startSeconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!clip || !clip->IsValid()) {
    if (!warnedEmpty_) Log::Warning("Mixer: nothing to play (no clip or an empty one)");
    warnedEmpty_ = true;
    return 0;
  }
  int slot = -1;
  for (int i = 0; i < kVoices && slot < 0; ++i)
    if (voices_[i].state == State::Free) slot = i;
  for (int i = 0; i < kVoices && slot < 0; ++i)  // a fading voice may go early
    if (voices_[i].state == State::Stopping) slot = i;
  if (slot < 0) {
    if (!warnedFull_) Log::Warning("Mixer: all voices are busy, a sound was dropped");
    warnedFull_ = true;
    return 0;
  }
  Voice& v = voices_[slot];
  // A slot taken from a fading voice never went through Release, so its generation is raised here;
  // otherwise the old id would control the new sound.
  if (v.state == State::Stopping) ++v.generation;
  v.clip = clip;
  v.params = Sanitised(params);
  float start = std::isfinite(startSeconds) ? std::max(startSeconds, 0.0f) : 0;
  // A valid clip has at least one frame, so a start beyond the end lands on the last frame, never
  // outside the samples.
  v.position = std::min(double(start) * clip->sampleRate, double(clip->Frames() - 1));
  v.state = State::Playing;
  v.gain = 0;
  return v.generation * kIndexSpan + uint32_t(slot) + 1;
}

void Mixer::Halt(Voice& v) {
  // A paused voice has zero gain and is freed at once; Mix and Advance skip paused voices, and the
  // same goes for one stopped before its first buffer.
  if (v.gain > 0)
    v.state = State::Stopping;  // fades out in the next buffer
  else
    Release(v);
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(id)) Halt(*v);
}

void Mixer::StopAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_)
    if (v.state != State::Free) Halt(v);
}

void Mixer::SetPaused(VoiceId id, bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  Voice* v = Find(id);
  if (!v || v->state == State::Stopping) return;
  v->state = paused ? State::Paused : State::Playing;
  if (paused) v->gain = 0;  // position holds exactly; resuming ramps up again
}

void Mixer::SetParams(VoiceId id, const VoiceParams& params) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(id)) v->params = Sanitised(params);
}

void Mixer::Seek(VoiceId id, float seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  Voice* v = Find(id);
  if (!v || v->state == State::Stopping || !std::isfinite(seconds)) return;
  double frames = v->clip->Frames();
  double pos = double(std::max(seconds, 0.0f)) * v->clip->sampleRate;
  // Seeking to 5 s in a 2 s clip lands at 1 s when looping, otherwise on the last frame, which
  // then plays out and ends the voice.
  v->position = v->params.loop ? std::fmod(pos, frames) : std::min(pos, frames - 1);
}

bool Mixer::IsPlaying(VoiceId id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* v = Find(id);
  return v && v->state == State::Playing;
}

bool Mixer::IsPaused(VoiceId id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* v = Find(id);
  return v && v->state == State::Paused;
}

float Mixer::Time(VoiceId id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* v = Find(id);
  if (!v || v->state == State::Stopping) return 0;
  // Seconds of clip material, not of elapsed time: at pitch 2 this runs twice as fast as the
  // clock.
  return float(v->position / v->clip->sampleRate);
}

int Mixer::PlayingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const Voice& v : voices_) n += v.state == State::Playing;
  return n;
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  master_ = std::isfinite(volume) ? Clamp01(volume) : master_;
}

float Mixer::MasterVolume() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return master_;
}

float Mixer::TargetGain(const Voice& v) const {
  // Zero for a stopping voice is what makes its fade run.
  if (v.state != State::Playing || (muted_ && !v.params.music)) return 0;
  return v.params.volume * master_;
}

void Mixer::MixVoice(Voice& v, float* out, int frames) {
  const AudioClip& c = *v.clip;
  const int n = c.Frames(), ch = c.channels;
  // Clip frames per output frame: a 44100 Hz clip at pitch 1 into 48000 Hz output steps by
  // 0.91875.
  const double step = double(c.sampleRate) / sampleRate_ * v.params.pitch;
  // At 48000 Hz this is 1/192, so going from silence to full volume takes 192 frames.
  const float ramp = 1.0f / (kRampSeconds * float(sampleRate_));
  const float target = TargetGain(v);
  for (int f = 0; f < frames; ++f) {
    v.gain = MoveTowards(v.gain, target, ramp);
    if (v.state == State::Stopping && v.gain <= 0) return Release(v);
    int i0 = int(v.position);
    // The last frame blends into frame 0 when looping, or into silence (-1) when not.
    int i1 = i0 + 1 < n ? i0 + 1 : (v.params.loop ? 0 : -1);
    float t = float(v.position - i0);
    for (int side = 0; side < 2; ++side) {
      int k = ch == 2 ? side : 0;
      float a = c.samples[size_t(i0) * ch + k], b = i1 >= 0 ? c.samples[size_t(i1) * ch + k] : 0;
      out[2 * f + side] += (a + (b - a) * t) * v.gain;
    }
    v.position += step;
    if (v.position >= n) {
      if (!v.params.loop) return Release(v);
      // A remainder rather than one subtraction, since a step can be longer than a very short
      // clip.
      v.position = std::fmod(v.position, double(n));
    }
  }
}

void Mixer::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  // MixVoice adds to the buffer and may return partway through it, so the buffer has to start as
  // silence.
  std::fill(out, out + size_t(frames) * 2, 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_)
    if (v.state == State::Playing || v.state == State::Stopping) MixVoice(v, out, frames);
  for (int i = 0; i < frames * 2; ++i) out[i] = SoftLimit(out[i]);
}

// The ramp runs frame by frame as in MixVoice; a steady voice jumps to where the ramp would end.
void Mixer::AdvanceVoice(Voice& v, int frames) {
  const int n = v.clip->Frames();
  const double step = double(v.clip->sampleRate) / sampleRate_ * v.params.pitch;
  const float ramp = 1.0f / (kRampSeconds * float(sampleRate_));
  const float target = TargetGain(v);
  int f = 0;
  for (; f < frames && v.gain != target; ++f) {
    v.gain = MoveTowards(v.gain, target, ramp);
    if (v.state == State::Stopping && v.gain <= 0) return Release(v);
    v.position += step;
    if (v.position >= n) {
      if (!v.params.loop) return Release(v);
      v.position = std::fmod(v.position, double(n));
    }
  }
  if (f == frames) return;
  if (v.state == State::Stopping) return Release(v);  // already silent
  // With the gain steady only the position still changes, so the rest is one jump: of 800 frames
  // at 48000 Hz, a start to full volume ramps for about 192 and jumps the other 608 or so.
  v.position += step * (frames - f);
  if (v.position >= n) {
    if (!v.params.loop) return Release(v);
    v.position = std::fmod(v.position, double(n));
  }
}

void Mixer::Advance(int frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_)
    if (v.state == State::Playing || v.state == State::Stopping) AdvanceVoice(v, frames);
}

}  // namespace engine
