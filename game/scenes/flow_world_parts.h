// The parts of a world scene the world controller drives: the marks of each level order, the
// decor items with their cameras, and the van's arrival.
#pragma once

#include <vector>

#include "game/flow/world_content.h"
#include "game/flow/world_controller.h"
#include "game/core/flow_places.h"

namespace game {

// One object per entry of the level list, hidden, holding what its kind's row builds as the
// finished level's mark (the lines a line level paints, a sign, a wall).
WorldController::Objects BuildMarks(engine::Scene& scene, const std::string& name, const WorldContent& content,
                                    const engine::IntListObject* levels);

// The decor items, hidden, each with a hidden camera looking at it.
std::vector<DecorData> BuildDecorItems(places::Builder& b, const WorldContent& content, engine::Vec3 center,
                                       const std::string& where);

struct Arrival {
  engine::Object* root = nullptr;
  engine::Object* van = nullptr;
  engine::Animator* animator = nullptr;
  std::shared_ptr<engine::AnimationClip> clip;
  // The end of the drive loads the level.
  void OnArrived(WorldController* world);
};
// The van drives the route and parks at its end.
Arrival BuildArrival(engine::Scene& scene, const std::vector<engine::Vec3>& route);

}  // namespace game
