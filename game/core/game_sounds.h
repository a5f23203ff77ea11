// The game's event sounds and the feel of a tap: which built-in clip each event plays, how loud
// (assets/levels/sound.json), and the vibrations that go with them. Sounds go to the current
// audio system's mixer (silence without one); the player's sound switch mutes them there.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/routine.h"
#include "game/core/sound_data.h"

namespace game {

enum class GameSound { Click, LevelComplete, LevelFailed, Star, CoinTick, Unlock, WorldComplete, Count };

// The volumes and gaps the sounds use (the game's sound.json; defaults until then). The content
// must outlive the game's sounds (the level files keep it for the run).
void SetSoundContent(const SoundContent* content);
const SoundContent& CurrentSoundContent();

const engine::AudioClip* SoundClip(GameSound which);
float SoundVolume(GameSound which);
// Plays the event's sound. `index` counts repeats that climb in pitch (the n-th star, from 0).
// Coin ticks closer together than the content's gap are skipped, so a fast cash roll ticks
// evenly instead of piling up voices.
void PlaySound(GameSound which, int index = 0);
// Game time (seconds since start) until which a jingle plays, for the music to duck under it.
double JingleUntil();

// Every button press clicks and ticks (light vibration) while on; the app turns it on.
void ConnectButtonFeedback(bool on);

// A level won: the success pattern (nothing while vibration is off).
engine::Routine VibrateSuccess();

}  // namespace game
