/*
 * Generates primitive meshes by pushing vertices and clockwise triangles into an empty Mesh. Sizes
 * and counts are first forced into a usable range, then flat faces go through AddQuad or AddDisc
 * and round sides through AddLathe, which revolves a profile listed from bottom to top. Plane lays
 * out its own grid, and Compose merges finished meshes through Append. MarkChanged comes last in
 * each builder because the bounds are computed from the final positions.
 */
#include "engine/render/mesh_builder.h"

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

int AtLeast(int value, int minimum, const char* what) {
  if (value >= minimum) return value;
  Log::Warning(std::string("MeshBuilder: ") + what + " raised to " + std::to_string(minimum));
  return minimum;
}

// A size of -2 becomes 2, while NaN and infinity become 0, so no bad number reaches the positions.
float Extent(float value, const char* what) {
  if (std::isfinite(value) && value >= 0) return value;
  Log::Warning(std::string("MeshBuilder: bad ") + what + ", using its magnitude");
  return std::isfinite(value) ? -value : 0.0f;
}

// Adds to all three arrays together, which keeps their lengths equal as Mesh::IsValid demands, and
// returns the new vertex's index.
uint32_t Push(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// A quad facing n, from half axes u (right seen from the front) and v (up).
void AddQuad(Mesh& m, Vec3 center, Vec3 u, Vec3 v, Vec3 n) {
  // The corners run lower left, upper left, upper right, lower right, clockwise from the front.
  // The winding follows u and v, not n, so Cross(v, u) must point along n.
  uint32_t a = Push(m, center - u - v, n, {0, 0});
  uint32_t b = Push(m, center - u + v, n, {0, 1});
  uint32_t c = Push(m, center + u + v, n, {1, 1});
  uint32_t d = Push(m, center + u - v, n, {1, 0});
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// One row of a surface of revolution: ring radius and height, normal in the (radius, y) plane.
struct LatheRow {
  float radius, y;
  float normalR, normalY;
  float v;
};

// Revolves rows (bottom to top) around Y; rows of radius 0 collapse to a point without
// degenerate triangles.
void AddLathe(Mesh& m, const std::vector<LatheRow>& rows, int segments) {
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  int columns = segments + 1;  // the seam is doubled for the uvs
  for (const LatheRow& row : rows) {
    for (int k = 0; k < columns; ++k) {
      float theta = 2 * kPi * k / segments;
      float c = std::cos(theta), s = std::sin(theta);
      // Normalised here, so a row needs only the right ratio of normalR to normalY; Cone relies on
      // this.
      Vec3 n = Vec3{c * row.normalR, row.normalY, s * row.normalR}.Normalized();
      Push(m, {c * row.radius, row.y, s * row.radius}, n, {float(k) / segments, row.v});
    }
  }
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    for (int k = 0; k < segments; ++k) {
      // a and d lie on the lower row, b and c straight above them. With 24 segments a row has 25
      // vertices, so b is a + 25.
      uint32_t a = base + uint32_t(i * columns + k), d = a + 1;
      uint32_t b = a + columns, c = b + 1;
      // At a radius of 0 the row's vertices coincide: b and c at an upper pole, a and d at a lower
      // one. The triangle using both would have no area and is left out.
      if (rows[i + 1].radius > 0) m.indices.insert(m.indices.end(), {a, b, c});
      if (rows[i].radius > 0) m.indices.insert(m.indices.end(), {a, c, d});
    }
  }
}

// A flat disc at height y facing up (or down).
void AddDisc(Mesh& m, float radius, float y, bool up, int segments) {
  Vec3 n = up ? Vec3::Up() : -Vec3::Up();
  uint32_t center = Push(m, {0, y, 0}, n, {0.5f, 0.5f});
  // The first rim vertex is repeated at the end, so the last triangle can use a + 1 without
  // wrapping round.
  for (int k = 0; k <= segments; ++k) {
    float theta = 2 * kPi * k / segments;
    float c = std::cos(theta), s = std::sin(theta);
    Push(m, {c * radius, y, s * radius}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
  }
  for (int k = 0; k < segments; ++k) {
    uint32_t a = center + 1 + k, b = a + 1;
    if (up) m.indices.insert(m.indices.end(), {center, b, a});
    else m.indices.insert(m.indices.end(), {center, a, b});
  }
}

// Rows of a hemisphere from its equator at y0 towards the pole (dir +1 up, -1 down).
void AppendHemisphere(std::vector<LatheRow>& rows, float radius, float y0, int dir, int rings,
                      float totalHeight, float bottom) {
  for (int i = 0; i <= rings; ++i) {
    // The lower half counts down from its pole, since AddLathe needs rows from bottom to top: with
    // 6 rings and dir -1, i = 0 gives step 6, the pole.
    int step = dir > 0 ? i : rings - i;
    float phi = 0.5f * kPi * step / rings;
    float r = std::cos(phi) * radius, y = y0 + dir * std::sin(phi) * radius;
    // The cosine of a rounded quarter turn is not exactly 0, so the pole is set to a true point.
    if (step == rings) r = 0;
    float v = totalHeight > 0 ? (y - bottom) / totalHeight : 0.5f;
    rows.push_back({r, y, std::cos(phi), dir * std::sin(phi), v});
  }
}

}  // namespace

Mesh MeshBuilder::Box(Vec3 size) {
  Vec3 h{Extent(size.x, "box size") * 0.5f, Extent(size.y, "box size") * 0.5f,
         Extent(size.z, "box size") * 0.5f};
  Mesh m;
  const Vec3 faces[6][2] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                            {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
  for (const auto& face : faces) {
    // Taking u from n and v gives AddQuad the winding it needs. For size (2, 4, 6) the +X face
    // gets centre (1, 0, 0), u (0, 0, 3) and v (0, 2, 0). Faces share no vertices, which keeps the
    // edges hard.
    Vec3 n = face[0], v = face[1], u = Cross(n, v);
    AddQuad(m, Scale(n, h), Scale(u, h), Scale(v, h), n);
  }
  m.MarkChanged();
  return m;
}

Mesh MeshBuilder::Plane(Vec2 size, int segmentsX, int segmentsZ) {
  int sx = AtLeast(segmentsX, 1, "plane segments"), sz = AtLeast(segmentsZ, 1, "plane segments");
  float w = Extent(size.x, "plane size"), d = Extent(size.y, "plane size");
  Mesh m;
  for (int j = 0; j <= sz; ++j)
    for (int i = 0; i <= sx; ++i) {
      float u = float(i) / sx, v = float(j) / sz;
      Push(m, {(u - 0.5f) * w, 0, (v - 0.5f) * d}, Vec3::Up(), {u, v});
    }
  for (int j = 0; j < sz; ++j)
    for (int i = 0; i < sx; ++i) {
      // Rows hold sx + 1 vertices: with sx = 2 the first cell uses a = 0, d = 1, b = 3, c = 4.
      uint32_t a = j * (sx + 1) + i, d = a + 1, b = a + sx + 1, c = b + 1;
      m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
  m.MarkChanged();
  return m;
}

Mesh MeshBuilder::Quad(Vec2 size) {
  Mesh m;
  AddQuad(m, {}, {Extent(size.x, "quad size") * 0.5f, 0, 0}, {0, Extent(size.y, "quad size") * 0.5f, 0},
          {0, 0, -1});
  m.MarkChanged();
  return m;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments) {
  int seg = AtLeast(segments, 3, "cylinder segments");
  float r = Extent(radius, "cylinder radius"), h = Extent(height, "cylinder height") * 0.5f;
  Mesh m;
  AddLathe(m, {{r, -h, 1, 0, 0}, {r, h, 1, 0, 1}}, seg);
  // The discs bring their own rim vertices, because the rim needs one normal for the side and
  // another for the cap.
  AddDisc(m, r, h, true, seg);
  AddDisc(m, r, -h, false, seg);
  m.MarkChanged();
  return m;
}

Mesh MeshBuilder::Cone(float radius, float height, int segments) {
  int seg = AtLeast(segments, 3, "cone segments");
  // For radius 3 and height 4 the side normal (h, r) = (4, 3) becomes (0.8, 0.6), at right angles
  // to the slope.
  float r = Extent(radius, "cone radius"), h = Extent(height, "cone height");
  Mesh m;
  // The side normal leans up by the slope.
  AddLathe(m, {{r, -h * 0.5f, h, r, 0}, {0, h * 0.5f, h, r, 1}}, seg);
  AddDisc(m, r, -h * 0.5f, false, seg);
  m.MarkChanged();
  return m;
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings) {
  // Two rings are the least that work: with one, both rows would be poles and no triangle would be
  // made.
  int seg = AtLeast(segments, 3, "sphere segments"), rg = AtLeast(rings, 2, "sphere rings");
  float r = Extent(radius, "sphere radius");
  std::vector<LatheRow> rows;
  for (int i = 0; i <= rg; ++i) {
    float phi = -0.5f * kPi + kPi * i / rg;
    float ringRadius = (i == 0 || i == rg) ? 0 : std::cos(phi) * r;
    rows.push_back({ringRadius, std::sin(phi) * r, std::cos(phi), std::sin(phi), float(i) / rg});
  }
  Mesh m;
  AddLathe(m, rows, seg);
  m.MarkChanged();
  return m;
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int capRings) {
  int seg = AtLeast(segments, 3, "capsule segments"), rg = AtLeast(capRings, 1, "capsule rings");
  float r = Extent(radius, "capsule radius");
  float total = std::max(Extent(height, "capsule height"), 2 * r);
  float half = total * 0.5f - r;  // half the straight part
  std::vector<LatheRow> rows;
  // Each call adds rg + 1 rows, so rows rg and rg + 1 are the two equators, and the band between
  // them forms the straight side.
  AppendHemisphere(rows, r, -half, -1, rg, total, -total * 0.5f);
  AppendHemisphere(rows, r, half, 1, rg, total, -total * 0.5f);
  // With no straight part the two equators coincide: keep one so no band has zero area.
  if (half <= 1e-6f) rows.erase(rows.begin() + rg + 1);
  Mesh m;
  AddLathe(m, rows, seg);
  m.MarkChanged();
  return m;
}

Mesh MeshBuilder::Compose(const std::vector<MeshPart>& parts) {
  Mesh m;
  for (const MeshPart& part : parts) {
    if (!part.mesh) {
      Log::Warning("MeshBuilder: composite part without a mesh skipped");
      continue;
    }
    m.Append(*part.mesh, part.transform, part.color);
  }
  m.MarkChanged();
  return m;
}

}  // namespace engine
