// Triangle meshes kept in CPU memory; a renderer uploads them lazily and again after
// MarkChanged(). Triangles wind clockwise seen from their front, as the left-handed world
// expects: for a triangle (a, b, c), Cross(b - a, c - a) points out of the front face.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/gpu_slot.h"

namespace engine {

struct MeshBounds {
  Vec3 min, max;
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
  bool IsEmpty() const { return min.x > max.x; }
  // Bounds of the eight corners after a transform.
  MeshBounds Transformed(const Mat4& m) const;
  static MeshBounds Empty() { return {{1, 1, 1}, {-1, -1, -1}}; }
};

class Mesh {
 public:
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;     // one per position
  std::vector<Vec2> uvs;         // one per position
  std::vector<Color> colors;     // one per position, or empty for all white
  std::vector<uint32_t> indices;  // three per triangle

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }

  // Call after editing the arrays: new bounds, and a new upload at the next draw.
  void MarkChanged();
  uint32_t Version() const { return version_; }
  const MeshBounds& Bounds() const { return bounds_; }

  // Arrays of matching lengths and indices in range; why says what is wrong.
  bool IsValid(std::string* why = nullptr) const;
  // Fills missing normals / uvs with defaults so a hand-made mesh can still be drawn.
  void FillMissingAttributes();
  // Smooth normals from the triangles (area weighted).
  void RecalculateNormals();

  // Adds another mesh moved by transform, its vertex colours multiplied by tint. A mirroring
  // transform flips the added triangles so they still face outwards.
  void Append(const Mesh& part, const Mat4& transform, Color tint = Color::White());

  mutable GpuSlot gpu;

 private:
  MeshBounds bounds_ = MeshBounds::Empty();
  uint32_t version_ = 1;
};

}  // namespace engine
