#include "game/minigames/props/scroll_props.h"

#include <cmath>
#include <cstring>

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

using engine::LineRenderer;
using engine::Material;
using engine::MeshRenderer;

float Repeat01(float t) {
  // Infinity and NaN have no fractional part and give 0. Negative input wraps upwards: -0.25 gives
  // 0.75.
  if (!std::isfinite(t)) return 0;
  return engine::Clamp01(t - std::floor(t));
}

namespace {

// The renderer's material field, for the two renderers that have one.
const std::shared_ptr<Material>* MaterialSlot(const engine::Component* renderer) {
  if (auto* m = engine::ComponentCast<MeshRenderer>(renderer)) return &m->material;
  if (auto* l = engine::ComponentCast<LineRenderer>(renderer)) return &l->material;
  return nullptr;
}

// Compared as bytes, which is cheaper than float by float; points the same to the bit measure the
// same.
bool SameBits(const std::vector<engine::Vec3>& a, const std::vector<engine::Vec3>& b) {
  static_assert(sizeof(engine::Vec3) == 3 * sizeof(float));
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(engine::Vec3)) == 0);
}

}  // namespace

Material* MaterialOf(const engine::Component* renderer) {
  const std::shared_ptr<Material>* slot = MaterialSlot(renderer);
  return slot ? slot->get() : nullptr;
}

Material* RendererMaterial::Of(engine::Component* renderer) {
  if (renderer != of_.Get()) {
    of_ = renderer;
    slot_ = MaterialSlot(renderer);
  }
  return renderer && slot_ ? slot_->get() : nullptr;
}

Material* OwnMaterialOf(engine::Component* renderer) {
  if (auto* m = engine::ComponentCast<MeshRenderer>(renderer)) return &m->OwnMaterial();
  if (auto* l = engine::ComponentCast<LineRenderer>(renderer)) {
    // Same rule as meshes: copy a shared material so the scroll touches this line only.
    if (!l->material || l->material.use_count() > 1)
      l->material = std::make_shared<Material>(l->material ? *l->material : Material(engine::Color::White(), engine::Shading::Unlit));
    return l->material.get();
  }
  return nullptr;
}

void Line::OnCreate() {
  engine::Component* renderer = object()->GetComponent<MeshRenderer>();
  if (!renderer) renderer = object()->GetComponent<LineRenderer>();
  // mat is a bare pointer and the renderer keeps ownership, so its material must stay in place
  // while this component updates.
  mat = renderer ? OwnMaterialOf(renderer) : nullptr;
  if (!mat) engine::Log::Warning("Line '" + object()->name + "': no renderer to scroll");
}

void Line::OnUpdate() {
  if (!mat) return;
  mat->mainTextureScale = {10, 1};
  mat->mainTextureOffset = {Repeat01(engine::Time::SinceStart() * speed), 0};
}

void LinePath::OnCreate() { line = object()->GetComponent<LineRenderer>(); }

void LinePath::OnUpdate() {
  LineRenderer* l = line.Get();
  if (!l || l->points.size() < 2) return;
  // The last segment is left out of the measure on purpose: guides were tuned with it so. The sum
  // is taken again only when a point moved.
  if (!SameBits(l->points, measured)) {
    dist = 0;
    for (size_t i = 0; i + 2 < l->points.size(); ++i) dist += engine::Distance(l->points[i], l->points[i + 1]);
    measured = l->points;
  }
  Material* m = material.Of(rend.Get());
  if (!m) return;
  m->mainTextureScale = {dist, 1};
  m->mainTextureOffset = {-(Repeat01(engine::Time::SinceStart()) * speed), 0};
}

void TargetFX::OnUpdate() {
  if (Material* m = material.Of(rend.Get())) m->mainTextureOffset = {Repeat01(engine::Time::SinceStart()) * speed, 0};
}

}  // namespace game
