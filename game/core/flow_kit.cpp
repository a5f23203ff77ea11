#include "game/core/flow_kit.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/camera/camera_brain.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/scene_render.h"
#include "game/core/look_key.h"
#include "game/core/scene_kit.h"

namespace game::flowkit {

using namespace engine;

namespace {

const Color kShoe = Color::Hex(0x2e3440), kEye = Color::Hex(0x1d2b4a);

// The rotation that turns direction a into direction b.
Quat FromTo(Vec3 a, Vec3 b) {
  a = a.Normalized();
  b = b.Normalized();
  Vec3 axis = Cross(a, b);
  float d = Clamp(Dot(a, b), -1.0f, 1.0f);
  if (axis.Length() < 1e-5f) return d > 0 ? Quat::Identity() : Quat::AxisAngle({1, 0, 0}, 180);
  return Quat::AxisAngle(axis, std::acos(d) * kRadToDeg);
}

struct Body {
  Mesh box = MeshBuilder::Box(), cyl = MeshBuilder::Cylinder(0.5f, 1.0f, 16);
  Mesh capsule = MeshBuilder::Capsule(0.5f, 2.0f, 16, 4), sphere = MeshBuilder::Sphere(0.5f, 16, 12);
  std::vector<MeshPart> parts;

  void Add(const Mesh& m, Vec3 at, Vec3 size, Color c, Quat r = {}) {
    parts.push_back({&m, Mat4::TRS(at, r, size), c});
  }
  // An arm from the shoulder to the hand, with the hand at its end.
  void Arm(Vec3 shoulder, Vec3 hand, Color sleeve, Color skin) {
    Vec3 d = hand - shoulder;
    Add(capsule, shoulder + d * 0.5f, {0.15f, d.Length() / 2.0f, 0.15f}, sleeve, FromTo({0, -1, 0}, d));
    Add(sphere, hand, {0.17f, 0.17f, 0.17f}, skin);
  }
  // Legs, hips, torso, arms and head shared by everyone; the right arm follows the pose.
  void Person(const FigureLook& look, Pose pose) {
    for (float x : {-0.12f, 0.12f}) {
      Add(box, {x, 0.05f, 0.04f}, {0.17f, 0.1f, 0.3f}, kShoe);
      Add(cyl, {x, 0.47f, 0}, {0.2f, 0.8f, 0.2f}, look.trousers);
    }
    Add(box, {0, 0.9f, 0}, {0.44f, 0.22f, 0.26f}, look.trousers);
    Add(capsule, {0, 1.22f, 0}, {0.52f, 0.36f, 0.34f}, look.outfit);
    Arm({-0.31f, 1.45f, 0}, {-0.4f, 0.86f, 0.02f}, look.outfit, look.skin);
    Vec3 hand = pose == Pose::Waving     ? Vec3{0.5f, 1.98f, 0.08f}
                : pose == Pose::Reaching ? Vec3{0.08f, 1.16f, 0.52f}
                                         : Vec3{0.4f, 0.86f, 0.02f};
    Arm({0.31f, 1.45f, 0}, hand, look.outfit, look.skin);
    Add(sphere, {0, 1.8f, 0}, {0.42f, 0.42f, 0.42f}, look.skin);
    for (float x : {-0.075f, 0.075f}) Add(sphere, {x, 1.83f, 0.18f}, {0.06f, 0.07f, 0.04f}, kEye);
  }
  std::shared_ptr<Mesh> Build() { return std::make_shared<Mesh>(MeshBuilder::Compose(parts)); }
};

}  // namespace

namespace {

std::shared_ptr<Mesh> BuildPainter(const FigureLook& look, Pose pose) {
  Body b;
  b.Person(look, pose);
  b.Add(b.cyl, {0, 1.97f, 0}, {0.44f, 0.12f, 0.44f}, look.accent);
  b.Add(b.box, {0, 1.93f, 0.2f}, {0.34f, 0.03f, 0.24f}, look.accent);
  b.Add(b.box, {0, 1.3f, 0.165f}, {0.3f, 0.22f, 0.02f}, look.accent);  // the company badge on the chest
  return b.Build();
}

std::shared_ptr<Mesh> BuildCustomer(const FigureLook& look, Pose pose) {
  Body b;
  b.Person(look, pose);
  b.Add(b.sphere, {0, 1.9f, -0.03f}, {0.45f, 0.3f, 0.44f}, look.accent);
  b.Add(b.box, {0, 1.49f, 0.16f}, {0.18f, 0.08f, 0.04f}, Color::White());
  b.Add(b.box, {0, 1.33f, 0.175f}, {0.07f, 0.28f, 0.03f}, look.accent);
  return b.Build();
}

// Built once per figure, look and pose and kept for the run: the shop, the level start, the
// walking rig and the world scenes show the same few figures on every build of their scenes,
// and meshes are only drawn.
std::shared_ptr<Mesh> Kept(const char* figure, std::shared_ptr<Mesh> (*build)(const FigureLook&, Pose),
                           const FigureLook& look, Pose pose) {
  static auto* built = new std::map<std::string, std::shared_ptr<Mesh>>();
  std::string key = std::string(figure) + "|" + std::to_string(static_cast<int>(pose));
  AddToKey(key, {look.outfit, look.trousers, look.accent, look.skin});
  std::shared_ptr<Mesh>& kept = (*built)[key];
  if (!kept) kept = build(look, pose);
  return kept;
}

}  // namespace

std::shared_ptr<Mesh> PainterMesh(const FigureLook& look, Pose pose) { return Kept("painter", BuildPainter, look, pose); }

std::shared_ptr<Mesh> CustomerMesh(const FigureLook& look, Pose pose) { return Kept("customer", BuildCustomer, look, pose); }

Object* Prop(Scene& scene, const std::string& name, std::shared_ptr<Mesh> mesh, Color color, Vec3 position, Vec3 scale,
             float yaw, Object* parent) {
  Object* o = kit::Prop(scene, name, std::move(mesh), color, position, scale, parent);
  o->transform.SetLocalRotation(Quat::Euler(0, yaw, 0));
  return o;
}

Object* VirtualCam(Scene& scene, const std::string& name, Vec3 position, Vec3 lookAt, float fov, Object* parent) {
  Object* o = scene.CreateObject(name, parent);
  o->transform.SetPosition(position);
  o->transform.SetRotation(LookRotation(lookAt - position));
  o->AddComponent<VirtualCamera>()->fieldOfView = fov;
  return o;
}

namespace {
// The brain writes the pose; the field of view goes to the camera that renders.
class FovFromBrain : public Component {
 public:
  void OnLateUpdate() override {
    auto* brain = object()->GetComponent<CameraBrain>();
    auto* cam = object()->GetComponent<SceneCamera>();
    if (brain && cam && brain->ActiveCamera()) cam->settings.fieldOfView = brain->FieldOfView();
  }
};
}  // namespace

void AddStandInView(Scene& scene, bool hasOwnLight) {
  if (!hasOwnLight && !SceneLight::Main()) kit::Sun(scene);
  if (SceneCamera::Main()) return;
  Object* o = scene.CreateObject("StandInCamera");
  o->AddComponent<SceneCamera>()->settings.fitAspect = kit::kFitAspect;
  o->AddComponent<CameraBrain>();
  o->AddComponent<FovFromBrain>();
}

}  // namespace game::flowkit
