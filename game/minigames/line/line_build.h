// Pieces the line-painting scene builders share (line_*.cpp): the machine with its
// character, one level from its layout, the look helpers. Not for other modules: they use
// game/minigames/line/line_scenes.h.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/paint/paint_components.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/scene_render.h"
#include "engine/render/texture.h"
#include "engine/spline/spline_components.h"
#include "game/core/figure_look.h"
#include "game/core/game_facts.h"
#include "game/core/world_ground.h"
#include "game/minigames/line/line_data.h"
#include "game/minigames/line/line_paint_controller.h"
#include "game/minigames/line/skin_controller.h"

namespace game::line {

constexpr float kLineWidth = kMarkingWidth;  // width of the painted line
constexpr float kStripWidth = 0.5f;    // width of a target strip
constexpr float kFinishBefore = 0.6f;  // metres before a path's end where it is finished
constexpr float kMarkAfter = 0.3f;     // metres after a strip's end where its mark is

struct Machine {
  engine::Object* root = nullptr;
  engine::SplineFollowerComponent* follower = nullptr;
  SkinController* skins = nullptr;
  engine::Object* nozzle = nullptr;  // the probe and the painter; its forward points down
  engine::PainterComponent* tool = nullptr;
  engine::PaintDecalComponent* decal = nullptr;
  engine::Object* sprayFx = nullptr;
  engine::ParticleSystem* spray = nullptr;
  engine::ParticleSystem* hit = nullptr;
  std::shared_ptr<engine::Material> sprayMaterial, bucketMaterial;
  engine::AudioSource* sound = nullptr;
};

using game::kMachineCount;

// The machines (one shown) and the character in every skin, on a path follower.
Machine BuildMachine(engine::Scene& scene, engine::Object* parent, const std::vector<FigureLook>& skins);

// One level under parent, its path triggers bound to controller.
LinePaintLevelSettings* BuildLevel(engine::Scene& scene, engine::Object* parent, const LineLevelLayout& layout,
                                   int index, LinePaintController& controller);

// Where paint belongs, drawn as a line on the ground: the finished look of a level.
void AddFinishedMarks(engine::Scene& scene, engine::Object* parent, const LineLevelLayout& layout);

// The strips of a path as world points, sampled every step metres along the path.
std::vector<std::vector<engine::Vec3>> StripPolylines(engine::SplinePath& path, const LinePathLayout& layout,
                                                      float step);

// A texture of dashes (half on, half clear) that repeats along a guide.
std::shared_ptr<engine::Texture> DashTexture();

// Fades paint towards white for mist, and darkens it for the bucket's paint surface.
engine::Color Tint(engine::Color c, engine::Color towards, float t, float alpha = 1);

}  // namespace game::line
