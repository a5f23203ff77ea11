// The line-marking machine: the models of every machine (one shown) sharing one paint bucket, the
// spray nozzle with its painter, mist and sound, and the character behind the handles in every
// skin of the game's skin list, with walk and idle animations.
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/mesh_builder.h"
#include "game/core/line_machine_model.h"
#include "game/core/scene_kit.h"
#include "game/minigames/line/line_build.h"

namespace game::line {

using namespace engine;

namespace {

constexpr float kNozzleHeight = kMachineNozzleHeight, kNozzleLead = kMachineNozzleLead;

std::shared_ptr<Mesh> Share(Mesh m) { return std::make_shared<Mesh>(std::move(m)); }

// Merges body, head, cap and arms into one mesh, so the whole upper part moves as one object. The
// parts point at the local meshes, which must therefore live until Compose has run.
std::shared_ptr<Mesh> UpperMesh(const FigureLook& s) {
  Mesh box = MeshBuilder::Box(), head = MeshBuilder::Sphere(0.15f, 18, 12), cap = MeshBuilder::Cylinder(0.16f, 0.1f, 18);
  std::vector<MeshPart> parts = {
      {&box, Mat4::TRS({0, 1.0f, 0}, {}, {0.4f, 0.46f, 0.24f}), s.outfit},
      {&head, Mat4::TRS({0, 1.39f, 0}, {}, {1, 1, 1}), s.skin},
      {&cap, Mat4::TRS({0, 1.5f, 0}, {}, {1, 1, 1}), s.accent},
      {&box, Mat4::TRS({0, 1.46f, 0.15f}, {}, {0.26f, 0.03f, 0.14f}), s.accent},
  };
  // One pass per side: an arm tilted forwards, then a hand set slightly further in, at 0.24 *
  // 0.92, about 0.22 from the middle.
  for (float x : {-0.24f, 0.24f}) {
    parts.push_back({&box, Mat4::TRS({x, 1.02f, 0.14f}, Quat::Euler(-62, 0, 0), {0.11f, 0.42f, 0.11f}), s.outfit});
    parts.push_back({&box, Mat4::TRS({x * 0.92f, 0.94f, 0.33f}, {}, {0.1f, 0.1f, 0.1f}), s.skin});
  }
  return Share(MeshBuilder::Compose(parts));
}

// The mesh's origin is the hip, so turning the object swings the leg from there. The shoe's centre
// at -0.74 less half its 0.08 height puts the sole at -0.78, which is why BuildCharacter hangs the
// legs at 0.78.
std::shared_ptr<Mesh> LegMesh(const FigureLook& s) {
  Mesh box = MeshBuilder::Box();
  return Share(MeshBuilder::Compose({
      {&box, Mat4::TRS({0, -0.36f, 0}, {}, {0.15f, 0.72f, 0.17f}), s.trousers},
      {&box, Mat4::TRS({0, -0.74f, 0.05f}, {}, {0.16f, 0.08f, 0.26f}), Color::Hex(0x3b3b3b)},
  }));
}

// Legs swing from the hips and the body bobs twice a stride.
std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>> GaitClips() {
  // Both clips are built on first use and shared by all skins. First and last keys are equal, so
  // the loop closes without a jump, and the two legs swing in opposite directions.
  static auto walk = [] {
    auto c = std::make_shared<AnimationClip>("walk", 0.6f, true);
    for (auto [t, a] : {std::pair{0.0f, 24.0f}, {0.3f, -24.0f}, {0.6f, 24.0f}}) {
      c->Euler("LegL", t, {a, 0, 0});
      c->Euler("LegR", t, {-a, 0, 0});
    }
    for (float t : {0.0f, 0.3f, 0.6f}) c->Position("Upper", t, {0, 0, 0});
    // The body is highest at 0.15 and 0.45, halfway between the leg keys, when the legs pass each
    // other.
    for (float t : {0.15f, 0.45f}) c->Position("Upper", t, {0, 0.035f, 0});
    return c;
  }();
  static auto idle = [] {
    auto c = std::make_shared<AnimationClip>("idle", 2.0f, true);
    // Idle also keys the legs, so they are set straight instead of being left where the walk
    // stopped.
    c->Euler("LegL", 0, {}).Euler("LegR", 0, {});
    c->Position("Upper", 0, {}).Position("Upper", 1, {0, 0.012f, 0}).Position("Upper", 2, {});
    return c;
  }();
  return {walk, idle};
}

// Returns the skin's object and hands its animator back through the last parameter.
Object* BuildCharacter(Scene& scene, Object* parent, int index, const FigureLook& look, Animator*& animator) {
  Object* o = scene.CreateObject("Skin" + std::to_string(index), parent);
  o->transform.SetLocalPosition({0, 0, -1.0f - kNozzleLead});
  // The names Upper, LegL and LegR are the ones the clips address, so renaming a part here means
  // renaming it in GaitClips too.
  kit::Prop(scene, "Upper", UpperMesh(look), Color::White(), {}, {1, 1, 1}, o);
  auto legs = LegMesh(look);
  kit::Prop(scene, "LegL", legs, Color::White(), {-0.1f, 0.78f, 0}, {1, 1, 1}, o, false);
  kit::Prop(scene, "LegR", legs, Color::White(), {0.1f, 0.78f, 0}, {1, 1, 1}, o, false);
  auto [walk, idle] = GaitClips();
  animator = o->AddComponent<Animator>();
  animator->AddState("idle", idle);
  animator->AddState("walk", walk);
  animator->SetDefaultState("idle");
  return o;
}

// Gathers fan, mist and ground hits under one object, so a single SetActive switches all the
// visible spray. The fan's material is kept in the machine so that it can be recoloured later.
void BuildSpray(Scene& scene, Machine& m) {
  m.sprayFx = scene.CreateObject("SprayFx", m.root);
  m.sprayMaterial = std::make_shared<Material>(Color(1, 1, 1, 0.5f), Shading::Unlit);
  m.sprayMaterial->transparent = true;
  Object* fan = scene.CreateObject("Fan", m.sprayFx);
  // For a cone one unit high and centred on its origin, this offset and the scale below make the
  // fan reach from the ground to 0.04 under the nozzle.
  fan->transform.SetLocalPosition({0, kNozzleHeight * 0.5f - 0.02f, 0});
  fan->transform.SetLocalScale({0.26f, kNozzleHeight - 0.04f, 0.2f});
  fan->AddComponent<MeshRenderer>(kit::Cone(), m.sprayMaterial, false);
  Object* mist = scene.CreateObject("Mist", m.sprayFx);
  mist->transform.SetLocalPosition({0, kNozzleHeight, 0});
  mist->transform.SetLocalRotation(Quat::Euler(90, 0, 0));
  m.spray = mist->AddComponent<ParticleSystem>();
  m.spray->shape.type = ParticleShapeType::Cone;
  m.spray->shape.radius = 0.03f;
  m.spray->shape.angle = 22;
  m.spray->main.startSpeed = 1.2f;
  m.spray->main.startLifetime = 0.25f;
  m.spray->main.startSize = 0.06f;
  // Particles simulated in world space stay where they were sprayed instead of being dragged along
  // with the machine.
  m.spray->main.simulationSpace = SimulationSpace::World;
  m.spray->main.maxParticles = 120;
  // At 80 a second and a lifetime of 0.25 about 20 droplets are alive at once, well under the
  // limit of 120. The hits below come to 40 * 0.35 = 14 of 60.
  m.spray->emission.rateOverTime = 80;
  Object* hits = scene.CreateObject("Hits", m.sprayFx);
  hits->transform.SetLocalPosition({0, 0.03f, 0});
  m.hit = hits->AddComponent<ParticleSystem>();
  m.hit->shape.type = ParticleShapeType::Sphere;
  m.hit->shape.radius = 0.06f;
  m.hit->shape.randomDirection = true;
  m.hit->main.startSpeed = 0.5f;
  m.hit->main.startLifetime = 0.35f;
  m.hit->main.startSize = 0.04f;
  m.hit->main.gravityModifier = 0.3f;
  m.hit->main.simulationSpace = SimulationSpace::World;
  m.hit->main.maxParticles = 60;
  m.hit->emission.rateOverTime = 40;
  m.sprayFx->SetActive(false);
}

// Builds the part that paints. The aim object lies one unit along the nozzle's forward, so after
// the quarter turn it is straight below, and the painter takes it as its end point.
void BuildNozzle(Scene& scene, Machine& m) {
  m.nozzle = scene.CreateObject("Nozzle", m.root);
  m.nozzle->transform.SetLocalPosition({0, kNozzleHeight, 0});
  m.nozzle->transform.SetLocalRotation(Quat::Euler(90, 0, 0));  // forward points at the ground
  Object* aim = scene.CreateObject("Aim", m.nozzle);
  aim->transform.SetLocalPosition({0, 0, 1});
  m.decal = m.nozzle->AddComponent<PaintDecalComponent>();
  m.decal->scale = {kLineWidth, kLineWidth, 1};
  m.decal->brush = BrushShape::Soft;
  m.decal->hardness = 0.75f;
  m.tool = m.nozzle->AddComponent<PainterComponent>();
  m.tool->decal = m.decal;
  m.tool->end = aim;
  // The enabled flag is the spray switch, so the painter starts disabled and lays no paint before
  // it is turned on.
  m.tool->SetEnabled(false);
}

}  // namespace

// Everything hangs under one root that carries the path follower, so models, nozzle, spray and
// characters ride together. The root marks the nozzle's place on the path; models and characters
// are set back from it by kNozzleLead.
Machine BuildMachine(Scene& scene, Object* parent, const std::vector<FigureLook>& skins) {
  Machine m;
  m.root = scene.CreateObject("Machine", parent);
  m.follower = m.root->AddComponent<SplineFollowerComponent>();
  m.sound = m.root->AddComponent<AudioSource>();
  m.sound->clip = GetBuiltinClip(BuiltinSound::SprayHiss);
  // The hiss belongs to the spray, so it must not begin with the scene.
  m.sound->playOnAwake = false;
  m.sound->loop = true;
  m.sound->volume = 0.6f;
  BuildNozzle(scene, m);
  BuildSpray(scene, m);
  m.bucketMaterial = std::make_shared<Material>(Color::White(), Shading::TopSide);
  m.skins = m.root->AddComponent<SkinController>();
  for (int i = 0; i < kMachineCount; ++i) {
    // A fresh list for each model keeps its wheels stored with it, so the wheels of one machine
    // are not mixed with another's.
    std::vector<Rotate*> wheels;
    Object* model = BuildLineMachineModel(scene, m.root, i, m.bucketMaterial, &wheels);
    model->transform.SetLocalPosition({0, 0, -kNozzleLead});
    m.skins->machineList.push_back({model, {wheels.begin(), wheels.end()}});
  }
  for (size_t s = 0; s < skins.size(); ++s) {
    Animator* animator = nullptr;
    // Skin and animator are pushed together, so the same index in both lists means the same
    // character.
    m.skins->skinList.push_back(BuildCharacter(scene, m.root, static_cast<int>(s), skins[s], animator));
    m.skins->animList.push_back(animator);
  }
  return m;
}

}  // namespace game::line
