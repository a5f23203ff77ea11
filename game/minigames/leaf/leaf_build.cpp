/*
 * Builds the parts a leaf scene is assembled from: a level with its ground, leaves and cameras,
 * and the blower's air. BuildLevel hangs a level's parts under one object and returns the
 * references the controller needs, so that object can stand for the whole level. BuildAir returns
 * the nozzle, which is then passed to BuildLevel as the point physical leaves are pushed from, so
 * the air has to exist before the levels. Wind and puff start switched off. FollowHeading turns
 * the air with the character.
 */
#include "game/minigames/leaf/leaf_build.h"

#include <cmath>

#include "engine/particles/wind_zone.h"
#include "engine/physics/physics_components.h"
#include "engine/render/scene_render.h"
#include "game/minigames/leaf/leaf.h"
#include "game/minigames/walk/walk_build.h"
#include "game/core/scene_kit.h"

namespace game::leaf {

using namespace engine;

namespace {

constexpr float kGroundTop = 0.02f;
constexpr float kForever = 1e6f;  // leaves lie until blown away

// Strews the loose leaves as one burst at time 0 that is never repeated. The huge lifetime keeps
// them lying there, so leaves disappear through the kill volumes rather than by age.
ParticleSystem* LeafParticles(Scene& scene, Object* level, const LeafLevelContent& l) {
  Object* o = scene.CreateObject("PsLeafs", level);
  o->transform.SetLocalPosition(l.area.center + Vec3{0, kGroundTop + 0.03f, 0});
  o->transform.SetLocalRotation(Quat::Euler(-90, 0, 0));  // the box's depth is the ground's height
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = 1;
  ps->main.startLifetime = kForever;
  ps->main.startSpeed = 0;
  ps->main.startSize = MinMaxFloat(0.16f, 0.26f);
  ps->main.startRotation = MinMaxFloat(0, 360);
  ps->main.startColor = MinMaxColor(l.leafColorMin, l.leafColorMax);
  ps->main.gravityModifier = 0.3f;
  ps->main.drag = 2.5f;
  ps->main.simulationSpace = SimulationSpace::World;
  // Capacity stays at least 1 even for a level without leaves, where the burst below is skipped as
  // well.
  ps->main.maxParticles = std::max(l.leafCount, 1);
  ps->emission.rateOverTime = 0;
  if (l.leafCount > 0) ps->emission.bursts.push_back({0, l.leafCount, 1, 0.01f});
  ps->shape.type = ParticleShapeType::Box;
  // After the -90 degree turn the box's y runs along the world's z. Taking 0.4 off each size
  // leaves a 0.2 margin per side, so an 8 x 6 area is strewn over 7.6 x 5.6 and no leaf starts on
  // the very edge.
  ps->shape.boxSize = {l.area.size.x - 0.4f, l.area.size.y - 0.4f, 0};
  ps->collision.enabled = true;
  ps->collision.planes.push_back({l.area.center + Vec3{0, kGroundTop + 0.02f, 0}, {0, 1, 0}});
  ps->collision.bounce = 0;
  ps->collision.dampen = 0;  // leaves slide on the ground; the drag stops them
  Vec3 c = l.area.center;
  // The true flag makes this volume kill what leaves the box; the cut corner's false below kills
  // what enters it.
  ps->killVolumes.push_back({c, {l.area.size.x, 20, l.area.size.y}, true});
  if (l.area.cutCorner.size() == 2) {
    // First letter picks the z side, second the x side. With "ne", an 8 x 6 area and a 2 x 2 cut,
    // the offset is (3, 0, 2): the box covers x 2 to 4 and z 1 to 3, flush with the corner.
    float sx = l.area.cutCorner[1] == 'e' ? 1.0f : -1.0f, sz = l.area.cutCorner[0] == 'n' ? 1.0f : -1.0f;
    Vec3 cut{sx * (l.area.size.x - l.area.cutSize.x) / 2, 0, sz * (l.area.size.y - l.area.cutSize.y) / 2};
    ps->killVolumes.push_back({c + cut, {l.area.cutSize.x, 20, l.area.cutSize.y}, false});
  }
  return ps;
}

void RigidLeaves(Scene& scene, Object* level, const LeafLevelContent& l, const LeafTuning& t, Object* blowerPoint) {
  Object* parent = scene.CreateObject("Leaves", level);
  for (int i = 0; i < l.rigidLeaves; ++i) {
    Object* o = kit::Prop(scene, "Leaf", kit::Box(), Color::White(), l.area.center + Vec3{0, kGroundTop + 0.06f, 0},
                          {0.34f, 0.26f, 0.03f}, parent, false);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {1, 1, 1};
    auto* rb = o->AddComponent<Rigidbody>();
    rb->mass = 0.05f;
    rb->drag = 1.5f;
    rb->friction = 0.8f;
    auto* leaf = o->AddComponent<Leaf>();
    leaf->leafBlowerPoint = blowerPoint;
    // Scaled by the mass so that force over mass stays equal to pushForce: 6 x 0.05 gives 0.3. A
    // change of mass above then leaves the tuned push alone.
    leaf->force = t.pushForce * rb->mass;
    leaf->radius = t.pushRadius;
    leaf->randomX = l.area.size.x * 0.4f;
    leaf->randomZ = l.area.size.y * 0.4f;
    leaf->minColor = l.leafColorMin;
    leaf->maxColor = l.leafColorMax;
  }
}

}  // namespace

LeafLevel BuildLevel(Scene& scene, Object* parent, const LeafLevelContent& l, int index, const LeafTuning& t,
                     Object* blowerPoint) {
  LeafLevel out;
  Object* level = scene.CreateObject("LeafLevel" + std::to_string(index), parent);
  walk::BuildArea(scene, level, l.area, l.groundColor, kGroundTop);
  out.obj = level;
  out.psLeafs = LeafParticles(scene, level, l);
  RigidLeaves(scene, level, l, t, blowerPoint);
  // The level's start is relative to the area's centre; it becomes a world position here, before
  // the pivot camera is built from it.
  out.startPosition = l.area.center + l.startPosition;
  out.pivotCamera = walk::BuildPivotCamera(scene, level, out.startPosition);
  out.finalCamTransition = walk::BuildFinalCamera(scene, level, l.area);
  return out;
}

Air BuildAir(Scene& scene, Object* charSet, const LeafTuning& t) {
  Air a;
  a.root = scene.CreateObject("Air", charSet);
  a.nozzle = scene.CreateObject("Nozzle", a.root);
  a.nozzle->transform.SetLocalPosition({0.2f, 0.45f, 0.7f});
  a.windzone = scene.CreateObject("WindZone", a.root);
  a.windzone->transform.SetLocalPosition({0, 0.3f, t.windAhead});
  a.windzone->AddComponent<WindZone>(WindMode::Spherical, t.windStrength, t.windRadius);
  a.windzone->SetActive(false);
  Object* puff = scene.CreateObject("Puff", a.nozzle);
  a.puff = puff->AddComponent<ParticleSystem>();
  a.puff->shape.type = ParticleShapeType::Cone;
  a.puff->shape.angle = 18;
  a.puff->shape.radius = 0.05f;
  a.puff->main.startSpeed = 6;
  a.puff->main.startLifetime = 0.3f;
  a.puff->main.startSize = 0.12f;
  a.puff->main.startColor = Color(1, 1, 1, 0.35f);
  a.puff->main.simulationSpace = SimulationSpace::World;
  // 60 puffs a second living 0.3 s make about 18 at a time, well under this cap.
  a.puff->main.maxParticles = 80;
  // Keeps the wind zone from pushing the puff's own particles.
  a.puff->main.externalForces = 0;
  a.puff->emission.rateOverTime = 60;
  a.puff->emission.enabled = false;
  return a;
}

// Runs in the late update, so a turn made in the same frame's update is already included.
void FollowHeading::OnLateUpdate() {
  LeafBlowerController* l = level.Get();
  if (l && l->charMesh) object()->transform.SetRotation(l->charMesh->transform.Rotation());
}

}  // namespace game::leaf
