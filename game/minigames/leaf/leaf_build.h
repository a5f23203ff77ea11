// Pieces of the leaf scenes (leaf_scenes.cpp): one level with its leaf particles and physical
// leaves, and the blower's air that turns with the character.
#pragma once

#include "engine/core/scene.h"
#include "game/minigames/leaf/leaf_blower_controller.h"
#include "game/minigames/leaf/leaf_data.h"

namespace game::leaf {

// The area's leaves: particles lying still until the wind moves them; those blown off the area
// die. Physical leaves are pushed from blowerPoint.
LeafLevel BuildLevel(engine::Scene& scene, engine::Object* parent, const LeafLevelContent& l, int index,
                     const LeafTuning& t, engine::Object* blowerPoint);

struct Air {
  engine::Object* root = nullptr;     // under the rig, turned like the character's mesh
  engine::Object* nozzle = nullptr;
  engine::Object* windzone = nullptr;
  engine::ParticleSystem* puff = nullptr;
};
Air BuildAir(engine::Scene& scene, engine::Object* charSet, const LeafTuning& t);

// Keeps an object turned like the controller's current mesh (the skin can change).
class FollowHeading : public engine::Component {
 public:
  engine::Ref<LeafBlowerController> level;
  void OnLateUpdate() override;
};

}  // namespace game::leaf
