// The flow's people and places as a designer writes them: assets/levels/flow.json, read at
// start-up into FlowContent (see assets/README.md): the customers in the order the game meets
// them, each world's message in the office, the van's paint and where the hand-shake stands.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/data_file.h"
#include "engine/math/math.h"
#include "game/flow/content.h"

namespace game {

struct ShakeHandsPlace {
  engine::Vec3 position;  // metres, in the world scene
  engine::Vec3 rotation;  // Euler angles, degrees
};

struct FlowContent {
  std::vector<FigureLook> customers;
  std::vector<std::string> dialogues;  // one per world
  engine::Color vanBody = engine::Color::White(), vanStripe = engine::Color::Hex(0xff7b39);
  std::vector<ShakeHandsPlace> shakeHands;  // one per world
};

void ReadFlowContent(engine::FieldReader& root, FlowContent& out);

}  // namespace game
