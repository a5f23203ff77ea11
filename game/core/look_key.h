// Keys of pictures and meshes made once per look and kept for the run: every value goes in to
// the bit, so two looks that differ anywhere never share what was made for one of them.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/math/math.h"

namespace game {

void AddToKey(std::string& key, std::initializer_list<float> values);
void AddToKey(std::string& key, std::initializer_list<engine::Color> colors);

}  // namespace game
