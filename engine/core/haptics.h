// Short vibrations the player feels (a graded stretch, a star, a purchase). The app connects the
// platform's vibration; without it, or while the player has switched vibration off, a call does
// nothing. Lengths are clamped to 1..1000 ms.
#pragma once

#include <functional>

namespace engine {

class Haptics {
 public:
  using Sink = std::function<void(int milliseconds)>;
  static void Connect(Sink sink);  // an empty sink disconnects
  static void SetEnabled(bool enabled);
  static bool Enabled();
  static void Vibrate(int milliseconds);
};

}  // namespace engine
