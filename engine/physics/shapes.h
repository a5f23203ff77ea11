// Collider shapes and their world-space form.
// A Shape is what the scene sets (box size, sphere radius, capsule radius/height/axis, all around
// a local centre). The owner's Pose places, rotates and scales it: a box scales per axis, a sphere
// by the largest absolute scale, a capsule's length by its axis scale and its radius by the larger
// of the two other scales. WorldShape is the result, ready for the geometry tests.
#pragma once

#include "engine/math/math.h"

namespace engine {

enum class ShapeType : uint8_t { Box, Sphere, Capsule };
enum class Axis : uint8_t { X, Y, Z };

struct Shape {
  ShapeType type = ShapeType::Box;
  Vec3 center;
  Vec3 size{1, 1, 1};   // box: full edge lengths
  float radius = 0.5f;  // sphere and capsule
  float height = 2.0f;  // capsule: end to end, caps included
  Axis axis = Axis::Y;  // capsule

  static Shape Box(Vec3 size, Vec3 center = {});
  static Shape Sphere(float radius, Vec3 center = {});
  static Shape Capsule(float radius, float height, Axis axis = Axis::Y, Vec3 center = {});
};

struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};
  bool operator==(const Pose&) const = default;
};

struct Aabb {
  Vec3 min, max;
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  Aabb Expanded(float by) const { return {min - Vec3{by, by, by}, max + Vec3{by, by, by}}; }
  Aabb Translated(Vec3 d) const { return {min + d, max + d}; }
  Aabb Merged(const Aabb& o) const { return {Min(min, o.min), Max(max, o.max)}; }
  Vec3 Extent() const { return max - min; }
};

// A shape in world space. Spheres are capsules whose segment has zero length (a == b).
struct WorldShape {
  ShapeType type = ShapeType::Sphere;
  Vec3 center;                     // box centre, sphere centre, capsule midpoint
  Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: unit local axes in world space
  Vec3 half;                       // box: half extents along axes
  Vec3 a, b;                       // sphere/capsule: core segment
  float radius = 0;                // sphere/capsule
};

WorldShape MakeWorldShape(const Shape& shape, const Pose& pose);
Aabb Bounds(const WorldShape& s);
void Translate(WorldShape& s, Vec3 d);

// True when every component is a finite number.
inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine
