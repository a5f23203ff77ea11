// A text label of the debug room panel. It keeps its text until the UI draws it; a UI label can
// mirror it through onChanged.
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"

namespace game {

class DebugLabel : public engine::Component {
 public:
  std::string text;
  std::function<void(const std::string&)> onChanged;

  void SetText(const std::string& t) {
    text = t;
    if (onChanged) onChanged(text);
  }
};

}  // namespace game
