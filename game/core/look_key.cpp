/*
 * Appends floats to a text key, and colours as their four channels, in the order given, so callers
 * must keep to one order.
 */
#include "game/core/look_key.h"

#include <cstdio>

namespace game {

void AddToKey(std::string& key, std::initializer_list<float> values) {
  for (float v : values) {
    char hex[32];
    // %a writes the float exactly, in hex, and the bar keeps neighbouring values apart.
    std::snprintf(hex, sizeof hex, "|%a", v);
    key += hex;
  }
}

void AddToKey(std::string& key, std::initializer_list<engine::Color> colors) {
  for (const engine::Color& c : colors) AddToKey(key, {c.r, c.g, c.b, c.a});
}

}  // namespace game
