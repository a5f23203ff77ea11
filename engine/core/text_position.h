// "line L, column C" of a byte offset in a text, for messages about broken data files.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

inline std::string LineAndColumn(const std::string& text, size_t byte) {
  int line = 1, col = 1;
  for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace engine
