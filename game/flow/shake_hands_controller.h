// The hand-shake at the end of a world: places the two figures where the world wants them,
// shows the current customer and the player's skin, and tells the Main scene. NextWorld closes
// the world: the world's progress variables go back to 0, the customer and the world move on
// (the world wraps from the last to the first) and the office opens.
#pragma once

#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/core/object.h"
#include "game/flow/flow_names.h"

namespace game {

class ShakeHandsController : public engine::Component {
 public:
  engine::Ref<engine::Object> persons;
  engine::Ref<engine::Object> bossParent;      // one figure per customer
  std::vector<engine::Vec3> personsPositions;  // world positions, one per world
  std::vector<engine::Vec3> personsRotations;  // Euler degrees relative to the parent, one per world
  std::vector<engine::IntVariableObject*> intResets;
  engine::IntVariableObject* intWorld = nullptr;
  engine::IntVariableObject* intCustomer = nullptr;
  engine::IntVariableObject* intSkin = nullptr;
  engine::EventObject* OnShakeHands = nullptr;
  std::vector<engine::Ref<engine::Object>> skinList;

  void OnCreate() override;
  void NextWorld();
  void ShowSkin();  // the figure in the selected skin (intSkin)

 private:
  void PlacePersons();
};

}  // namespace game
