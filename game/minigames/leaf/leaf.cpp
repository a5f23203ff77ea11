/*
 * Gives a leaf its random look once, in OnCreate, which also fetches the body that OnUpdate pushes
 * on each frame of a held touch. A leaf without a body or a blower point is still scattered but
 * never pushed.
 */
#include "game/minigames/leaf/leaf.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/scene_render.h"
#include "game/core/level_touch.h"

namespace game {

void Leaf::OnCreate() {
  rb = object()->GetComponent<engine::Rigidbody>();
  engine::Vec3 p = object()->transform.LocalPosition();
  // The shift is in the parent's space and added to the placed position; a range of 0 keeps that
  // axis where it was.
  p.x += engine::Random::Range(-randomX, randomX);
  p.z += engine::Random::Range(-randomZ, randomZ);
  object()->transform.SetLocalPosition(p);
  object()->transform.SetLocalRotation(engine::Quat::Euler(90, static_cast<float>(engine::Random::Range(0, 360)), 0));
  if (auto* r = object()->GetComponent<engine::MeshRenderer>()) {
    leafMat = &r->OwnMaterial();
    // One random value blends all channels together, so each tint lies between minColor and
    // maxColor.
    leafMat->SetColor(kColorProperty, engine::Lerp(minColor, maxColor, engine::Random::Value()));
  }
}

void Leaf::OnUpdate() {
  engine::Rigidbody* body = rb.Get();
  if (!body || !leafBlowerPoint || !level_touch::Held()) return;  // no push from a finger on the UI
  body->AddExplosionForce(force, leafBlowerPoint->transform.Position(), radius, 0, engine::ForceMode::Force);
}

void ParticleBoundaries::OnCreate() {
  if (!part) part = object()->GetComponent<engine::ParticleSystem>();
  if (engine::ParticleSystem* ps = part.Get())
    ps->collision.onCollision = [](const engine::ParticleCollisionEvent&) { engine::Log::Info("Hey"); };
}

}  // namespace game
