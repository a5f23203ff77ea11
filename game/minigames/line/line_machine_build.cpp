// The line-marking machines (classic, pro, turbo), each with spinning wheels and a shared paint
// bucket, the spray nozzle with its painter, mist and sound, and the character behind the
// handles in every skin of the game's skin list, with walk and idle animations.
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/mesh_builder.h"
#include "game/minigames/line/line_build.h"
#include "game/minigames/line/line_scenes.h"
#include "game/core/scene_kit.h"

namespace game::line {

using namespace engine;

namespace {

constexpr float kNozzleHeight = 0.3f;
// The nozzle runs this far ahead of the machine on an arm, so the chase camera, high behind it,
// sees the paint land rather than the chassis over it.
constexpr float kNozzleLead = 0.65f;
constexpr Color kTyre = Color::Hex(0x2e3440), kHub = Color::Hex(0xd8dee9), kSteel = Color::Hex(0x4c566a);

std::shared_ptr<Mesh> Share(Mesh m) { return std::make_shared<Mesh>(std::move(m)); }

// A tyre on the X axis with a cross of spokes, so its turning shows.
std::shared_ptr<Mesh> WheelMesh(float radius) {
  Mesh tyre = MeshBuilder::Cylinder(radius, 0.09f, 20), box = MeshBuilder::Box();
  return Share(MeshBuilder::Compose({
      {&tyre, Mat4::TRS({}, Quat::Euler(0, 0, 90), {1, 1, 1}), kTyre},
      {&box, Mat4::TRS({}, {}, {0.1f, radius * 1.5f, 0.06f}), kHub},
      {&box, Mat4::TRS({}, {}, {0.1f, 0.06f, radius * 1.5f}), kHub},
  }));
}

struct WheelSpot {
  Vec3 position;
  float radius;
};

struct MachineLook {
  const char* name;
  Color body;
  Vec3 chassis;  // size; it sits at the nozzle's height
  std::vector<WheelSpot> wheels;
  Vec3 bucketAt;
  bool tank, engine;
};

const MachineLook kLooks[kMachineCount] = {
    {"Classic", Color::Hex(0xffc83d), {0.56f, 0.08f, 0.8f}, {{{-0.33f, 0.2f, -0.3f}, 0.2f}, {{0.33f, 0.2f, -0.3f}, 0.2f}, {{0, 0.12f, 0.38f}, 0.12f}},
     {0, 0.5f, -0.12f}, false, false},
    {"Pro", Color::Hex(0xe84a4a), {0.72f, 0.1f, 1.0f}, {{{-0.42f, 0.18f, -0.36f}, 0.18f}, {{0.42f, 0.18f, -0.36f}, 0.18f},
     {{-0.42f, 0.18f, 0.36f}, 0.18f}, {{0.42f, 0.18f, 0.36f}, 0.18f}}, {0.16f, 0.52f, -0.2f}, true, false},
    {"Turbo", Color::Hex(0x3c8dff), {0.6f, 0.1f, 0.9f}, {{{-0.37f, 0.24f, -0.32f}, 0.24f}, {{0.37f, 0.24f, -0.32f}, 0.24f}, {{0, 0.14f, 0.42f}, 0.14f}},
     {0, 0.52f, -0.25f}, false, true},
};

std::shared_ptr<Mesh> BodyMesh(const MachineLook& look) {
  Mesh box = MeshBuilder::Box(), pipe = MeshBuilder::Cylinder(0.05f, 0.12f, 12);
  float y = kNozzleHeight;
  float front = -0.05f + look.chassis.z / 2;
  std::vector<MeshPart> parts = {
      {&box, Mat4::TRS({0, y, -0.05f}, {}, look.chassis), look.body},
      {&pipe, Mat4::TRS({0, y - 0.03f, kNozzleLead}, {}, {1, 1, 1}), kSteel},
      {&box, Mat4::TRS({0, y, (front + kNozzleLead) / 2}, {}, {0.05f, 0.04f, kNozzleLead - front}), kSteel},
      {&box, Mat4::TRS({0, 0.95f, -0.64f}, {}, {0.5f, 0.045f, 0.045f}), kSteel},
  };
  for (float x : {-0.22f, 0.22f})
    parts.push_back({&box, Mat4::TRS({x, 0.63f, -0.52f}, Quat::Euler(-28, 0, 0), {0.04f, 0.72f, 0.04f}), kSteel});
  if (look.tank) parts.push_back({&box, Mat4::TRS({-0.14f, 0.52f, 0.05f}, {}, {0.34f, 0.34f, 0.5f}), Color::Hex(0xf5f5f5)});
  if (look.engine) {
    parts.push_back({&box, Mat4::TRS({0, 0.47f, 0.18f}, {}, {0.34f, 0.24f, 0.3f}), Color::Hex(0x2b3a55)});
    parts.push_back({&pipe, Mat4::TRS({0.12f, 0.66f, 0.24f}, {}, {0.6f, 1.4f, 0.6f}), kSteel});
  }
  return Share(MeshBuilder::Compose(parts));
}

Object* BuildMachineModel(Scene& scene, Object* parent, const MachineLook& look, std::shared_ptr<Material> bucket,
                          MachineData& data) {
  Object* o = kit::Prop(scene, look.name, BodyMesh(look), Color::White(), {}, {1, 1, 1}, parent);
  Object* b = scene.CreateObject("Bucket", o);
  b->transform.localPosition = look.bucketAt;
  b->transform.localScale = {0.3f, 0.32f, 0.3f};
  b->AddComponent<MeshRenderer>(kit::Cylinder(), std::move(bucket), false);
  for (const WheelSpot& w : look.wheels) {
    Object* wheel = scene.CreateObject("Wheel", o);
    wheel->transform.localPosition = w.position;
    wheel->AddComponent<MeshRenderer>(WheelMesh(w.radius), kit::Paint(Color::White()), false);
    auto* spin = wheel->AddComponent<Rotate>();
    spin->speed = 0;
    spin->vector = {kRadToDeg / w.radius, 0, 0};  // rolls without slipping at speed 1 m/s
    data.wheelsRotate.push_back(spin);
  }
  data.obj = o;
  return o;
}

std::shared_ptr<Mesh> UpperMesh(const FigureLook& s) {
  Mesh box = MeshBuilder::Box(), head = MeshBuilder::Sphere(0.15f, 18, 12), cap = MeshBuilder::Cylinder(0.16f, 0.1f, 18);
  std::vector<MeshPart> parts = {
      {&box, Mat4::TRS({0, 1.0f, 0}, {}, {0.4f, 0.46f, 0.24f}), s.outfit},
      {&head, Mat4::TRS({0, 1.39f, 0}, {}, {1, 1, 1}), s.skin},
      {&cap, Mat4::TRS({0, 1.5f, 0}, {}, {1, 1, 1}), s.accent},
      {&box, Mat4::TRS({0, 1.46f, 0.15f}, {}, {0.26f, 0.03f, 0.14f}), s.accent},
  };
  for (float x : {-0.24f, 0.24f}) {
    parts.push_back({&box, Mat4::TRS({x, 1.02f, 0.14f}, Quat::Euler(-62, 0, 0), {0.11f, 0.42f, 0.11f}), s.outfit});
    parts.push_back({&box, Mat4::TRS({x * 0.92f, 0.94f, 0.33f}, {}, {0.1f, 0.1f, 0.1f}), s.skin});
  }
  return Share(MeshBuilder::Compose(parts));
}

std::shared_ptr<Mesh> LegMesh(const FigureLook& s) {
  Mesh box = MeshBuilder::Box();
  return Share(MeshBuilder::Compose({
      {&box, Mat4::TRS({0, -0.36f, 0}, {}, {0.15f, 0.72f, 0.17f}), s.trousers},
      {&box, Mat4::TRS({0, -0.74f, 0.05f}, {}, {0.16f, 0.08f, 0.26f}), Color::Hex(0x3b3b3b)},
  }));
}

// Legs swing from the hips and the body bobs twice a stride.
std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>> GaitClips() {
  static auto walk = [] {
    auto c = std::make_shared<AnimationClip>("walk", 0.6f, true);
    for (auto [t, a] : {std::pair{0.0f, 24.0f}, {0.3f, -24.0f}, {0.6f, 24.0f}}) {
      c->Euler("LegL", t, {a, 0, 0});
      c->Euler("LegR", t, {-a, 0, 0});
    }
    for (float t : {0.0f, 0.3f, 0.6f}) c->Position("Upper", t, {0, 0, 0});
    for (float t : {0.15f, 0.45f}) c->Position("Upper", t, {0, 0.035f, 0});
    return c;
  }();
  static auto idle = [] {
    auto c = std::make_shared<AnimationClip>("idle", 2.0f, true);
    c->Euler("LegL", 0, {}).Euler("LegR", 0, {});
    c->Position("Upper", 0, {}).Position("Upper", 1, {0, 0.012f, 0}).Position("Upper", 2, {});
    return c;
  }();
  return {walk, idle};
}

Object* BuildCharacter(Scene& scene, Object* parent, int index, const FigureLook& look, Animator*& animator) {
  Object* o = scene.CreateObject("Skin" + std::to_string(index), parent);
  o->transform.localPosition = {0, 0, -1.0f - kNozzleLead};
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

void BuildSpray(Scene& scene, Machine& m) {
  m.sprayFx = scene.CreateObject("SprayFx", m.root);
  m.sprayMaterial = std::make_shared<Material>(Color(1, 1, 1, 0.5f), Shading::Unlit);
  m.sprayMaterial->transparent = true;
  Object* fan = scene.CreateObject("Fan", m.sprayFx);
  fan->transform.localPosition = {0, kNozzleHeight * 0.5f - 0.02f, 0};
  fan->transform.localScale = {0.26f, kNozzleHeight - 0.04f, 0.2f};
  fan->AddComponent<MeshRenderer>(kit::Cone(), m.sprayMaterial, false);
  Object* mist = scene.CreateObject("Mist", m.sprayFx);
  mist->transform.localPosition = {0, kNozzleHeight, 0};
  mist->transform.localRotation = Quat::Euler(90, 0, 0);
  m.spray = mist->AddComponent<ParticleSystem>();
  m.spray->shape.type = ParticleShapeType::Cone;
  m.spray->shape.radius = 0.03f;
  m.spray->shape.angle = 22;
  m.spray->main.startSpeed = 1.2f;
  m.spray->main.startLifetime = 0.25f;
  m.spray->main.startSize = 0.06f;
  m.spray->main.simulationSpace = SimulationSpace::World;
  m.spray->main.maxParticles = 120;
  m.spray->emission.rateOverTime = 80;
  Object* hits = scene.CreateObject("Hits", m.sprayFx);
  hits->transform.localPosition = {0, 0.03f, 0};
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

void BuildNozzle(Scene& scene, Machine& m) {
  m.nozzle = scene.CreateObject("Nozzle", m.root);
  m.nozzle->transform.localPosition = {0, kNozzleHeight, 0};
  m.nozzle->transform.localRotation = Quat::Euler(90, 0, 0);  // forward points at the ground
  Object* aim = scene.CreateObject("Aim", m.nozzle);
  aim->transform.localPosition = {0, 0, 1};
  m.decal = m.nozzle->AddComponent<PaintDecalComponent>();
  m.decal->scale = {kLineWidth, kLineWidth, 1};
  m.decal->brush = BrushShape::Soft;
  m.decal->hardness = 0.75f;
  m.tool = m.nozzle->AddComponent<PainterComponent>();
  m.tool->decal = m.decal;
  m.tool->end = aim;
  m.tool->SetEnabled(false);
}

}  // namespace

Machine BuildMachine(Scene& scene, Object* parent, const std::vector<FigureLook>& skins) {
  Machine m;
  m.root = scene.CreateObject("Machine", parent);
  m.follower = m.root->AddComponent<SplineFollowerComponent>();
  m.sound = m.root->AddComponent<AudioSource>();
  m.sound->clip = GetBuiltinClip(BuiltinSound::SprayHiss);
  m.sound->playOnAwake = false;
  m.sound->loop = true;
  m.sound->volume = 0.6f;
  BuildNozzle(scene, m);
  BuildSpray(scene, m);
  m.bucketMaterial = std::make_shared<Material>(Color::White(), Shading::TopSide);
  m.skins = m.root->AddComponent<SkinController>();
  for (const MachineLook& look : kLooks) {
    m.skins->machineList.emplace_back();
    BuildMachineModel(scene, m.root, look, m.bucketMaterial, m.skins->machineList.back())->transform.localPosition = {
        0, 0, -kNozzleLead};
  }
  for (size_t s = 0; s < skins.size(); ++s) {
    Animator* animator = nullptr;
    m.skins->skinList.push_back(BuildCharacter(scene, m.root, static_cast<int>(s), skins[s], animator));
    m.skins->animList.push_back(animator);
  }
  return m;
}

}  // namespace game::line

namespace game {

int LineMachineCount() { return line::kMachineCount; }

LineMachineFacts LineMachine(int machine) {
  const line::MachineLook& look = line::kLooks[machine >= 0 && machine < line::kMachineCount ? machine : 0];
  return {look.name, look.body, look.tank, look.engine};
}

engine::Object* BuildLineMachineModel(engine::Scene& scene, engine::Object* parent, int machine) {
  if (machine < 0 || machine >= line::kMachineCount) return nullptr;
  MachineData unused;  // nothing drives the wheels of a model on show
  auto bucket = std::make_shared<engine::Material>(engine::Color::White(), engine::Shading::TopSide);
  bucket->SetColor(engine::Material::kTopColor, engine::Color::Hex(0xf2f2ee));
  bucket->SetColor(engine::Material::kSideColor, engine::Color::Hex(0xc9ced8));
  return line::BuildMachineModel(scene, parent, line::kLooks[machine], std::move(bucket), unused);
}

}  // namespace game
