// What a kind's scene builders take from the running game: handed to the kind's scene
// registration (its row's registerScenes) and its finished marks, so no builder reaches for the
// game itself. The game owns it; builders read it when a scene is built, as the level files may
// be reloaded and the designer's level is set after the scenes are registered.
#pragma once

#include <functional>
#include <vector>

#include "engine/assets/registry.h"
#include "game/core/figure_look.h"
#include "game/core/level_files.h"

namespace game {

struct BuildContext {
  engine::AssetRegistry& assets;
  const LevelFiles& levels;
  int requestedLevel = -1;  // the level a designer asked for (--level N, 0-based here), or -1
  // The painter's looks, one per skin the shop sells, from the shop file as it is now.
  std::function<std::vector<FigureLook>()> painterLooks;

  std::vector<FigureLook> PainterLooks() const { return painterLooks ? painterLooks() : std::vector<FigureLook>{}; }
};

}  // namespace game
