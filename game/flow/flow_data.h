// The flow's people and places as a designer writes them: assets/levels/flow.json, read at
// start-up into FlowContent (see assets/README.md): the customers in the order the game meets
// them, each world's message in the office, the van's paint, where the hand-shake stands and
// each world's decor.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/data_file.h"
#include "engine/math/math.h"
#include "game/core/figure_look.h"

namespace game {

struct ShakeHandsPlace {
  engine::Vec3 position;  // metres, in the world scene
  engine::Vec3 rotation;  // Euler angles, degrees
};

// A decor item of a world, in the decor tab's order: what it is, where it stands (it faces the
// middle of the place) and the variable that stores whether it is unlocked.
struct DecorPlacement {
  std::string model;  // one of kDecorModels
  engine::Vec3 place;
  std::string unlock;    // id of an IntVariableObject
  std::string unlockAt;  // "file:line: field" of unlock, for the start-up check
};

struct FlowWorld {
  std::vector<DecorPlacement> decor;
};

struct FlowContent {
  std::vector<FigureLook> customers;
  std::vector<std::string> dialogues;  // one per world
  engine::Color vanBody = engine::Color::White(), vanStripe = engine::Color::Hex(0xff7b39);
  std::vector<ShakeHandsPlace> shakeHands;  // one per world
  std::vector<FlowWorld> worlds;            // one per world
};

// A figure's name and colours; accent names the field of its third colour ("capOrHair" for a
// customer, "accent" for a painter skin).
void ReadFigureLook(engine::FieldReader& r, FigureLook& look, const char* accent);

void ReadFlowContent(engine::FieldReader& root, FlowContent& out);

}  // namespace game
