// Degenerate paint input is reported once per object, so a painter stuck on a bad setup does not
// flood the log every frame.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {

class WarnOnce {
 public:
  void operator()(const std::string& text) {
    if (std::find(said_.begin(), said_.end(), text) != said_.end()) return;
    said_.push_back(text);
    Log::Warning(text);
  }

 private:
  std::vector<std::string> said_;
};

}  // namespace engine
