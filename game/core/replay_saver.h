// The debug room's Save replay: what the running build does with the journal of the session so
// far (the browser offers it as a download). Empty where no journal is kept.
#pragma once

#include <functional>

namespace game {

void SetReplaySaver(std::function<void()> saver);
// False (with a log line) when no journal is kept.
bool SaveReplay();

}  // namespace game
