// Small helpers scene builders use to put props together from primitives.
#pragma once

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/scene_render.h"

namespace game::kit {

// Shared primitive meshes, built once.
std::shared_ptr<engine::Mesh> Box();
std::shared_ptr<engine::Mesh> Sphere();
std::shared_ptr<engine::Mesh> Cylinder();
std::shared_ptr<engine::Mesh> Cone();
std::shared_ptr<engine::Mesh> Capsule();
std::shared_ptr<engine::Mesh> Plane();
std::shared_ptr<engine::Mesh> Quad();

std::shared_ptr<engine::Material> Paint(engine::Color c, engine::Shading s = engine::Shading::Lit);

// An object with a mesh of the given colour at a position and scale.
engine::Object* Prop(engine::Scene& scene, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                     engine::Color color, engine::Vec3 position, engine::Vec3 scale = {1, 1, 1},
                     engine::Object* parent = nullptr, bool shadow = true);

// The main camera looking at a point, and a soft sun.
// The screen shape the 3D views are framed for: a narrower phone sees as wide a view, taller.
inline constexpr float kFitAspect = 9.0f / 16;
// A scene camera framed for kFitAspect.
engine::SceneCamera* Camera(engine::Scene& scene, engine::Vec3 position, engine::Vec3 lookAt, float fov = 50);
engine::SceneLight* Sun(engine::Scene& scene);

// A delivery van made of boxes and cylinders, nose along +Z.
std::shared_ptr<engine::Mesh> VanMesh(engine::Color body, engine::Color stripe);
// A round tree.
std::shared_ptr<engine::Mesh> TreeMesh();

}  // namespace game::kit
