// The scene side of rendering: components that put meshes, lines, the camera and the light into
// a scene, and the RenderSystem that gathers them into one RenderFrame per frame at the render
// stage. Other modules (UI, particles) add their share through contributors.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_frame.h"

namespace engine {

class Renderer;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat, bool shadow = false)
      : mesh(std::move(m)), material(std::move(mat)), castBlobShadow(shadow) {}
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  bool castBlobShadow = false;
  // Gives this renderer its own copy of the material, so colour changes touch only this object.
  Material& OwnMaterial();

  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<MeshRenderer*>& Live();
};

// The view: the most recently enabled camera is the main one.
class SceneCamera : public Component {
 public:
  Camera settings;
  void OnEnable() override;
  void OnDisable() override;
  static SceneCamera* Main();
  // The camera as it will render: settings with this object's pose.
  Camera View() const;
};

class SceneLight : public Component {
 public:
  Lighting settings;  // lightDirection follows this object's rotation
  void OnEnable() override;
  void OnDisable() override;
  static SceneLight* Main();
};

class LineRenderer : public Component {
 public:
  std::vector<Vec3> points;  // in this object's space unless worldSpace
  bool worldSpace = false;
  float width = 0.1f;
  Color color = Color::White();
  LineFacing facing = LineFacing::Camera;
  bool loop = false;
  std::shared_ptr<Material> material;

  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<LineRenderer*>& Live();
};

class RenderSystem : public EngineSystem {
 public:
  using Contributor = std::function<void(RenderFrame&)>;
  explicit RenderSystem(Renderer& renderer) : renderer_(renderer) {}
  void OnRender() override;
  int AddContributor(Contributor c);
  void RemoveContributor(int id);
  const RenderFrame& LastFrame() const { return frame_; }
  // Off: frames are not drawn (a headless run draws only the frames it takes pictures of).
  void SetDrawing(bool on) { drawing_ = on; }
  Renderer& GetRenderer() { return renderer_; }

 private:
  void CollectRenderers();

  Renderer& renderer_;
  RenderFrame frame_;
  std::vector<std::pair<int, Contributor>> contributors_;
  int nextId_ = 1;
  bool drawing_ = true;
};

}  // namespace engine
