// The tool the player holds in the level under the HUD (the spray can with its aim marker), for
// what must take it away for a moment from outside the level (the shop's decor reveal): the level
// marks the tool's root with LevelTool. None while no level with such a tool is shown.
#pragma once

#include "engine/core/object.h"

namespace game {

class LevelTool : public engine::Component {
 public:
  static engine::Object* Shown();  // the root of the tool shown now, or null

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
