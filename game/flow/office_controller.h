// The office: shows the current customer's figure and, a second later, the dialogue of the
// current world; a tap shows the rest of the dialogue at once; the accept button, shown when the
// whole dialogue is there, leads to "Main" and marks the world's job accepted. Once the
// job is accepted every visit to the office goes straight on to "Main".
#pragma once

#include <vector>

#include "engine/assets/variables.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/flow/flow_names.h"

namespace game {

class OfficeController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Text>> txtDialog;  // one per world
  engine::Ref<engine::Object> btnAccept;
  engine::Ref<engine::Object> bossParent;  // one figure per customer
  engine::IntVariableObject* intJobAccepted = nullptr;
  engine::IntVariableObject* intCustomer = nullptr;
  engine::IntVariableObject* intWorld = nullptr;

  void OnCreate() override;
  void OnUpdate() override;
  void StartText();
  void ShowButton();
  void LoadMainScene();
};

}  // namespace game
