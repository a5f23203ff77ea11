// MusicPlayer: the current world's music loop, quiet under the effects, from launch to the end
// (it stands among the objects that survive every load, so a level change never restarts it).
// A loop is rendered a slice a frame the first time its world comes up, then kept for the run;
// it plays once whole. The player's music switch (intMusicOff) stops it at once, and no music
// voice is left while it is off; the music pauses while an ad is on screen, ducks under the
// jingles and fades across a change of world. Once a loop plays it also readies the event
// sounds, one a frame, so no event pays for making its sound.
#pragma once

#include <memory>

#include "engine/assets/registry.h"
#include "engine/assets/variables.h"
#include "engine/audio/mixer.h"
#include "engine/audio/music.h"
#include "engine/core/object.h"

namespace game {

// A slice of a loop a frame: about half a millisecond in a release build (bench: BM_MusicLongestSlice).
inline constexpr size_t kMusicSamplesPerFrame = 60000;

class MusicPlayer : public engine::Component {
 public:
  engine::IntVariableObject* intWorld = nullptr;
  engine::IntVariableObject* intMusicOff = nullptr;
  size_t samplesPerFrame = kMusicSamplesPerFrame;

  void OnUpdate() override;
  void OnDisable() override;

  bool Playing() const { return voice_ != 0; }
  int PlayingWorld() const { return voice_ ? world_ : -1; }
  engine::VoiceId Voice() const { return voice_; }

 private:
  const engine::AudioClip* Ready(int world);  // null while it is still being rendered
  void Fade(engine::Mixer& mixer, float dt);
  void WarmUp();
  void Steer(engine::Mixer& mixer, float dt);

  engine::VoiceId voice_ = 0, fading_ = 0;
  int world_ = -1;
  int rendering_ = -1;
  int warmed_ = 0;  // event sounds made so far
  std::unique_ptr<engine::MusicRender> render_;
  float level_ = 0, fadeLevel_ = 0;
  bool paused_ = false;
};

// Adds the music to the surviving objects; null (with a log line) when a variable is missing.
MusicPlayer* AddMusic(engine::Scene& survivors, engine::AssetRegistry& assets);

}  // namespace game
