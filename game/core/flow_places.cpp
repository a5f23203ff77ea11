// The builder the places share, and the look-up of a place by name.
#include "game/core/flow_places.h"

#include <iterator>

#include "engine/render/mesh_builder.h"
#include "game/core/flow_kit.h"
#include "game/core/scene_kit.h"

namespace game::places {

using namespace engine;

namespace {

// Turns short calls into scene objects: the shape helpers pass a shared primitive to
// Builder::Mesh, which places it under the given parent or, without one, under the builder's root.
// Larger props either gather their parts under a group or, like the car, are composed into a
// single mesh whose parts carry their own colours. Swap builds two versions of a prop for a place,
// and PlaceOf picks the function that builds a place.
std::shared_ptr<engine::Mesh> CarMesh(Color body) {
  engine::Mesh box = MeshBuilder::Box(), wheel = MeshBuilder::Cylinder(0.5f, 1.0f, 16);
  std::vector<MeshPart> parts = {
      {&box, Mat4::TRS({0, 0.55f, 0}, {}, {1.7f, 0.6f, 3.6f}), body},
      {&box, Mat4::TRS({0, 1.1f, -0.2f}, {}, {1.5f, 0.55f, 1.9f}), body},
      {&box, Mat4::TRS({0, 1.12f, -0.2f}, {}, {1.52f, 0.4f, 1.7f}), Color::Hex(0x7cc3ee)},
      {&box, Mat4::TRS({0, 0.6f, 1.81f}, {}, {1.2f, 0.16f, 0.04f}), Color::Hex(0xfff3b0)},
  };
  // The turn about Z lays each wheel's axis along X, and the centre height of 0.33 is half the
  // 0.66 diameter, so the wheels touch y = 0.
  for (float x : {-0.8f, 0.8f})
    for (float z : {-1.15f, 1.15f})
      parts.push_back(
          {&wheel, Mat4::TRS({x, 0.33f, z}, Quat::Euler(0, 0, 90), {0.66f, 0.25f, 0.66f}), Color::Hex(0x2e3440)});
  // The parts point at the local box and wheel, so they have to be composed before this function
  // returns.
  return std::make_shared<engine::Mesh>(MeshBuilder::Compose(parts));
}

}  // namespace

Object* Builder::Mesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh, Color c, Vec3 at, Vec3 size,
                      float yaw, Object* parent) {
  return flowkit::Prop(scene, name, std::move(mesh), c, at, size, yaw, parent ? parent : root);
}

Object* Builder::Box(const std::string& name, Color c, Vec3 at, Vec3 size, float yaw, Object* parent) {
  return Mesh(name, kit::Box(), c, at, size, yaw, parent);
}

Object* Builder::Cyl(const std::string& name, Color c, Vec3 at, Vec3 size, Object* parent) {
  return Mesh(name, kit::Cylinder(), c, at, size, 0, parent);
}

Object* Builder::Ball(const std::string& name, Color c, Vec3 at, float diameter, Object* parent) {
  return Mesh(name, kit::Sphere(), c, at, {diameter, diameter, diameter}, 0, parent);
}

Object* Builder::Group(const std::string& name, Vec3 at, float yaw, Object* parent) {
  Object* o = scene.CreateObject(name, parent ? parent : root);
  o->transform.SetLocalPosition(at);
  o->transform.SetLocalRotation(Quat::Euler(0, yaw, 0));
  return o;
}

void Builder::Tree(Vec3 at, float scale) { Mesh("Tree", kit::TreeMesh(), Color::White(), at, {scale, scale, scale}); }

void Builder::Lamp(Vec3 at, float yaw) {
  Object* g = Group("Lamp", at, yaw);
  Cyl("Pole", Color::Hex(0x4a5566), {0, 2.4f, 0}, {0.18f, 4.8f, 0.18f}, g);
  Box("Arm", Color::Hex(0x4a5566), {0, 4.75f, 0.45f}, {0.12f, 0.12f, 1.0f}, 0, g);
  Box("Head", Color::Hex(0xfff3b0), {0, 4.62f, 0.9f}, {0.45f, 0.18f, 0.6f}, 0, g);
}

void Builder::Car(Vec3 at, float yaw, Color body) { Mesh("Car", CarMesh(body), Color::White(), at, {1, 1, 1}, yaw); }

// Runs build twice at once, and build must parent its props to the group it receives: only that
// group is hidden or recorded for switching, so anything put elsewhere would show in both
// versions.
void Builder::Swap(PlaceInfo& info, const std::string& name, const std::function<void(Object*, bool)>& build) {
  Object* plain = Group(name);
  Object* primed = Group(name + "Primed");
  build(plain, false);
  build(primed, true);
  primed->SetActive(false);
  info.swaps.push_back({plain, primed});
}

PlaceFn PlaceOf(int world) {
  static const PlaceFn kPlaces[] = {ParkingLot, SportsCourt, Street, Airfield};
  return world >= 0 && world < static_cast<int>(std::size(kPlaces)) ? kPlaces[world] : nullptr;
}

}  // namespace game::places
