// Primitive meshes built in code, all centred on the origin, Y up, front faces outwards, and
// composites of them (a van, a machine, a tree) merged into one mesh with per-part colours.
// Sizes are full extents. Segment counts below 3 (rings below 1) are raised, with a warning.
#pragma once

#include <vector>

#include "engine/render/mesh.h"

namespace engine {

struct MeshPart {
  const Mesh* mesh = nullptr;
  Mat4 transform;
  Color color = Color::White();  // multiplies the part's vertex colours
};

class MeshBuilder {
 public:
  static Mesh Box(Vec3 size = {1, 1, 1});
  // Flat on XZ facing +Y; u runs along +X and v along +Z.
  static Mesh Plane(Vec2 size = {10, 10}, int segmentsX = 1, int segmentsZ = 1);
  // On XY facing -Z (towards a camera looking along +Z); u along +X, v along +Y.
  static Mesh Quad(Vec2 size = {1, 1});
  static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
  static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // height is the full height, caps included (at least 2 * radius).
  static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 6);

  // One mesh from several, each moved and tinted.
  static Mesh Compose(const std::vector<MeshPart>& parts);
};

}  // namespace engine
