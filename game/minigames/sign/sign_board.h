// A sign board as a sign level shows it: the paintable board on its frame and mount, and per
// section the stencil sheet (cut with the section's word or icon), its camera and its counter.
// Paint that lands on the board under a stencil's solid part is wiped when that stencil is lifted,
// so only what went through the cuts stays: the stencil kept it off.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/paint/paint_components.h"
#include "engine/paint/paint_mask.h"
#include "game/minigames/sign/sign_data.h"
#include "game/minigames/sign/sign_paint_controller.h"

namespace game::sign {

// What was cut so far: a lifted stencil wipes the paint outside every cut up to its own.
class SignBoard : public engine::Component {
 public:
  engine::Ref<engine::PaintableSurface> surface;
  std::vector<std::shared_ptr<const engine::PaintMask>> cuts;  // one per section

  void WipeOverspray(int section);
};

struct BoardFrame {
  engine::Vec3 centre;
  engine::Quat rotation;   // the board faces its local -Z
  float viewDistance = 5;
  int texelsPerMetre = 64;
  float tolerance = 0.12f;
  float speedUpAnim = 1;
};

// One sign level under parent: its settings with every section wired.
SignPaintLevelSettings* BuildSignLevel(engine::Scene& scene, engine::Object* parent, const SignLevelContent& level,
                                       const BoardFrame& frame, int index);

// The section's cut as a mask of a texture of the given size.
engine::PaintMask SectionMask(const SignLevelContent& level, const SignSectionContent& section, int width, int height);

// The board painted as it ends: every cut filled with the level's colour (the world shows it).
void BuildFinishedSign(engine::Scene& scene, engine::Object* parent, const SignLevelContent& level,
                       const BoardFrame& frame);

}  // namespace game::sign
