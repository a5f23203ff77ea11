// A graffiti wall as its level shows it: a brick wall whose paint texture hides the artwork. The
// artwork is the surface's unpainted picture and the bricks are painted over it at creation, so
// the restoring spray uncovers the picture wherever it goes.
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "engine/paint/paint_components.h"
#include "engine/render/texture.h"
#include "game/minigames/graffiti/graffiti_controller.h"
#include "game/minigames/graffiti/graffiti_data.h"

namespace game::graffiti {

class GraffitiWall : public engine::Component {
 public:
  engine::Ref<engine::PaintableSurface> surface;
  std::shared_ptr<engine::Texture> bricks;

  void OnCreate() override;
  // The part of the wall that shows its picture (0..1).
  float Revealed() const;
};

// One level (its wall, play camera and final camera) under parent.
GraffitiLevelSettings* BuildGraffitiLevel(engine::Scene& scene, engine::Object* parent, const GraffitiWorldContent& world,
                                          const GraffitiLevelContent& level, int texelsPerMetre, int index);
// The wall with its picture finished.
void BuildFinishedWall(engine::Scene& scene, engine::Object* parent, const GraffitiWorldContent& world,
                       const GraffitiLevelContent& level, int texelsPerMetre);
// The wall's centre (world), its facing (towards the viewer) and the play camera's place.
engine::Vec3 WallCentre(const GraffitiWorldContent& world);
engine::Vec3 WallFacing(const GraffitiWorldContent& world);

}  // namespace game::graffiti
