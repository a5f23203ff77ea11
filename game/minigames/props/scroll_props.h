// Scrolling textures: painted lines that seem to flow (Line), path guides whose texture repeats
// once per unit of length and runs along the path (LinePath), and target markers (TargetFX).
// They move the main texture of a renderer's material; a MeshRenderer or a LineRenderer will do.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/scene_render.h"

namespace game {

// t - floor(t), kept inside [0, 1].
float Repeat01(float t);

// The material a renderer draws with now (null when none), and one only this renderer uses.
engine::Material* MaterialOf(const engine::Component* renderer);
engine::Material* OwnMaterialOf(engine::Component* renderer);

// MaterialOf for a prop that asks every frame: the renderer's material field is found once per
// renderer, not by two type tests a frame. It follows a renderer swapped, or one that died.
class RendererMaterial {
 public:
  engine::Material* Of(engine::Component* renderer);

 private:
  engine::Ref<engine::Component> of_;
  const std::shared_ptr<engine::Material>* slot_ = nullptr;
};

class Line : public engine::Component {
 public:
  float speed = 1;  // scroll cycles per second

  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Material* mat = nullptr;  // taken once: the object's own instance
};

class LinePath : public engine::Component {
 public:
  engine::Ref<engine::Component> rend;  // whose material scrolls
  float speed = 1;

  void OnCreate() override;
  void OnUpdate() override;
  float Dist() const { return dist; }

 private:
  engine::Ref<engine::LineRenderer> line;
  float dist = 0;
  std::vector<engine::Vec3> measured;  // the points dist was summed over
  RendererMaterial material;
};

class TargetFX : public engine::Component {
 public:
  engine::Ref<engine::Component> rend;
  float speed = 1;

  void OnUpdate() override;

 private:
  RendererMaterial material;
};

}  // namespace game
