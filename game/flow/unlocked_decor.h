// Shows, when the world opens, the decor items unlocked in earlier levels or runs; the world
// controller only reveals an item at the moment it is unlocked.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/flow/world_controller.h"

namespace game {

class UnlockedDecor : public engine::Component {
 public:
  std::vector<DecorData> items;

  void OnCreate() override {
    for (auto& d : items)
      if (d.intVar && d.intVar->value == 1)
        if (engine::Object* o = d.obj.Get()) o->SetActive(true);
  }
};

}  // namespace game
