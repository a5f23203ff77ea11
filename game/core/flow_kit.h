// Building blocks of the flow scenes: people made of primitives, virtual cameras, the stand-in
// camera of a scene played on its own.
#pragma once

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "game/core/figure_look.h"

namespace game::flowkit {

enum class Pose { Standing, Waving, Reaching };

// People, feet at the origin, facing +Z, about 2 units tall.
std::shared_ptr<engine::Mesh> PainterMesh(const FigureLook& look, Pose pose);
std::shared_ptr<engine::Mesh> CustomerMesh(const FigureLook& look, Pose pose);

// A prop turned about Y (degrees).
engine::Object* Prop(engine::Scene& scene, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                     engine::Color color, engine::Vec3 position, engine::Vec3 scale, float yaw = 0,
                     engine::Object* parent = nullptr);

// A virtual camera at a point looking at another (world positions when parent is null).
engine::Object* VirtualCam(engine::Scene& scene, const std::string& name, engine::Vec3 position, engine::Vec3 lookAt,
                           float fov, engine::Object* parent = nullptr);
// When no camera renders yet (the scene was opened on its own), a main camera with a brain; and,
// for a scene without a light of its own, a sun when there is no light. Objects built in this
// scene are not live yet, so the scene says whether it brings a light.
void AddStandInView(engine::Scene& scene, bool hasOwnLight);

}  // namespace game::flowkit
