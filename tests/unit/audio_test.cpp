// Audio: the mixer's voices (loop, pitch, pause, stop, limits), audio sources in scenes and
// the built-in clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/platform.h"
#include "tests/unit/test_support.h"

namespace {

using namespace engine;

// A one-second ramp at 1000 Hz: the sample value tells where playback is.
AudioClip Ramp(float seconds = 1, int rate = 1000) {
  // Sample i holds i / n, so the last one stays just under 1: 0.999 for a thousand samples.
  AudioClip c;
  c.sampleRate = rate;
  int n = int(seconds * rate);
  for (int i = 0; i < n; ++i) c.samples.push_back(float(i) / float(n));
  return c;
}

// A level tone has no shape of its own, so a change in the output must come from a fade, a pause
// or a mute.
AudioClip Constant(float value, float seconds, int rate = 1000) {
  AudioClip c;
  c.sampleRate = rate;
  c.samples.assign(size_t(seconds * rate), value);
  return c;
}

std::vector<float> Pull(Mixer& m, int frames) {
  // The output holds two floats per frame, left then right, so the left sample of frame i is out[2
  // * i].
  std::vector<float> out(size_t(frames) * 2);
  m.Mix(out.data(), frames);
  return out;
}

TEST(AudioMixer, PositionAdvancesByPitchAndWrapsWhenLooping) {
  AudioClip clip = Ramp(1);
  AudioClip fast = Ramp(1, 2000);  // the clip's own rate counts too
  // Expected time is frames / 1000 * pitch, wrapped by the one-second length when looping: 700
  // frames at pitch 2 are 1.4 s, read as 0.4. Without looping, frame 1000 is already the end, and
  // an ended voice reports time 0.
  const struct {
    const AudioClip* clip;
    float pitch;
    bool loop;
    int frames;  // mixed at 1000 Hz
    float time;
    bool playing;
  } cases[] = {
      {&clip, 1, true, 500, 0.5f, true},    {&clip, 1, true, 1500, 0.5f, true}, {&clip, 2, true, 300, 0.6f, true},
      {&clip, 0.5f, true, 600, 0.3f, true}, {&clip, 2, true, 700, 0.4f, true},  {&fast, 1, true, 300, 0.3f, true},
      {&clip, 1, false, 999, 0.999f, true}, {&clip, 1, false, 1000, 0, false},  {&clip, 1, false, 1500, 0, false},
      {&clip, 0, true, 500, 0, true},
  };
  for (auto& c : cases)
    for (bool mixed : {true, false}) {  // unmixed runs (no output) move the voices on the same way
      Mixer m(1000);
      VoiceId v = m.Play(c.clip, {1, c.pitch, c.loop});
      // Working in blocks of at most 128 makes the voice carry its position from call to call and
      // pass the clip's end in the middle of a block.
      for (int done = 0; done < c.frames; done += 128) {
        int n = std::min(128, c.frames - done);
        // The cast to void gives both branches of the conditional the same type and drops the
        // samples.
        mixed ? (void)Pull(m, n) : m.Advance(n);
      }
      EXPECT_NEAR(m.Time(v), c.time, 1e-4f) << "pitch " << c.pitch << " frames " << c.frames << " mixed " << mixed;
      EXPECT_EQ(m.IsPlaying(v), c.playing) << "pitch " << c.pitch << " frames " << c.frames << " mixed " << mixed;
      // In the cases that have already run out, this stops a voice that is no longer playing,
      // which must leave the count at 0 as well.
      m.Stop(v);
      mixed ? (void)Pull(m, 5) : m.Advance(5);
      EXPECT_EQ(m.PlayingCount(), 0) << "a stopped voice is free after its fade";
    }
}

TEST(AudioMixer, LoopRunsFromTheEndIntoTheStart) {
  AudioClip clip = Ramp(1);
  Mixer m(1000);
  // Starting at 0.99 s is sample 990, so frame 9 plays the last sample, 999, and frame 10 is the
  // first one of the next round. Volume 0.5 halves each expected value.
  m.Play(&clip, {0.5f, 1, true}, 0.99f);
  std::vector<float> out = Pull(m, 20);
  // The last sample, then the ramp starts again from its first.
  EXPECT_NEAR(out[2 * 9], 0.5f * 0.999f, 1e-4f);
  EXPECT_NEAR(out[2 * 10], 0, 1e-4f);
  EXPECT_NEAR(out[2 * 15], 0.5f * 0.005f, 1e-4f);
}

TEST(AudioMixer, PauseHoldsThePositionAndStopSilencesWithinAFewMilliseconds) {
  AudioClip tone = Constant(0.5f, 2);
  Mixer m(1000);
  VoiceId v = m.Play(&tone, {1, 1, true});
  Pull(m, 250);
  m.SetPaused(v, true);
  EXPECT_FALSE(m.IsPlaying(v));
  std::vector<float> paused = Pull(m, 500);
  // The 500 paused frames do not count: the voice is still where the first 250 left it, and the
  // next 250 bring it to 0.5.
  EXPECT_NEAR(m.Time(v), 0.25f, 1e-4f);
  // A pause is silent from the very next frame, while Stop below still lets out a short fade.
  EXPECT_EQ(paused[0], 0);
  m.SetPaused(v, false);
  Pull(m, 250);
  EXPECT_NEAR(m.Time(v), 0.5f, 1e-4f);

  m.Stop(v);
  EXPECT_FALSE(m.IsPlaying(v));
  // A stopped voice reports 0 at once, even though its fade has not been mixed yet.
  EXPECT_EQ(m.Time(v), 0);
  std::vector<float> tail = Pull(m, 10);
  EXPECT_GT(tail[0], 0);  // fades instead of clicking
  EXPECT_EQ(tail[2 * 9], 0);  // and is silent after the ramp
  EXPECT_EQ(m.PlayingCount(), 0);
}

// The player's sound switch: silent within a few milliseconds, the voice still playing on.
TEST(AudioMixer, MutedPlaysOnSilentlyAndComesBack) {
  AudioClip tone = Constant(0.5f, 2);
  Mixer m(1000);
  VoiceId v = m.Play(&tone, {1, 1, true});
  Pull(m, 100);
  m.SetMuted(true);
  std::vector<float> fading = Pull(m, 10);
  EXPECT_GT(fading[0], 0);
  EXPECT_EQ(fading[2 * 9], 0);
  // After the fade the output stays at zero, yet these 200 frames still move the voice: 100 + 10 +
  // 200 make the 0.31 s checked below.
  EXPECT_EQ(Pull(m, 200)[0], 0);
  EXPECT_TRUE(m.IsPlaying(v));
  EXPECT_NEAR(m.Time(v), 0.31f, 1e-4f);
  m.SetMuted(false);
  // Gives the fade back in time to finish, so that the next frame is at full level.
  Pull(m, 20);
  EXPECT_NEAR(Pull(m, 1)[0], 0.5f, 1e-3f);
}

TEST(AudioMixer, OutputStaysWithinRangeAndIsRepeatable) {
  AudioClip loud = Constant(1, 1);
  AudioClip stereo;
  stereo.channels = 2;
  stereo.sampleRate = 1000;
  // Adds one left and right pair per frame, as channels = 2 asks for. The opposite signs make the
  // two sides of the mix differ.
  for (int i = 0; i < 1000; ++i) stereo.samples.insert(stereo.samples.end(), {1.0f, -0.5f});
  auto run = [&] {
    Mixer m(1000);
    // Fills the mixer with voices at full volume, alternating mono and stereo, each pitched 0.01
    // above the one before. Added up they go past 1, so the range check below depends on the
    // limiter.
    for (int i = 0; i < Mixer::kVoices; ++i) m.Play(i % 2 ? &loud : &stereo, {1, 1.0f + 0.01f * i, true});
    return Pull(m, 400);
  };
  std::vector<float> out = run();
  for (float s : out) {
    ASSERT_TRUE(std::isfinite(s));
    ASSERT_LE(std::fabs(s), 1.0f);
  }
  // Each run builds its own Mixer, so exact equality shows that the result depends on nothing but
  // the calls made.
  EXPECT_EQ(run(), out);
  // Ordinary levels pass through unchanged in both directions, and a NaN becomes silence instead
  // of reaching the output.
  const struct { float in, out; } limits[] = {{0, 0}, {0.5f, 0.5f}, {-0.8f, -0.8f}, {NAN, 0}};
  for (auto& c : limits) EXPECT_FLOAT_EQ(SoftLimit(c.in), c.out) << c.in;
  EXPECT_LE(SoftLimit(100), 1);
  EXPECT_LT(SoftLimit(1.0f), 1);
  // Above 1 the curve still rises, so louder input stays louder rather than being cut flat.
  EXPECT_GT(SoftLimit(1.2f), SoftLimit(1.0f));
}

TEST(AudioMixer, BadClipsAndFullVoicesAreRefusedWithAWarning) {
  LogCapture log;
  Mixer m(1000);
  AudioClip empty;
  // Play returns 0 when it refuses, so 0 is never the id of a real voice.
  EXPECT_EQ(m.Play(nullptr, {}), 0u);
  EXPECT_EQ(m.Play(&empty, {}), 0u);
  AudioClip clip = Ramp(1);
  for (int i = 0; i < Mixer::kVoices; ++i) EXPECT_NE(m.Play(&clip, {}), 0u);
  // The loop above has taken each voice, so both of these are refused, yet the warning is counted
  // once below.
  EXPECT_EQ(m.Play(&clip, {}), 0u);
  EXPECT_EQ(m.Play(&clip, {}), 0u);
  EXPECT_EQ(log.Count("Mixer: nothing to play (no clip or an empty one)"), 1);
  EXPECT_EQ(log.Count("Mixer: all voices are busy, a sound was dropped"), 1);
  // Asking about id 0 or an id that was never given out is allowed and reads as not playing, at
  // time 0.
  EXPECT_FALSE(m.IsPlaying(0));
  EXPECT_EQ(m.Time(12345), 0);
}

// ---- Audio sources in a scene ----

struct AudioFixture : testing_support::EngineFixture {
  AudioSystem audio;
  AudioClip clip = Ramp(3, 1000);
  AudioFixture() {
    // At this rate one mixed frame is a millisecond and the clip's samples are played one for one.
    audio.GetMixer().SetSampleRate(1000);
    engine.AddSystem(&audio);
  }
  // The engine belongs to the base class and outlives the audio member, so the system has to be
  // taken out before audio is destroyed.
  ~AudioFixture() { engine.RemoveSystem(&audio); }
  // The fields are filled in inside the Load callback, so clip and playOnAwake are set before the
  // scene finishes loading and the source can start by itself.
  AudioSource* AddSource(bool playOnAwake, bool active = true) {
    AudioSource* source = nullptr;
    Load("Sound", [&](Scene& s) {
      Object* o = s.CreateObject("Sound");
      source = o->AddComponent<AudioSource>();
      source->clip = &clip;
      source->playOnAwake = playOnAwake;
      o->SetActive(active);
    });
    return source;
  }
};

TEST(AudioSource, PlaysWhenShownStopsWhenHiddenAndRestartsOnShow) {
  AudioFixture f;
  AudioSource* s = f.AddSource(true, false);
  EXPECT_FALSE(s->IsPlaying());
  s->object()->SetActive(true);
  // Showing the object starts the sound during the call, with no step in between.
  EXPECT_TRUE(s->IsPlaying());
  f.Step(30);  // half a second of game time
  EXPECT_NEAR(s->Time(), 0.5f, 0.02f);
  s->object()->SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
  s->object()->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
  // The position starts over instead of going on from the half second reached before hiding.
  EXPECT_EQ(s->Time(), 0);
}

TEST(AudioSource, PositionSetBeforePlayIsWhereItStartsAndChangesReachTheMixer) {
  AudioFixture f;
  AudioSource* s = f.AddSource(false);
  s->SetTime(0.75f);
  EXPECT_FLOAT_EQ(s->Time(), 0.75f);
  s->pitch = 1.1f;
  s->Play();
  EXPECT_NEAR(s->Time(), 0.75f, 1e-4f);
  f.Step(60);
  // A second at pitch 1.1 adds 1.1 s. The sum of 1.85 is inside the three-second clip, so the end
  // plays no part.
  EXPECT_NEAR(s->Time(), 0.75f + 1.1f, 0.03f);
  s->SetTime(0.1f);  // playing: a seek
  EXPECT_NEAR(s->Time(), 0.1f, 1e-4f);
  // The field is changed without another Play, so the source has to pass it on to its running
  // voice: 30 frames at pitch 2 add a whole second.
  s->pitch = 2;
  f.Step(30);
  EXPECT_NEAR(s->Time(), 0.1f + 1.0f, 0.05f);
  s->Pause();
  f.Step(30);
  EXPECT_NEAR(s->Time(), 1.1f, 0.05f);
  EXPECT_FALSE(s->IsPlaying());
  s->UnPause();
  EXPECT_TRUE(s->IsPlaying());
  // Unlike Pause, this gives up the position as well.
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->Time(), 0);
}

TEST(AudioSource, NonLoopingClipEndsAndLoopingOneKeepsGoing) {
  AudioFixture f;
  AudioSource* s = f.AddSource(false);
  s->Play();
  f.Step(200);  // 3.3 s of a 3 s clip
  EXPECT_FALSE(s->IsPlaying());
  s->loop = true;
  s->Play();
  f.Step(200);
  EXPECT_TRUE(s->IsPlaying());
  // 200 frames are 3.33 s, so the second round of the three-second clip is 0.33 s in.
  EXPECT_NEAR(s->Time(), 200.0f / 60.0f - 3.0f, 0.05f);
}

// An output that holds the source as a device would, to pull from it.
class FakeOutput : public AudioOutput {
 public:
  // The test below never sets a mixer rate, so its 250 frames make 0.25 s only if the mixer takes
  // the rate from here.
  int SampleRate() const override { return 1000; }
  void SetSource(Source source) override { source_ = std::move(source); }
  bool HasSource() const { return bool(source_); }
  void Pull(int frames) {
    std::vector<float> buffer(size_t(frames) * 2);
    // The source may have been taken away again, and calling an empty function would throw.
    if (source_) source_(buffer.data(), frames);
  }

 private:
  Source source_;
};

TEST(AudioSystem, AnAttachedOutputPullsAndIsReleasedWithTheSystem) {
  FakeOutput output;
  // Declared outside the inner block so that it outlives the system whose voice plays it.
  AudioClip clip = Ramp(2);
  {
    AudioSystem audio;
    audio.AttachOutput(&output);
    VoiceId v = audio.GetMixer().Play(&clip, {1, 1, true});
    audio.OnFrameEnd();  // the device sets the pace, not the frame
    EXPECT_EQ(audio.GetMixer().Time(v), 0);
    output.Pull(250);
    EXPECT_NEAR(audio.GetMixer().Time(v), 0.25f, 1e-4f);
  }
  // The output lives longer than the system. A source left behind would call into a mixer that no
  // longer exists.
  EXPECT_FALSE(output.HasSource());
}

TEST(AudioClips, BuiltInClipsAreValidBoundedAndLoopWithoutASeam) {
  const struct {
    BuiltinSound sound;
    float minLength;  // the playback windows the levels loop within
    bool loops;
  } cases[] = {{BuiltinSound::SprayHiss, 2.9f, true},
               {BuiltinSound::BlowerHum, 14, true},
               {BuiltinSound::Coin, 0.1f, false},
               {BuiltinSound::Click, 0.01f, false},
               {BuiltinSound::WinJingle, 0.5f, false}};
  for (auto& c : cases) {
    const AudioClip* clip = GetBuiltinClip(c.sound);
    ASSERT_TRUE(clip && clip->IsValid()) << int(c.sound);
    EXPECT_GT(clip->Length(), c.minLength) << clip->name;
    float peak = 0, largestStep = 0;
    for (size_t i = 0; i < clip->samples.size(); ++i) {
      ASSERT_TRUE(std::isfinite(clip->samples[i])) << clip->name;
      peak = std::max(peak, std::fabs(clip->samples[i]));
      // Finds the largest jump between neighbouring samples. For a looping clip the jump from the
      // last sample to the first may be no larger, so the seam is no sharper than the sound
      // itself.
      if (i) largestStep = std::max(largestStep, std::fabs(clip->samples[i] - clip->samples[i - 1]));
    }
    EXPECT_LE(peak, 1.0f) << clip->name;
    // The lower bound catches a clip that is valid but practically silent.
    EXPECT_GT(peak, 0.1f) << clip->name;
    if (c.loops)
      EXPECT_LE(std::fabs(clip->samples.back() - clip->samples.front()), largestStep) << clip->name;
    else
      EXPECT_LT(std::fabs(clip->samples.back()), 0.02f) << clip->name;  // ends quietly, no click
  }
  // The same pointer twice means the clip is shared and not built anew for each caller.
  EXPECT_EQ(GetBuiltinClip(BuiltinSound::Coin), GetBuiltinClip(BuiltinSound::Coin));
}

}  // namespace
