// A world's music as notes: the chords, melody and one-bar patterns of sound.json laid out on
// the loop's beat grid for the engine's music renderer.
#pragma once

#include "engine/audio/music.h"
#include "game/core/sound_data.h"

namespace game {

// World w's loop (entry w of the list, in turn when it is shorter); an empty score without any.
engine::MusicScore WorldScore(const SoundContent& sound, int world);

}  // namespace game
