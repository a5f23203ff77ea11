// The ground the worlds stand on: each world's work area (the surface its line levels are painted
// on, with the markings no level paints), the grass and trees round a scene seen on its own, and
// the flat lines both are drawn with.
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/scene_render.h"

namespace game {

constexpr float kMarkingWidth = 0.26f;  // a painted line's width, the markings' too

// The work area of world (0..3) under parent; an unknown world is logged and left bare.
void BuildWorkArea(engine::Scene& scene, int world, engine::Object* parent = nullptr);
// Grass and trees around a scene seen on its own.
void BuildBackdrop(engine::Scene& scene);
// A line on the ground, drawn with the given width and colour.
engine::LineRenderer* GroundLine(engine::Scene& scene, engine::Object* parent, const std::string& name,
                                 std::vector<engine::Vec3> points, float width, engine::Color color,
                                 float height = 0.008f);

}  // namespace game
