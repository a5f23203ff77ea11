/*
 * Keeps a mesh's vertex arrays, triangles and bounds in step. Callers may edit the public arrays
 * directly and then call MarkChanged, which refreshes the bounds and version; Append does so
 * itself, while the normal and fill helpers leave that call to the caller.
 */
#include "engine/render/mesh.h"

#include "engine/render/transform_util.h"

namespace engine {

MeshBounds MeshBounds::Transformed(const Mat4& m) const {
  // Transforming the inverted empty box, min 1 and max -1, would turn it into a real box of size
  // 2.
  if (IsEmpty()) return *this;
  MeshBounds out = Empty();
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: i = 5 takes max.x, min.y and max.z.
    Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    Vec3 p = m.MultiplyPoint(corner);
    out.min = i == 0 ? p : Min(out.min, p);
    out.max = i == 0 ? p : Max(out.max, p);
  }
  return out;
}

void Mesh::MarkChanged() {
  ++version_;
  bounds_ = MeshBounds::Empty();
  for (size_t i = 0; i < positions.size(); ++i) {
    bounds_.min = i == 0 ? positions[i] : Min(bounds_.min, positions[i]);
    bounds_.max = i == 0 ? positions[i] : Max(bounds_.max, positions[i]);
  }
}

bool Mesh::IsValid(std::string* why) const {
  auto fail = [&](const char* text) {
    if (why) *why = text;
    return false;
  };
  size_t n = positions.size();
  if (normals.size() != n) return fail("normals and positions differ in count");
  if (uvs.size() != n) return fail("uvs and positions differ in count");
  if (!colors.empty() && colors.size() != n) return fail("colors and positions differ in count");
  if (indices.size() % 3 != 0) return fail("index count is not a multiple of 3");
  for (uint32_t index : indices)
    if (index >= n) return fail("index out of range");
  return true;
}

void Mesh::FillMissingAttributes() {
  size_t n = positions.size();
  if (normals.size() != n) RecalculateNormals();
  uvs.resize(n);
  if (!colors.empty()) colors.resize(n, Color::White());
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vec3{});
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Left unnormalised on purpose: its length is twice the triangle's area, so large triangles
    // weigh more in the sum.
    Vec3 n = Cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  // Vertices without a usable triangle sum to zero and point up instead of dividing by zero.
  for (Vec3& n : normals) n = n.LengthSq() > 0 ? n.Normalized() : Vec3::Up();
}

void Mesh::Append(const Mesh& part, const Mat4& transform, Color tint) {
  uint32_t base = static_cast<uint32_t>(positions.size());
  Mat4 normalMatrix = NormalMatrix(transform);
  bool hadColors = !colors.empty();
  bool needColors = hadColors || !part.colors.empty() || !(tint == Color::White());
  // Vertices added before colours were needed become white, which keeps colors as long as
  // positions.
  if (needColors && !hadColors) colors.assign(positions.size(), Color::White());
  for (size_t i = 0; i < part.positions.size(); ++i) {
    positions.push_back(transform.MultiplyPoint(part.positions[i]));
    Vec3 n = i < part.normals.size() ? part.normals[i] : Vec3::Up();
    normals.push_back(normalMatrix.MultiplyVector(n).Normalized());
    uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2{});
    if (needColors) {
      Color c = i < part.colors.size() ? part.colors[i] : Color::White();
      colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
  }
  // A mirror, such as scale x = -1, has a negative determinant and reverses the winding; swapping
  // b and c below turns it back, so culling keeps the outer faces.
  bool mirrored = Determinant3(transform) < 0;
  for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    uint32_t a = part.indices[t], b = part.indices[t + 1], c = part.indices[t + 2];
    if (mirrored) std::swap(b, c);
    indices.insert(indices.end(), {base + a, base + b, base + c});
  }
  MarkChanged();
}

}  // namespace engine
