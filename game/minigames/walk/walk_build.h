// Scene pieces the walking levels (roller, leaf) share: the character rig in every skin, the
// level's canvas (progress bar, percentage, Done button), the ground of an area with its kerbs
// and obstacles, the follow and final cameras, and what a level scene played alone needs.
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/figure_look.h"
#include "game/minigames/walk/walk_area.h"
#include "game/minigames/walk/walk_controller.h"

namespace game::walk {

struct RigSkin {
  engine::Object* obj = nullptr;   // the skin's root under the rig
  engine::Object* mesh = nullptr;  // turns towards the marker; carries the animator
  engine::Animator* anim = nullptr;
};

struct Rig {
  engine::Object* charSet = nullptr;
  engine::Object* tgtCube = nullptr;
  engine::CharacterController* control = nullptr;
  std::vector<RigSkin> skins;
};

// The character rig under parent: a character controller, the marker and one figure per look.
Rig BuildRig(engine::Scene& scene, engine::Object* parent, const std::vector<FigureLook>& looks);

struct LevelUi {
  engine::Object* canvas = nullptr;
  engine::GraphicRaycaster* raycaster = nullptr;
  engine::Image* fill = nullptr;  // its parent is the bar
  engine::Text* percent = nullptr;
  engine::Button* done = nullptr;  // hidden
};
// caption: what the bar counts ("PAINTED", "LEAVES LEFT").
LevelUi BuildLevelUi(engine::Scene& scene, engine::Object* parent, engine::Color barColor, const std::string& caption,
                     engine::AssetRegistry& assets);

// Ground slab, kerbs along the outline (walls for the character) and obstacles, under parent.
void BuildArea(engine::Scene& scene, engine::Object* parent, const WalkArea& area, engine::Color ground,
               float top);
// A pivot with a camera behind and above it; the level moves the pivot to the character.
engine::Object* BuildPivotCamera(engine::Scene& scene, engine::Object* parent, engine::Vec3 at);
// A hidden camera overlooking the whole area.
engine::Object* BuildFinalCamera(engine::Scene& scene, engine::Object* parent, const WalkArea& area);

// Steering values, the main scene's canvases and the level's own.
void SetUpSteering(WalkController& c, const WalkTuning& t, const Rig& rig, engine::GraphicRaycaster* own);

// For a scene played alone: the world's place, a camera with a brain, a light, an event system.
void AddAuthoringView(engine::Scene& scene, int world);
bool PlayedAlone();

}  // namespace game::walk
