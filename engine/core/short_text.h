// Outside text quoted in a message: long texts are cut (at a character boundary) and say how long
// they were, so one bad value cannot flood a log or a terminal.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

inline std::string Shortened(const std::string& text, size_t max = 40) {
  if (text.size() <= max) return text;
  size_t cut = max;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
