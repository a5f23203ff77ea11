// The line-marking machines (classic, pro, turbo) as models: the line kind drives one, the shop
// shows each on its stand. A model's nozzle pipe sits kMachineNozzleLead ahead of its origin.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "game/core/game_facts.h"
#include "game/core/props.h"

namespace game {

inline constexpr float kMachineNozzleHeight = 0.3f;  // metres over the ground
// The nozzle runs this far ahead of the machine on an arm, so the chase camera, high behind it,
// sees the paint land rather than the chassis over it.
inline constexpr float kMachineNozzleLead = 0.65f;

// A machine's look as the shop's pictures draw it.
struct LineMachineFacts {
  const char* name;
  engine::Color body;
  bool tank, engine;
};
LineMachineFacts LineMachine(int machine);  // an unknown number gives the first machine

// Machine 0..kMachineCount-1 under parent, its paint bucket drawn in bucket; null for another
// number. Each wheel's spin (stopped) goes to wheels when given.
engine::Object* BuildLineMachineModel(engine::Scene& scene, engine::Object* parent, int machine,
                                      std::shared_ptr<engine::Material> bucket, std::vector<Rotate*>* wheels);
// The model alone, as the shop shows it: its bucket in greys, nothing drives its wheels.
engine::Object* BuildLineMachineModel(engine::Scene& scene, engine::Object* parent, int machine);

}  // namespace game
