/*
 * Enabled components sit in one static list per component type, and each drawn frame reads those
 * lists into a RenderFrame and passes it to the renderer. Camera and light are set first, then
 * meshes and lines, then contributors run, so a contributor can see and change what was gathered
 * before it. The frame holds plain pointers to meshes and materials, so the components must keep
 * them alive until Render returns.
 */
#include "engine/render/scene_render.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace engine {
namespace {

template <class T>
std::vector<T*>& LiveList() {
  static std::vector<T*> list;
  return list;
}
// The search stops a component from being listed twice, which would draw it twice.
template <class T>
void Join(T* c) {
  auto& l = LiveList<T>();
  if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
}
// Keeps the order of the rest, which Main() relies on: with A, B and C enabled in turn, disabling
// C makes B the main one.
template <class T>
void Leave(T* c) {
  auto& l = LiveList<T>();
  l.erase(std::remove(l.begin(), l.end(), c), l.end());
}

}  // namespace

// Copies only when the material is missing or has another holder, so a sole owner gets the same
// object back on repeated calls.
Material& MeshRenderer::OwnMaterial() {
  if (!material || material.use_count() > 1) material = std::make_shared<Material>(material ? *material : Material());
  return *material;
}
void MeshRenderer::OnEnable() { Join(this); }
void MeshRenderer::OnDisable() { Leave(this); }
const std::vector<MeshRenderer*>& MeshRenderer::Live() { return LiveList<MeshRenderer>(); }

void SceneCamera::OnEnable() { Join(this); }
void SceneCamera::OnDisable() { Leave(this); }
SceneCamera* SceneCamera::Main() {
  auto& l = LiveList<SceneCamera>();
  return l.empty() ? nullptr : l.back();
}
Camera SceneCamera::View() const {
  Camera c = settings;
  c.position = transform().Position();
  c.rotation = transform().Rotation();
  return c;
}

void SceneLight::OnEnable() { Join(this); }
void SceneLight::OnDisable() { Leave(this); }
SceneLight* SceneLight::Main() {
  auto& l = LiveList<SceneLight>();
  return l.empty() ? nullptr : l.back();
}

void LineRenderer::OnEnable() { Join(this); }
void LineRenderer::OnDisable() { Leave(this); }
const std::vector<LineRenderer*>& LineRenderer::Live() { return LiveList<LineRenderer>(); }

void RenderSystem::OnRender() {
  if (!drawing_) return;
  frame_.Clear();
  // Without a live camera the frame keeps the previous one, because Clear leaves camera and
  // lighting alone.
  if (SceneCamera* cam = SceneCamera::Main()) frame_.camera = cam->View();
  if (SceneLight* light = SceneLight::Main()) {
    frame_.lighting = light->settings;
    frame_.lighting.SetLightRotation(light->transform().Rotation());
  }
  CollectRenderers();
  // A contributor must not add or remove contributors while it runs: both change the vector being
  // walked.
  for (auto& [id, c] : contributors_) c(frame_);
  renderer_.Render(frame_);
}

// Reads transforms only, so each is checked against its parents once.
void RenderSystem::CollectRenderers() {
  Transform::ReadOnlyPass pass;
  for (MeshRenderer* r : MeshRenderer::Live())
    if (r->mesh && r->material) frame_.Draw(*r->mesh, *r->material, r->transform().LocalToWorldRef(), r->castBlobShadow);
  for (LineRenderer* l : LineRenderer::Live()) {
    if (!LineItem::Shows(l->points.size(), l->width)) continue;
    LineItem& item = frame_.AddLine();
    item.width = l->width;
    item.color = l->color;
    item.facing = l->facing;
    item.loop = l->loop;
    item.material = l->material.get();
    if (l->worldSpace) {
      item.points.assign(l->points.begin(), l->points.end());
    } else {
      // Only the points go through the matrix; the width is passed on unscaled.
      const Mat4& m = l->transform().LocalToWorldRef();
      for (Vec3 p : l->points) item.points.push_back(m.MultiplyPoint(p));
    }
  }
}

// Ids count up and are not handed out again after a removal, so a stale id removes nothing.
int RenderSystem::AddContributor(Contributor c) {
  contributors_.push_back({nextId_, std::move(c)});
  return nextId_++;
}

void RenderSystem::RemoveContributor(int id) {
  contributors_.erase(std::remove_if(contributors_.begin(), contributors_.end(),
                                     [id](const auto& e) { return e.first == id; }),
                      contributors_.end());
}

}  // namespace engine
