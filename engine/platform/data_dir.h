// Where the game keeps its data on this machine.
#pragma once

#include <string>

namespace engine {

// $XDG_DATA_HOME/freshcoat, else ~/.local/share/freshcoat, else ./freshcoat-data.
std::string DefaultDataDir();

}  // namespace engine
