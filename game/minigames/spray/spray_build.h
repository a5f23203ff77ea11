// The spray tool as a sign, graffiti or colouring scene holds it: the controller and settings
// with their channel listeners, the tools (a sign can and a graffiti can, each with its mist) on
// a rig that faces the painted surface, the far end of the paint line, the aim marker's canvas
// and the hiss. Build it before the level's controller: the level raises OnLoadSpray at its
// creation, and the tool's listeners must already be there to hear it.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/registry.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/minigames/spray/spray_controller.h"
#include "game/minigames/spray/spray_data.h"

namespace game::spray {

struct ToolRig {
  engine::Vec3 position;  // world: where the can rests
  engine::Vec3 facing;    // world: the point of the surface the rig faces
  float canScale = 1;     // a can seen from far is drawn larger, so it reads on screen
};

struct SprayTool {
  engine::Object* root = nullptr;
  SprayController* controller = nullptr;
  SpraySettings* settings = nullptr;
  engine::PainterComponent* painter = nullptr;
  engine::Object* canvas = nullptr;
};

SprayTool BuildSprayTool(engine::Scene& scene, engine::AssetRegistry& assets, const SprayToolTuning& tuning,
                         const ToolRig& rig, const std::string& where);

// Touches that begin on this UI do not paint (the level's own buttons and panels).
void KeepOffUi(SprayTool& tool, engine::GraphicRaycaster* ui);

}  // namespace game::spray
