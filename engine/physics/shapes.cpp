/*
 * Turns a local shape and its owner's pose into the world-space form used by geometry tests, and
 * computes boxes around that form. The factories fill in only the fields their type uses.
 * MakeWorldShape normalises the rotation once and works from it, so results do not depend on the
 * quaternion's length. Spheres and capsules both become a segment with a radius, which lets Bounds
 * treat them alike.
 */
#include "engine/physics/shapes.h"

namespace engine {

Shape Shape::Box(Vec3 size, Vec3 center) {
  Shape s;
  s.type = ShapeType::Box;
  s.size = size;
  s.center = center;
  return s;
}

Shape Shape::Sphere(float radius, Vec3 center) {
  Shape s;
  s.type = ShapeType::Sphere;
  s.radius = radius;
  s.center = center;
  return s;
}

Shape Shape::Capsule(float radius, float height, Axis axis, Vec3 center) {
  Shape s;
  s.type = ShapeType::Capsule;
  s.radius = radius;
  s.height = height;
  s.axis = axis;
  s.center = center;
  return s;
}

namespace {

// Sizes use the absolute scale, so a mirrored pose does not produce negative extents.
Vec3 AbsScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

void MakeCapsule(const Shape& shape, const Pose& pose, Vec3 scale, WorldShape& w) {
  int ax = static_cast<int>(shape.axis);
  // With radius 0.5, height 2 and unit scale the half core is 2 * 0.5 - 0.5 = 0.5, and the caps
  // reach 1 from the centre.
  float axisScale = scale[ax];
  float radiusScale = std::max(scale[(ax + 1) % 3], scale[(ax + 2) % 3]);
  w.radius = std::fabs(shape.radius) * radiusScale;
  // A capsule shorter than its diameter is a sphere.
  float halfCore = std::max(0.0f, std::fabs(shape.height) * axisScale * 0.5f - w.radius);
  Vec3 localAxis;
  localAxis[ax] = 1.0f;
  Vec3 dir = pose.rotation * localAxis;
  w.a = w.center - dir * halfCore;
  w.b = w.center + dir * halfCore;
}

}  // namespace

WorldShape MakeWorldShape(const Shape& shape, const Pose& pose) {
  WorldShape w;
  w.type = shape.type;
  Quat rot = pose.rotation.Normalized();
  Vec3 scale = AbsScale(pose.scale);
  // The offset keeps the sign of the scale, so mirroring moves the centre to the other side.
  w.center = pose.position + rot * Scale(shape.center, pose.scale);
  Pose p = pose;
  p.rotation = rot;
  switch (shape.type) {
    case ShapeType::Box:
      w.axes[0] = rot * Vec3{1, 0, 0};
      w.axes[1] = rot * Vec3{0, 1, 0};
      w.axes[2] = rot * Vec3{0, 0, 1};
      w.half = Scale(AbsScale(shape.size), scale) * 0.5f;
      break;
    case ShapeType::Sphere:
      w.radius = std::fabs(shape.radius) * std::max({scale.x, scale.y, scale.z});
      w.a = w.b = w.center;
      break;
    case ShapeType::Capsule:
      MakeCapsule(shape, p, scale, w);
      break;
  }
  return w;
}

Aabb Bounds(const WorldShape& s) {
  if (s.type == ShapeType::Box) {
    // Each world axis sums the reach of all three box axes. A unit box turned 45 degrees about z
    // reaches 0.707 * 0.5 * 2 = 0.707 along x.
    Vec3 e;
    for (int i = 0; i < 3; ++i)
      e[i] = std::fabs(s.axes[0][i]) * s.half.x + std::fabs(s.axes[1][i]) * s.half.y +
             std::fabs(s.axes[2][i]) * s.half.z;
    return {s.center - e, s.center + e};
  }
  Vec3 r{s.radius, s.radius, s.radius};
  return {Min(s.a, s.b) - r, Max(s.a, s.b) + r};
}

void Translate(WorldShape& s, Vec3 d) {
  s.center += d;
  s.a += d;
  s.b += d;
}

}  // namespace engine
