// The machines' models: body, arm and nozzle pipe, handles, a tank or an engine, the paint bucket
// and wheels with a cross of spokes, so their turning shows.
#include "game/core/line_machine_model.h"

#include "engine/render/mesh_builder.h"
#include "engine/render/scene_render.h"
#include "game/core/scene_kit.h"

namespace game {

using namespace engine;

namespace {

constexpr Color kTyre = Color::Hex(0x2e3440), kHub = Color::Hex(0xd8dee9), kSteel = Color::Hex(0x4c566a);

std::shared_ptr<Mesh> Share(Mesh m) { return std::make_shared<Mesh>(std::move(m)); }

// A tyre on the X axis with a cross of spokes, so its turning shows.
std::shared_ptr<Mesh> WheelMesh(float radius) {
  Mesh tyre = MeshBuilder::Cylinder(radius, 0.09f, 20), box = MeshBuilder::Box();
  // The spoke boxes are 0.1 wide against the tyre's 0.09, so they stand 0.005 proud on both faces.
  // For radius 0.2 they are 0.3 long, inside the tyre's 0.4 across.
  return Share(MeshBuilder::Compose({
      {&tyre, Mat4::TRS({}, Quat::Euler(0, 0, 90), {1, 1, 1}), kTyre},
      {&box, Mat4::TRS({}, {}, {0.1f, radius * 1.5f, 0.06f}), kHub},
      {&box, Mat4::TRS({}, {}, {0.1f, 0.06f, radius * 1.5f}), kHub},
  }));
}

// Every wheel in kLooks has its y equal to its radius, which rests it on the ground at y 0; change
// both together.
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

// Indexed by machine number, with entry 0 as LineMachine's fallback. The heights are worked out by
// hand from the chassis top: Classic's is 0.3 + 0.08 / 2 = 0.34, which is where its 0.32 high
// bucket, centred at y 0.5, ends.
const MachineLook kLooks[kMachineCount] = {
    {"Classic", Color::Hex(0xffc83d), {0.56f, 0.08f, 0.8f}, {{{-0.33f, 0.2f, -0.3f}, 0.2f}, {{0.33f, 0.2f, -0.3f}, 0.2f}, {{0, 0.12f, 0.38f}, 0.12f}},
     {0, 0.5f, -0.12f}, false, false},
    {"Pro", Color::Hex(0xe84a4a), {0.72f, 0.1f, 1.0f}, {{{-0.42f, 0.18f, -0.36f}, 0.18f}, {{0.42f, 0.18f, -0.36f}, 0.18f},
     {{-0.42f, 0.18f, 0.36f}, 0.18f}, {{0.42f, 0.18f, 0.36f}, 0.18f}}, {0.16f, 0.52f, -0.2f}, true, false},
    {"Turbo", Color::Hex(0x3c8dff), {0.6f, 0.1f, 0.9f}, {{{-0.37f, 0.24f, -0.32f}, 0.24f}, {{0.37f, 0.24f, -0.32f}, 0.24f}, {{0, 0.14f, 0.42f}, 0.14f}},
     {0, 0.52f, -0.25f}, false, true},
};

// Composes the parts that stay fixed to the machine into one mesh; the bucket and wheels are left
// out because they need their own material and their own turning.
std::shared_ptr<Mesh> BodyMesh(const MachineLook& look) {
  Mesh box = MeshBuilder::Box(), pipe = MeshBuilder::Cylinder(0.05f, 0.12f, 12);
  float y = kMachineNozzleHeight;
  // Front face of the chassis, whose centre is 0.05 behind the origin. The arm fills the gap from
  // there to the nozzle: for Classic front is 0.35, so the arm is 0.3 long and centred at 0.5.
  float front = -0.05f + look.chassis.z / 2;
  std::vector<MeshPart> parts = {
      {&box, Mat4::TRS({0, y, -0.05f}, {}, look.chassis), look.body},
      {&pipe, Mat4::TRS({0, y - 0.03f, kMachineNozzleLead}, {}, {1, 1, 1}), kSteel},
      {&box, Mat4::TRS({0, y, (front + kMachineNozzleLead) / 2}, {}, {0.05f, 0.04f, kMachineNozzleLead - front}), kSteel},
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

}  // namespace

Object* BuildLineMachineModel(Scene& scene, Object* parent, int machine, std::shared_ptr<Material> bucket,
                              std::vector<Rotate*>* wheels) {
  if (machine < 0 || machine >= kMachineCount) return nullptr;
  const MachineLook& look = kLooks[machine];
  Object* o = kit::Prop(scene, look.name, BodyMesh(look), Color::White(), {}, {1, 1, 1}, parent);
  Object* b = scene.CreateObject("Bucket", o);
  b->transform.SetLocalPosition(look.bucketAt);
  b->transform.SetLocalScale({0.3f, 0.32f, 0.3f});
  b->AddComponent<MeshRenderer>(kit::Cylinder(), std::move(bucket), false);
  for (const WheelSpot& w : look.wheels) {
    Object* wheel = scene.CreateObject("Wheel", o);
    wheel->transform.SetLocalPosition(w.position);
    wheel->AddComponent<MeshRenderer>(WheelMesh(w.radius), kit::Paint(Color::White()), false);
    auto* spin = wheel->AddComponent<Rotate>();
    spin->speed = 0;
    // In degrees per second: a wheel of radius 0.2 turns 1 / 0.2 = 5 radians, about 286 degrees,
    // for each metre, so smaller wheels turn faster.
    spin->vector = {kRadToDeg / w.radius, 0, 0};  // rolls without slipping at speed 1 m/s
    // Appended without clearing, so a list passed for two machines holds the wheels of both.
    if (wheels) wheels->push_back(spin);
  }
  return o;
}

LineMachineFacts LineMachine(int machine) {
  const MachineLook& look = kLooks[machine >= 0 && machine < kMachineCount ? machine : 0];
  return {look.name, look.body, look.tank, look.engine};
}

Object* BuildLineMachineModel(Scene& scene, Object* parent, int machine) {
  auto bucket = std::make_shared<Material>(Color::White(), Shading::TopSide);
  bucket->SetColor(Material::kTopColor, Color::Hex(0xf2f2ee));
  bucket->SetColor(Material::kSideColor, Color::Hex(0xc9ced8));
  return BuildLineMachineModel(scene, parent, machine, std::move(bucket), nullptr);
}

}  // namespace game
