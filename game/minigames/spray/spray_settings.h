// The spray tool's look and paint, set by the level through two channels: LoadSpray (the spray
// kind, the decal size and the aim distance, once at creation) and SetColor (whenever the wanted
// colour changes). Kind 1 is the graffiti can: it paints in the restoring mode, which brings back
// the surface's unpainted picture; every other kind blends its colour on.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/core/object.h"
#include "engine/paint/paint_components.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"

namespace game {

class SpraySettings : public engine::Component {
 public:
  static constexpr int kRestoringKind = 1;

  engine::Ref<engine::PaintDecalComponent> toolPaint;  // gets the colour and the blend mode
  engine::Ref<engine::ParticleSystem> particle;        // the spray kind's mist, chosen by LoadSpray
  std::vector<engine::Ref<engine::ParticleSystem>> particleList;  // one per spray kind
  std::vector<engine::Ref<engine::Object>> sprayObjs;             // one tool model per spray kind
  std::shared_ptr<engine::Material> planeMat;     // shows the colour at half opacity
  std::shared_ptr<engine::Material> canColorMat;  // the can's label
  engine::Ref<engine::Object> ToolsObj;
  engine::Ref<engine::PaintDecalComponent> paintDecal;  // sized by LoadSpray
  float sizeUnit = 1;  // world width of one step of decal size
  float targetDistance = 20;

  // o[0] colour.
  void SetColor(const engine::Payload* o);
  // o[0] int spray kind, o[1] int decal size, o[2] float aim distance.
  void LoadSpray(const engine::Payload* o);

  int Kind() const { return kind_; }

 private:
  int kind_ = -1;
};

}  // namespace game
