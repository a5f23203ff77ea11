/*
 * Supplies basic meshes, materials and ready-made objects for building scenes in code. The plain
 * shapes and the tree are built on first use and then handed out again, so a change to one of
 * those meshes would show wherever it is used. Paint and VanMesh make something new on each call,
 * and Prop joins a mesh to a new Paint of its own.
 */
#include "game/core/scene_kit.h"

#include "engine/render/mesh_builder.h"

namespace game::kit {

using namespace engine;

namespace {
std::shared_ptr<Mesh> Shared(Mesh m) { return std::make_shared<Mesh>(std::move(m)); }
}  // namespace

std::shared_ptr<Mesh> Box() {
  static auto m = Shared(MeshBuilder::Box());
  return m;
}
std::shared_ptr<Mesh> Sphere() {
  static auto m = Shared(MeshBuilder::Sphere());
  return m;
}
// Radius 0.5 and height 1, so a scale reads directly as diameter and height: {0.3, 0.32, 0.3} is
// 0.3 across and 0.32 high.
std::shared_ptr<Mesh> Cylinder() {
  static auto m = Shared(MeshBuilder::Cylinder(0.5f, 1.0f));
  return m;
}
std::shared_ptr<Mesh> Cone() {
  static auto m = Shared(MeshBuilder::Cone());
  return m;
}
std::shared_ptr<Mesh> Capsule() {
  static auto m = Shared(MeshBuilder::Capsule(0.5f, 2.0f));
  return m;
}
std::shared_ptr<Mesh> Plane() {
  static auto m = Shared(MeshBuilder::Plane({1, 1}));
  return m;
}
std::shared_ptr<Mesh> Quad() {
  static auto m = Shared(MeshBuilder::Quad());
  return m;
}

std::shared_ptr<Material> Paint(Color c, Shading s) { return std::make_shared<Material>(c, s); }

Object* Prop(Scene& scene, const std::string& name, std::shared_ptr<Mesh> mesh, Color color, Vec3 position,
             Vec3 scale, Object* parent, bool shadow) {
  Object* o = scene.CreateObject(name, parent);
  o->transform.SetLocalPosition(position);
  o->transform.SetLocalScale(scale);
  o->AddComponent<MeshRenderer>(std::move(mesh), Paint(color), shadow);
  return o;
}

// The object has no parent, so its local position is its world position. lookAt must differ from
// position, or there is no direction to turn to.
SceneCamera* Camera(Scene& scene, Vec3 position, Vec3 lookAt, float fov) {
  Object* o = scene.CreateObject("Main Camera");
  o->transform.SetLocalPosition(position);
  o->transform.SetLocalRotation(LookRotation(lookAt - position));
  auto* cam = o->AddComponent<SceneCamera>();
  cam->settings.fieldOfView = fov;
  cam->settings.fitAspect = kFitAspect;
  return cam;
}

SceneLight* Sun(Scene& scene) {
  Object* o = scene.CreateObject("Sun");
  o->transform.SetLocalRotation(Quat::Euler(50, -30, 0));
  return o->AddComponent<SceneLight>();
}

std::shared_ptr<Mesh> VanMesh(Color body, Color stripe) {
  Mesh box = MeshBuilder::Box(), wheel = MeshBuilder::Cylinder(0.5f, 1.0f, 20);
  Color glass = Color::Hex(0x7cc3ee), tyre = Color::Hex(0x2e3440);
  // The stripe is 1.82 wide against the body's 1.8, so it stands 0.01 out on both sides instead of
  // sharing the body's faces.
  std::vector<MeshPart> parts = {
      {&box, Mat4::TRS({0, 1.1f, -0.3f}, {}, {1.8f, 1.6f, 3.2f}), body},
      {&box, Mat4::TRS({0, 0.85f, 1.6f}, {}, {1.8f, 1.1f, 1.0f}), body},
      {&box, Mat4::TRS({0, 1.25f, 1.75f}, Quat::Euler(-20, 0, 0), {1.6f, 0.6f, 0.7f}), glass},
      {&box, Mat4::TRS({0, 1.0f, -0.3f}, {}, {1.82f, 0.3f, 3.0f}), stripe},
  };
  // Scaled to 0.8 across and 0.3 wide before being turned onto the x axis; the centre at 0.4 puts
  // the wheels on the ground.
  for (float x : {-0.85f, 0.85f})
    for (float z : {-1.2f, 1.4f}) parts.push_back({&wheel, Mat4::TRS({x, 0.4f, z}, Quat::Euler(0, 0, 90), {0.8f, 0.3f, 0.8f}), tyre});
  return Shared(MeshBuilder::Compose(parts));
}

// One tree for the run: every world, office and walking scene plants the same one.
std::shared_ptr<Mesh> TreeMesh() {
  static const std::shared_ptr<Mesh> tree = [] {
    Mesh trunk = MeshBuilder::Cylinder(0.15f, 1.2f, 12), crown = MeshBuilder::Sphere(0.8f, 18, 12);
    // The trunk reaches up to 1.2 and the main crown starts at 1.6 - 0.8 = 0.8, so they overlap
    // without a gap.
    return Shared(MeshBuilder::Compose({
        {&trunk, Mat4::TRS({0, 0.6f, 0}, {}, {1, 1, 1}), Color::Hex(0x8b5a2b)},
        {&crown, Mat4::TRS({0, 1.6f, 0}, {}, {1, 1, 1}), Color::Hex(0x4cbb5e)},
        {&crown, Mat4::TRS({0.45f, 1.3f, 0.2f}, {}, {0.7f, 0.7f, 0.7f}), Color::Hex(0x5ccc6a)},
    }));
  }();
  return tree;
}

}  // namespace game::kit
