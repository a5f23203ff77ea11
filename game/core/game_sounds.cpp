/*
 * Turns a game event into a built-in clip, a volume and, for the long clips, a time until which
 * the music ducks. One table row per event answers for all three, and volumes are read from the
 * content in use at each call. The shared state keeps that content and two clock times, which
 * PlaySound writes and JingleUntil reads back; both allow for a clock that has started over.
 */
#include "game/core/game_sounds.h"

#include <cmath>
#include <iterator>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/haptics.h"
#include "engine/ui/button.h"
#include "game/core/vibrations.h"

namespace game {
namespace {

struct Row {
  engine::BuiltinSound clip;
  float SoundContent::*volume;
  bool jingle;  // long enough to duck the music under
};

// One row per GameSound, in its order.
constexpr Row kRows[] = {
    {engine::BuiltinSound::Click, &SoundContent::click, false},
    {engine::BuiltinSound::WinJingle, &SoundContent::levelComplete, true},
    {engine::BuiltinSound::FailSound, &SoundContent::levelFailed, true},
    {engine::BuiltinSound::StarPing, &SoundContent::star, false},
    {engine::BuiltinSound::Coin, &SoundContent::coinTick, false},
    {engine::BuiltinSound::Unlock, &SoundContent::unlock, true},
    {engine::BuiltinSound::WorldFanfare, &SoundContent::worldComplete, true},
};
// Checks the count only: two rows swapped still compile and play each other's clip.
static_assert(std::size(kRows) == size_t(GameSound::Count), "one row per game sound");

struct State {
  const SoundContent* content = nullptr;
  // Far enough back that the first tick passes the gap even at time 0.
  double lastCoinTick = -1e9;
  double jingleUntil = -1;
};

State& Current() {
  static State state;
  return state;
}

double Now() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->TimeSinceStart() : 0;
}

const Row* RowOf(GameSound which) {
  size_t i = size_t(which);
  return i < std::size(kRows) ? &kRows[i] : nullptr;
}

}  // namespace

void SetSoundContent(const SoundContent* content) { Current().content = content; }

const SoundContent& CurrentSoundContent() {
  static const SoundContent defaults;
  return Current().content ? *Current().content : defaults;
}

const engine::AudioClip* SoundClip(GameSound which) {
  const Row* row = RowOf(which);
  return row ? engine::GetBuiltinClip(row->clip) : nullptr;
}

float SoundVolume(GameSound which) {
  const Row* row = RowOf(which);
  return row ? CurrentSoundContent().*(row->volume) : 0;
}

void PlaySound(GameSound which, int index) {
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  const Row* row = RowOf(which);
  if (!audio || !row) return;
  State& s = Current();
  const SoundContent& content = CurrentSoundContent();
  double now = Now();
  if (which == GameSound::CoinTick) {
    // With a gap of 0.05, ticks at 1.00, 1.03 and 1.06 play the first and third: a skipped tick
    // doesn't move lastCoinTick.
    if (now >= s.lastCoinTick && now - s.lastCoinTick < content.coinTickGap) return;  // earlier: a new run
    s.lastCoinTick = now;
  }
  // With a step of 1.1 the third star (index 2) plays at 1.21; a negative index counts as 0.
  float pitch = which == GameSound::Star ? std::pow(content.starPitchStep, float(std::max(index, 0))) : 1;
  const engine::AudioClip* clip = engine::GetBuiltinClip(row->clip);
  if (audio->GetMixer().Play(clip, {SoundVolume(which), pitch, false}) && row->jingle)
    s.jingleUntil = std::max(s.jingleUntil, now + clip->Length());
}

double JingleUntil() {
  double until = Current().jingleUntil;
  // An end at 500 read at time 3 gives -1. A jingle therefore has to be shorter than 10 seconds,
  // or its own start would look stale.
  return until - Now() < 10 ? until : -1;  // far ahead: left from a run whose clock was further on
}

void ConnectButtonFeedback(bool on) {
  if (!on) return engine::Button::SetClickHook({});
  engine::Button::SetClickHook([] {
    PlaySound(GameSound::Click);
    engine::Haptics::Vibrate(vibrations::kTap);
  });
}

engine::Routine VibrateSuccess() {
  for (size_t i = 0; i < std::size(vibrations::kSuccess); ++i) {
    if (i) co_await engine::WaitSeconds(vibrations::kSuccessGap);
    engine::Haptics::Vibrate(vibrations::kSuccess[i]);
  }
}

}  // namespace game
