/*
 * Holds one sink and one on/off switch for the whole program in a static built on first use.
 */
#include "engine/core/haptics.h"

#include <algorithm>

namespace engine {
namespace {

struct State {
  Haptics::Sink sink;
  bool enabled = true;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

void Haptics::Connect(Sink sink) { Current().sink = std::move(sink); }
void Haptics::SetEnabled(bool enabled) { Current().enabled = enabled; }
bool Haptics::Enabled() { return Current().enabled; }

void Haptics::Vibrate(int milliseconds) {
  State& s = Current();
  // Zero or less still gives 1 ms, and 5000 gives 1000.
  if (s.enabled && s.sink) s.sink(std::clamp(milliseconds, 1, 1000));
}

}  // namespace engine
