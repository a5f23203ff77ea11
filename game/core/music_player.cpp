#include "game/core/music_player.h"

#include <map>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/sdk/sdks.h"
#include "game/core/game_sounds.h"
#include "game/core/music_score.h"

namespace game {
namespace {

constexpr float kFadeSeconds = 0.8f;  // in at the start, out across a change of world

// Rendered loops, kept for the run: a fading voice may still read one after its player is gone.
std::map<int, std::unique_ptr<engine::AudioClip>>& Loops() {
  static auto* loops = new std::map<int, std::unique_ptr<engine::AudioClip>>();
  return *loops;
}

engine::Mixer* CurrentMixer() {
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  return audio ? &audio->GetMixer() : nullptr;
}

}  // namespace

const engine::AudioClip* MusicPlayer::Ready(int world) {
  if (auto it = Loops().find(world); it != Loops().end()) return it->second.get();
  if (rendering_ != world || !render_) {
    render_ = std::make_unique<engine::MusicRender>(WorldScore(CurrentSoundContent(), world));
    rendering_ = world;
  }
  if (!render_->Step(samplesPerFrame)) return nullptr;
  auto clip = std::make_unique<engine::AudioClip>(render_->TakeClip());
  render_.reset();
  rendering_ = -1;
  return (Loops()[world] = std::move(clip)).get();
}

void MusicPlayer::OnUpdate() {
  engine::Mixer* mixer = CurrentMixer();
  if (!mixer || engine::Time::FrameCount() <= 1) return;  // the first frame shows up as fast as before
  float dt = engine::Time::DeltaTime();
  // A run nobody hears plays as with the music switched off: no loop is made.
  bool on = (!intMusicOff || intMusicOff->value == 0) && !engine::AudioSystem::Current()->Unheard();
  int want = on && intWorld ? intWorld->value : -1;
  if (!on && (voice_ || fading_)) {  // off means off: no voice left, fading or not
    mixer->Stop(voice_);
    mixer->Stop(fading_);
    voice_ = fading_ = 0;
  }
  if (voice_ && want != world_) {  // a new world: the old loop fades while the new one renders
    mixer->Stop(fading_);
    fading_ = voice_, fadeLevel_ = level_, voice_ = 0;
  }
  Fade(*mixer, dt);
  if (voice_ || want < 0) WarmUp();
  if (want < 0) return;
  if (!voice_) {
    const engine::AudioClip* clip = Ready(want);
    if (!clip) return;
    level_ = 0;
    paused_ = false;
    world_ = want;
    voice_ = mixer->Play(clip, {0, 1, true, true});
  }
  Steer(*mixer, dt);
}

void MusicPlayer::WarmUp() {
  if (warmed_ < int(GameSound::Count)) SoundClip(GameSound(warmed_++));
}

void MusicPlayer::Fade(engine::Mixer& mixer, float dt) {
  if (!fading_) return;
  fadeLevel_ = engine::MoveTowards(fadeLevel_, 0, CurrentSoundContent().musicVolume * dt / kFadeSeconds);
  if (fadeLevel_ > 0) return mixer.SetParams(fading_, {fadeLevel_, 1, true, true});
  mixer.Stop(fading_);
  fading_ = 0;
}

// Pauses under an ad, ducks under a jingle, and eases the volume towards where it belongs.
void MusicPlayer::Steer(engine::Mixer& mixer, float dt) {
  bool pause = engine::Sdks::Ads().IsShowingAd();
  if (pause != paused_) mixer.SetPaused(voice_, paused_ = pause);
  const SoundContent& sound = CurrentSoundContent();
  bool ducked = engine::Time::SinceStart() < JingleUntil();
  float target = sound.musicVolume * (ducked ? sound.musicDuck : 1);
  float next = engine::MoveTowards(level_, target, sound.musicVolume * dt / (ducked ? 0.15f : kFadeSeconds));
  if (next == level_) return;
  level_ = next;
  mixer.SetParams(voice_, {level_, 1, true, true});
}

void MusicPlayer::OnDisable() {
  if (engine::Mixer* mixer = CurrentMixer()) {
    mixer->Stop(voice_);
    mixer->Stop(fading_);
  }
  voice_ = fading_ = 0;
}

MusicPlayer* AddMusic(engine::Scene& survivors, engine::AssetRegistry& assets) {
  auto* world = assets.Find<engine::IntVariableObject>("intWorld");
  auto* off = assets.Find<engine::IntVariableObject>("intMusicOff");
  if (!world || !off) {
    engine::Log::Error("Music: no intWorld or intMusicOff variable; the game plays without music");
    return nullptr;
  }
  auto* player = survivors.CreateObject("Music")->AddComponent<MusicPlayer>();
  player->intWorld = world;
  player->intMusicOff = off;
  return player;
}

}  // namespace game
