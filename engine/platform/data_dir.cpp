/*
 * Builds the path from the environment alone, skipping variables that are unset, empty or
 * relative, and creates nothing on disk.
 */
#include "engine/platform/data_dir.h"

#include <cstdlib>

namespace engine {

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/freshcoat";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/share/freshcoat";
  return "freshcoat-data";
}

}  // namespace engine
