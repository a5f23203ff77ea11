// Renderer CPU side: mesh builders (winding for the left-handed world, normals, bounds),
// composites, materials, texture upload bookkeeping, line and shadow geometry, 2D batching,
// camera projection. Nothing here needs a GPU.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_geometry.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {

// Each axis gets its own check, so a failure names the component that is off. The checks are
// non-fatal and report a line in this helper, which is why looping callers set a SCOPED_TRACE
// first.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Here t is a position in the index array, not a triangle number, so callers step it by 3. The
// result is not normalized: its length is twice the triangle's area, which lets the winding check
// below also find triangles that have collapsed.
Vec3 FaceNormal(const Mesh& m, size_t t) {
  Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
  return Cross(b - a, c - a);
}

// Every triangle has area, winds so that Cross(b - a, c - a) agrees with its vertex normals,
// and (for closed shapes around the origin) points away from the centre.
void ExpectOutwardTriangles(const Mesh& m, bool closedAroundOrigin) {
  // Written as t + 2 < size because size() is unsigned: size() - 2 would wrap to a huge number on
  // an empty mesh. The fatal checks inside leave only this helper, so the calling test carries on.
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vec3 face = FaceNormal(m, t);
    ASSERT_GT(face.Length(), 1e-7f) << "degenerate triangle " << t / 3;
    // On rounded shapes one vertex normal can lean well away from the face, so the three are added
    // up. Only the sign of the dot product matters, so neither vector needs unit length.
    Vec3 sum = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
    ASSERT_GT(Dot(face, sum), 0) << "triangle " << t / 3 << " winds against its normals";
    if (closedAroundOrigin) {
      // The direction from the origin to the centroid stands in for "outwards". That holds only
      // for a shape built around the origin; an open sheet lying in a plane through the origin
      // would give zero here, so plane and quad skip this part.
      Vec3 centroid = (m.positions[m.indices[t]] + m.positions[m.indices[t + 1]] + m.positions[m.indices[t + 2]]) / 3;
      ASSERT_GT(Dot(face, centroid), 0) << "triangle " << t / 3 << " faces inwards";
    }
  }
}

// One row of expected results. The mesh comes from a function rather than a value, so it is built
// inside the loop, under the trace that carries the row's name.
struct BuilderCase {
  const char* name;
  std::function<Mesh()> build;
  size_t vertices, triangles;
  Vec3 min, max;
  bool closed;
};

// Sizes are full extents: a box of 2, 4, 6 reaches from -1, -2, -3 to 1, 2, 3, and a capsule of
// height 3 ends at y 1.5 with its round caps included. The vertex counts include doubled corners,
// as a box needs 6 faces of 4 vertices, 24 in all, to give each face its own normals.
TEST(MeshBuilderTest, PrimitivesAreValidOutwardAndSized) {
  // The counts follow from the segments. A plane of 2 by 3 cells has 3 * 4 = 12 vertices and 2 * 3
  // * 2 = 12 triangles. A sphere of 8 by 4 has 9 * 5 = 45 vertices, with the seam column doubled,
  // and 48 triangles, since the 8 cells at each pole give one triangle instead of two.
  const BuilderCase cases[] = {
      {"box", [] { return MeshBuilder::Box({2, 4, 6}); }, 24, 12, {-1, -2, -3}, {1, 2, 3}, true},
      {"plane", [] { return MeshBuilder::Plane({4, 2}, 2, 3); }, 12, 12, {-2, 0, -1}, {2, 0, 1}, false},
      {"quad", [] { return MeshBuilder::Quad({2, 1}); }, 4, 2, {-1, -0.5f, 0}, {1, 0.5f, 0}, false},
      {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2, 8); }, 38, 32, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
      {"cone", [] { return MeshBuilder::Cone(0.5f, 1, 8); }, 28, 16, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
      {"sphere", [] { return MeshBuilder::Sphere(1, 8, 4); }, 45, 48, {-1, -1, -1}, {1, 1, 1}, true},
      {"capsule", [] { return MeshBuilder::Capsule(0.5f, 3, 8, 2); }, 54, 64, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, true},
      // No straight part: the two equators must not leave a band of zero area.
      {"round capsule", [] { return MeshBuilder::Capsule(0.5f, 1, 8, 2); }, 45, 48, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
  };
  for (const BuilderCase& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh m = c.build();
    std::string why;
    // This has to be fatal and come first: the winding check indexes positions and normals through
    // the index array, and a bad index would read past their ends.
    ASSERT_TRUE(m.IsValid(&why)) << why;
    EXPECT_EQ(m.VertexCount(), c.vertices);
    EXPECT_EQ(m.TriangleCount(), c.triangles);
    for (Vec3 n : m.normals) ASSERT_NEAR(n.Length(), 1, 1e-4f);
    ExpectNear(m.Bounds().min, c.min);
    ExpectNear(m.Bounds().max, c.max);
    ExpectOutwardTriangles(m, c.closed);
  }
}

TEST(MeshBuilderTest, FlatPrimitivesFaceTheirDocumentedSide) {
  // Called without arguments on purpose, so the default sizes and segments are what gets tested
  // here.
  Mesh plane = MeshBuilder::Plane(), quad = MeshBuilder::Quad();
  for (size_t t = 0; t < plane.indices.size(); t += 3) EXPECT_GT(FaceNormal(plane, t).y, 0);
  // A quad faces a camera that looks along +Z.
  for (size_t t = 0; t < quad.indices.size(); t += 3) EXPECT_LT(FaceNormal(quad, t).z, 0);
  // uv (0, 0) is at -X (and -Z / -Y), so textures are not mirrored.
  EXPECT_EQ(plane.uvs[0], Vec2(0, 0));
  // The default plane is centred on the origin and 10 units wide, so its first vertex is the -X,
  // -Z corner. Together with the uv check on the same vertex, this ties the texture's origin to
  // that corner.
  ExpectNear(plane.positions[0], {-5, 0, -5});
}

TEST(MeshBuilderTest, BadSizesAndSegmentsWarnAndStillBuild) {
  // The capture has to exist before the build, since the warnings are logged while the mesh is
  // being made.
  LogCapture log;
  // Two mistakes in one call, a negative radius and a single segment. Each must be reported once,
  // and neither may hide the other.
  Mesh m = MeshBuilder::Cylinder(-0.5f, 1, 1);
  EXPECT_TRUE(m.IsValid());
  EXPECT_EQ(log.Count("MeshBuilder: cylinder segments raised to 3"), 1);
  EXPECT_EQ(log.Count("MeshBuilder: bad cylinder radius, using its magnitude"), 1);
  // The repaired shape goes through the full outward check too: with only 3 sides and a radius
  // that came in negative, normals and winding must still agree.
  ExpectOutwardTriangles(m, true);
  // NaN compares false with every number, so a plain range test can let it through. The positions
  // are therefore checked one by one, besides the mesh's own validity.
  Mesh nan = MeshBuilder::Sphere(std::nanf(""));
  EXPECT_TRUE(nan.IsValid());
  for (Vec3 p : nan.positions) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST(MeshCompositeTest, PartsKeepOutwardWindingUnderMirrorAndNonUniformScale) {
  Mesh box = MeshBuilder::Box();
  struct Case {
    const char* name;
    Mat4 transform;
  };
  // A mirror flips the winding when the product of the scale factors is negative. For (-1, 1, 1)
  // it is -1 and the triangles must be turned round; for (-1, -2, 1) it is 2, and turning them
  // would make the box face inwards.
  const Case cases[] = {
      {"stretched and turned", Mat4::TRS({1, 2, 3}, Quat::Euler(30, 45, 10), {4, 1, 0.5f})},
      {"mirrored", Mat4::TRS({}, {}, {-1, 1, 1})},
      {"mirrored twice", Mat4::TRS({}, {}, {-1, -2, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh m;
    m.Append(box, c.transform);
    ASSERT_TRUE(m.IsValid());
    // The box is built around the origin, so the transformed origin is its new centre. The first
    // case moves it to (1, 2, 3), where a test against the world origin would say nothing about
    // inside and outside.
    Vec3 center = c.transform.MultiplyPoint({});
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], cc = m.positions[m.indices[t + 2]];
      Vec3 face = FaceNormal(m, t);
      EXPECT_GT(Dot(face, (a + b + cc) / 3 - center), 0) << "faces inwards";
      // Normals stay perpendicular to the (flat) faces even under non-uniform scale.
      Vec3 n = m.normals[m.indices[t]];
      // Both edges leaving vertex a are tested, because a normal can be perpendicular to one edge
      // and still lean along the face. The edges are normalized so that the tolerance means the
      // same on a side stretched by 4 as on one squeezed to a half.
      EXPECT_NEAR(n.Length(), 1, 1e-4f);
      EXPECT_NEAR(Dot(n, (b - a).Normalized()), 0, 1e-4f);
      EXPECT_NEAR(Dot(n, (cc - a).Normalized()), 0, 1e-4f);
    }
  }
}

TEST(MeshCompositeTest, ComposeTintsPartsAndGrowsBounds) {
  Mesh box = MeshBuilder::Box(), sphere = MeshBuilder::Sphere(0.5f, 8, 4);
  LogCapture log;
  // The part without a mesh sits in the middle, so the test shows that the parts after it are
  // still added.
  Mesh m = MeshBuilder::Compose({{&box, Mat4::TRS({-2, 0, 0}, {}, {1, 1, 1}), Color(1, 0, 0)},
                                 {nullptr, Mat4(), Color::White()},
                                 {&sphere, Mat4::TRS({3, 1, 0}, {}, {2, 2, 2}), Color(0, 0, 1, 0.5f)}});
  EXPECT_EQ(log.Count("MeshBuilder: composite part without a mesh skipped"), 1);
  ASSERT_TRUE(m.IsValid());
  ASSERT_EQ(m.colors.size(), m.VertexCount());
  // Parts are appended in list order: the first vertex belongs to the red box and the last to the
  // blue sphere. The alpha of 0.5 must survive as well.
  EXPECT_EQ(m.colors.front(), Color(1, 0, 0));
  EXPECT_EQ(m.colors.back(), Color(0, 0, 1, 0.5f));
  // The box around x = -2 starts at x -2.5 and y -0.5. The sphere of radius 0.5, doubled by its
  // scale, has radius 1 around (3, 1, 0), so it reaches x 4, y 2 and z from -1 to 1. The bounds
  // are the union of the two.
  ExpectNear(m.Bounds().min, {-2.5f, -0.5f, -1});
  ExpectNear(m.Bounds().max, {4, 2, 1});
  // Only a difference in the version is required, not a particular step, so Append may raise it by
  // any amount.
  uint32_t before = m.Version();
  m.Append(box, Mat4());
  EXPECT_NE(m.Version(), before) << "a changed mesh must be uploaded again";
}

TEST(MeshTest, InvalidMeshesAreReported) {
  struct Case {
    const char* why;
    std::function<void(Mesh&)> breakIt;
  };
  // Each row damages one thing in a fresh quad of 4 vertices and 6 indices, so a single reason
  // applies: 3 normals against 4 positions, 5 indices left, or index 99 where the last vertex is
  // 3. The text is compared whole, so rewording a message means changing it here too.
  const Case cases[] = {
      {"normals and positions differ in count", [](Mesh& m) { m.normals.pop_back(); }},
      {"uvs and positions differ in count", [](Mesh& m) { m.uvs.push_back({}); }},
      {"colors and positions differ in count", [](Mesh& m) { m.colors.assign(3, Color::White()); }},
      {"index count is not a multiple of 3", [](Mesh& m) { m.indices.pop_back(); }},
      {"index out of range", [](Mesh& m) { m.indices[4] = 99; }},
  };
  for (const Case& c : cases) {
    Mesh m = MeshBuilder::Quad();
    c.breakIt(m);
    std::string why;
    EXPECT_FALSE(m.IsValid(&why));
    EXPECT_EQ(why, c.why);
  }
}

TEST(MaterialTest, NamedColoursActLikeASmallMap) {
  Material m(Color(1, 0, 0));
  EXPECT_EQ(m.BaseColor(), Color(1, 0, 0));
  EXPECT_FALSE(m.HasColor("TopColor"));
  // Asking for a name that is not set returns the fallback passed in.
  EXPECT_EQ(m.GetColor("TopColor", Color(0, 1, 0)), Color(0, 1, 0));
  m.SetColor("SideColor", Color(0, 0, 1));
  m.SetColor("TopColor", Color(0, 1, 0));
  m.SetColor("SideColor", Color(0.5f, 0.5f, 0.5f));  // overwrite, not a second entry
  // The base colour is an entry as well: with SideColor and TopColor that makes 3. A second
  // SideColor entry would make it 4.
  EXPECT_EQ(m.Colors().size(), 3u);
  EXPECT_EQ(m.GetColor("SideColor"), Color(0.5f, 0.5f, 0.5f));
  // A copy is its own instance (an object's own material).
  Material copy = m;
  // One change goes through the colour entries and one through a plain field, since a copy could
  // share the first and still own the second.
  copy.SetBaseColor(Color(0, 0, 0, 0.5f));
  copy.mainTextureOffset = {0.5f, 0};
  EXPECT_EQ(m.BaseColor(), Color(1, 0, 0));
  EXPECT_EQ(m.mainTextureOffset, Vec2(0, 0));
}

// An empty expected rectangle means that the updates touched no texel, so the texture must not
// count as dirty either.
struct DirtyCase {
  const char* name;
  std::vector<PixelRect> updates;
  PixelRect expected;
};

TEST(TextureTest, DirtyRectangleIsTheClippedUnionOfUpdates) {
  // In the union case the rectangles cover x 2 to 6, y 3 to 8 and x 10 to 12, y 1 to 3; together x
  // 2 to 12, y 1 to 8, which is 10 by 7. The update at x -9 with width 9 ends exactly at the edge
  // and covers nothing. In the last case x + width does not fit an int, yet the result must stop
  // at 64 - 10 = 54.
  const DirtyCase cases[] = {
      {"one", {{2, 3, 4, 5}}, {2, 3, 4, 5}},
      {"union", {{2, 3, 4, 5}, {10, 1, 2, 2}}, {2, 1, 10, 7}},
      {"clipped at the edges", {{-5, 60, 10, 10}}, {0, 60, 5, 4}},
      {"outside is ignored", {{1, 1, 1, 1}, {70, 70, 5, 5}, {-9, 0, 9, 3}}, {1, 1, 1, 1}},
      {"empty and negative are ignored", {{5, 5, 0, 3}, {5, 5, -3, 3}}, {}},
      {"huge sizes do not wrap", {{10, 10, 2147483647, 2147483647}}, {10, 10, 54, 54}},
  };
  for (const DirtyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Texture t(64, 64);
    EXPECT_EQ(t.DirtyRect(), (PixelRect{0, 0, 64, 64})) << "a new texture uploads whole";
    // Needed before the updates: a new texture is dirty all over, and a union with the whole
    // texture would swallow each smaller rectangle.
    t.ClearDirty();
    for (const PixelRect& r : c.updates) t.UpdateSubRect(r.x, r.y, r.width, r.height);
    EXPECT_EQ(t.DirtyRect(), c.expected);
    EXPECT_EQ(t.IsDirty(), !c.expected.IsEmpty());
  }
}

TEST(TextureTest, EachMipLevelHalvesDownToOneTexelAndAveragesWhatItCovers) {
  struct Case {
    int width, height, halfWidth, halfHeight;
  };
  // Sizes halve with the remainder dropped, 5 to 2 and 7 to 3, but never go below 1. The odd and
  // one-texel-wide sizes are where an averaging loop could skip the last row or column or read
  // past the end.
  for (Case c : {Case{4, 4, 2, 2}, Case{5, 3, 2, 1}, Case{1, 7, 1, 3}, Case{1, 1, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    std::vector<uint8_t> rgba(size_t(c.width) * c.height * 4);
    // Alpha is 255 throughout, while the colour bytes are 0 in even texels and 200 in odd ones. In
    // the 4 by 4 image that makes stripes, so each block of 2 by 2 averages to 100; picking one
    // texel instead of averaging would give 0 or 200.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i % 4 == 3 ? 255 : (i / 4) % 2 * 200);
    int w = 0, h = 0;
    std::vector<uint8_t> half = HalfSize(rgba.data(), c.width, c.height, &w, &h);
    EXPECT_EQ(w, c.halfWidth);
    EXPECT_EQ(h, c.halfHeight);
    ASSERT_EQ(half.size(), size_t(w) * h * 4);
    // Red alone is summed, as the three colour channels hold the same values. In the 5 by 3 image
    // 7 of 15 texels are 200, a mean of 93.3; blocks of unequal size shift the mean of the smaller
    // image a little, hence the wide tolerance.
    long sumBefore = 0, sumAfter = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) sumBefore += rgba[i];
    for (size_t i = 0; i < half.size(); i += 4) sumAfter += half[i];
    // Every source texel is covered once, so the mean colour survives (within rounding).
    EXPECT_NEAR(double(sumAfter) / (w * h), double(sumBefore) / (c.width * c.height), 25.0);
    // Averaging equal opaque values must give exactly 255 again. Losing one in rounding would make
    // each further mip level slightly more transparent.
    EXPECT_EQ(half[3], 255);
  }
}

TEST(TextureTest, PixelHelpersAndCopiesMarkWhatChanged) {
  Texture t(8, 4, Color::Black());
  t.ClearDirty();
  t.SetPixel(3, 2, Color(1, 0.5f, 0, 1));
  t.SetPixel(-1, 9, Color::White());  // outside: ignored
  EXPECT_EQ(t.DirtyRect(), (PixelRect{3, 2, 1, 1}));
  Color c = t.GetPixel(3, 2);
  // Colours are stored as bytes, so 0.5 comes back as the nearest step of 1/255 and not exactly.
  EXPECT_NEAR(c.g, 0.5f, 1.0f / 255);
  EXPECT_EQ(t.GetPixel(100, 0), Color::Clear());
  // Row 0 is the bottom: pixel (x, y) lives at byte (y * width + x) * 4.
  EXPECT_EQ(t.Pixels()[(2 * 8 + 3) * 4], 255);

  t.ClearDirty();
  std::vector<uint8_t> source(6 * 6 * 4, 200);  // smaller than the texture
  // The rectangle uses the same coordinates in source and texture and is cut to both. Starting at
  // (4, 1), the source ends at x 6 and the texture at y 4, which leaves 2 by 3 texels.
  t.CopyRect(source.data(), 6, 6, {4, 1, 10, 10});
  EXPECT_EQ(t.DirtyRect(), (PixelRect{4, 1, 2, 3}));
  EXPECT_EQ(t.Pixels()[(1 * 8 + 5) * 4], 200);
  EXPECT_EQ(t.Pixels()[(1 * 8 + 6) * 4], 0) << "outside the source stays";
}

TEST(TextureTest, EmptySizesBecomeOnePixelWithAWarning) {
  LogCapture log;
  Texture t(0, -3);
  EXPECT_EQ(t.Width(), 1);
  EXPECT_EQ(t.Height(), 1);
  EXPECT_EQ(log.Count("Texture: size 0x-3 is empty, using 1x1"), 1);
  // Converting NaN to an integer is undefined in C++, so it needs a defined answer of its own, 0.
  // Values above 1 stop at 255 instead of wrapping.
  EXPECT_EQ(ColorByte(std::nanf("")), 0);
  EXPECT_EQ(ColorByte(2), 255);
}

TEST(LineRibbonTest, GroundRibbonHasWidthFacesUpAndRunsUAlongTheLine) {
  LineItem line;
  // Between equal points there is no direction to build a width from. Without the repeat, 3 points
  // remain: 2 vertices at each make 6, and 2 triangles for each of the 2 stretches make 4.
  line.points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}};  // a repeated point is dropped
  line.width = 0.5f;
  line.facing = LineFacing::Ground;
  Mesh m;
  BuildLineRibbon(line, {0, 10, 0}, &m);
  ASSERT_TRUE(m.IsValid());
  ASSERT_EQ(m.VertexCount(), 6u);
  EXPECT_EQ(m.TriangleCount(), 4u);
  // Vertices come in pairs, one on each edge of the ribbon, so i and i + 1 lie across the line and
  // their distance is its width.
  for (size_t i = 0; i < m.VertexCount(); i += 2) EXPECT_NEAR(Distance(m.positions[i], m.positions[i + 1]), 0.5f, 1e-5f);
  for (size_t t = 0; t < m.indices.size(); t += 3) EXPECT_GT(FaceNormal(m, t).y, 0);
  // The u coordinate follows length, not point number: the second point lies 1 along a line of
  // length 3, so u is 1/3 and not 1/2. Across the ribbon v goes from edge to edge, reaching 1 on
  // the odd vertices.
  EXPECT_FLOAT_EQ(m.uvs[2].x, 1.0f / 3);
  EXPECT_FLOAT_EQ(m.uvs[5].x, 1.0f);
  EXPECT_FLOAT_EQ(m.uvs[1].y, 1.0f);
}

TEST(LineRibbonTest, CameraRibbonFacesTheCameraAndSharpTurnsStayBounded) {
  LineItem line;
  // The pair at a corner sits on the mitre between both directions, whose length grows without
  // limit as the turn nears 180 degrees. The check below holds it to twice the line's width.
  line.points = {{-1, 0, 0}, {1, 0, 0}, {-1, 0.05f, 0}};  // almost a U-turn
  line.width = 0.2f;
  Vec3 camera{0, 0, -5};
  Mesh m;
  BuildLineRibbon(line, camera, &m);
  ASSERT_EQ(m.TriangleCount(), 4u);
  for (size_t t = 0; t < m.indices.size(); t += 3) EXPECT_LT(FaceNormal(m, t).z, 0) << "faces the camera, untwisted";
  for (size_t i = 0; i < m.VertexCount(); i += 2) EXPECT_LE(Distance(m.positions[i], m.positions[i + 1]), 2 * 0.2f + 1e-4f);

  line.points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};  // a right angle is mitred: one pair at the corner
  line.facing = LineFacing::Ground;
  // The mesh from the first part is passed in again: the count of 6 holds only if the old vertices
  // are replaced rather than added to.
  BuildLineRibbon(line, camera, &m);
  ASSERT_EQ(m.VertexCount(), 6u);
  // Half the width is 0.1, and the line runs along +X, then +Z. The outer edges at z -0.1 and x
  // 1.1 meet in (1.1, 0, -0.1), which is the mitred corner.
  ExpectNear(m.positions[3], {1.1f, 0, -0.1f});
  for (size_t t = 0; t < m.indices.size(); t += 3) EXPECT_GT(FaceNormal(m, t).y, 0);

  LineItem lonely;
  // Once the repeat is dropped a single point is left, which has no direction. The mesh still
  // holds the previous ribbon and must come back empty.
  lonely.points = {{1, 1, 1}, {1, 1, 1}};
  BuildLineRibbon(lonely, camera, &m);
  EXPECT_EQ(m.VertexCount(), 0u);
}

TEST(BlobShadowTest, DiscFollowsTheFootprintAndFadesWithHeight) {
  Mesh van = MeshBuilder::Box({1, 1, 4});
  Lighting light;
  light.shadowGroundY = 0;
  light.shadowFadeHeight = 4;
  struct Case {
    const char* name;
    Mat4 world;
    bool casts;
    float alpha;
    Vec3 center;
  };
  const float full = light.shadowColor.a;
  // Height is measured from the bottom of the box, half a unit below its centre. At y 2.5 the
  // bottom is 2 above the ground, half of the fade height of 4, so half the alpha is left; at y 9
  // it is 8.5 up, past the fade.
  const Case cases[] = {
      {"on the ground", Mat4::TRS({2, 0.5f, 3}, {}, {1, 1, 1}), true, full, {2, 0, 3}},
      {"half faded", Mat4::TRS({0, 2.5f, 0}, {}, {1, 1, 1}), true, full * 0.5f, {0, 0, 0}},
      {"too high", Mat4::TRS({0, 9, 0}, {}, {1, 1, 1}), false, 0, {}},
      {"below the ground", Mat4::TRS({0, -3, 0}, {}, {1, 1, 1}), false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlobShadow s;
    ASSERT_EQ(PlaceBlobShadow({&van, nullptr, c.world, true}, light, &s), c.casts);
    // When nothing is cast only the return value counts; the shadow's fields are not looked at.
    if (!c.casts) continue;
    EXPECT_NEAR(s.alpha, c.alpha, 1e-4f);
    ExpectNear(s.transform.MultiplyPoint({}), c.center);
  }
  // A van turned 90 degrees casts a shadow long along X, and the disc still faces up.
  BlobShadow s;
  ASSERT_TRUE(PlaceBlobShadow({&van, nullptr, Mat4::TRS({0, 0.5f, 0}, Quat::Euler(0, 90, 0), {1, 1, 1}), true}, light, &s));
  Vec3 alongX = s.transform.MultiplyVector({1, 0, 0}), alongZ = s.transform.MultiplyVector({0, 0, 1});
  // Which of the disc's own axes ends up along the van is left open, so the reach of both is added
  // up for each world axis. The footprint is 4 to 1, and a factor of 3 tells a turned shadow from
  // an unturned one.
  EXPECT_GT(std::fabs(alongX.x) + std::fabs(alongZ.x), 3 * (std::fabs(alongX.z) + std::fabs(alongZ.z)));
  EXPECT_GT(Cross(alongZ, alongX).y, 0) << "mirrored disc would be culled";
  EXPECT_FALSE(PlaceBlobShadow({nullptr, nullptr, Mat4(), true}, light, &s));
}

TEST(SortTest, TransparentItemsGoBackToFrontAndTiesKeepOrder) {
  Mesh box = MeshBuilder::Box();
  Camera cam;
  cam.position = {0, 0, -10};
  DrawItem near{&box, nullptr, Mat4::TRS({0, 0, 0}, {}, {1, 1, 1})};
  DrawItem far{&box, nullptr, Mat4::TRS({0, 0, 20}, {}, {1, 1, 1})};
  DrawItem tieA{&box, nullptr, Mat4::TRS({-3, 0, 5}, {}, {1, 1, 1})};
  DrawItem tieB{&box, nullptr, Mat4::TRS({3, 0, 5}, {}, {1, 1, 1})};
  std::vector<const DrawItem*> items = {&near, &tieA, &far, &tieB};
  // The result holds positions in the list, not items. The far box comes first and the near one
  // last; the two at x -3 and 3 are equally far from the camera, so they stay in list order, 1
  // before 3.
  EXPECT_EQ(BackToFront(items, cam), (std::vector<size_t>{2, 1, 3, 0}));
}

TEST(Batch2DTest, QuadsBatchUntilTheTextureChangesAndClipMovesUvs) {
  Texture a(4, 4), b(4, 4);
  RenderFrame frame;
  frame.DrawQuad2D({0, 0, 10, 10}, {0, 0, 1, 1}, &a, Color::White());
  frame.DrawQuad2D({10, 0, 10, 10}, {0, 0, 1, 1}, &a, Color::White());
  frame.DrawQuad2D({0, 0, 10, 10}, {0, 0, 1, 1}, &b, Color::White());
  frame.DrawQuad2D({0, 0, 10, 10}, {0, 0, 1, 1}, &a, Color::White());  // order beats batching
  frame.DrawQuad2D({0, 0, 0, 10}, {0, 0, 1, 1}, &a, Color::White());   // empty: dropped
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;
  std::vector<Batch2D> batches;
  BuildBatches2D(frame.Quads2D(), &vertices, &indices, &batches);
  // Two quads share the first batch, 12 indices; b takes the next 6, so the third batch starts at
  // 18. Joining both uses of a would save a draw but put its last quad underneath b. Four visible
  // quads make 16 vertices.
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].indexCount, 12u);
  EXPECT_EQ(batches[1].texture, &b);
  EXPECT_EQ(batches[2].firstIndex, 18u);
  EXPECT_EQ(vertices.size(), 16u);

  RenderFrame clipped;
  Rect2D clip{5, 0, 100, 8};
  clipped.DrawQuad2D({0, 0, 10, 10}, {0, 0, 1, 1}, nullptr, Color::White(), &clip);
  clipped.DrawQuad2D({200, 0, 10, 10}, {0, 0, 1, 1}, nullptr, Color::White(), &clip);  // fully outside
  // Clipping happens as the quad is drawn into the frame, so one that lies fully outside is never
  // stored.
  ASSERT_EQ(clipped.Quads2D().size(), 1u);
  const Quad2D& q = clipped.Quads2D()[0];
  // The clip covers x 5 to 105 and y 0 to 8, which leaves x 5 to 10 and y 0 to 8 of the quad. The
  // uvs must shrink in step, to start at 0.5 across and end at 0.8 down, or the texture would be
  // squeezed instead of cut.
  EXPECT_EQ(q.corners[0], Vec2(5, 0));
  EXPECT_EQ(q.corners[2], Vec2(10, 8));
  EXPECT_FLOAT_EQ(q.uvs[0].x, 0.5f);
  EXPECT_FLOAT_EQ(q.uvs[2].y, 0.8f);
}

TEST(CameraTest, ProjectionKeepsTheLeftHandedWorldTheRightWayRound) {
  Camera cam;
  cam.position = {0, 0, -10};
  cam.rotation = Quat::Identity();
  Vec2 screen{540, 960};
  // The camera looks straight at the point, so it lands in the middle of the screen, (270, 480).
  // The third component is the distance in front of the camera in world units, here 10, and not a
  // depth from 0 to 1.
  Vec3 ahead = cam.WorldToScreenPoint({0, 0, 0}, screen);
  EXPECT_NEAR(ahead.x, 270, 1e-2f);
  EXPECT_NEAR(ahead.y, 480, 1e-2f);
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
  EXPECT_GT(cam.WorldToScreenPoint({1, 0, 0}, screen).x, 270) << "+X is on the right";
  EXPECT_GT(cam.WorldToScreenPoint({0, 1, 0}, screen).y, 480) << "+Y is up";
  // A camera turned to look along +X sees +Z on its left.
  cam.rotation = Quat::Euler(0, 90, 0);
  cam.position = {};
  EXPECT_LT(cam.WorldToScreenPoint({10, 0, 1}, screen).x, 270);

  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    cam.orthographic = ortho;
    cam.rotation = Quat::Euler(30, 20, 0);
    cam.position = {1, 5, -8};
    Vec2 pixel{100, 700};
    Vec3 origin, dir;
    cam.ScreenPointToRay(pixel, screen, &origin, &dir);
    EXPECT_NEAR(dir.Length(), 1, 1e-4f);
    // Each point along the ray has to project back to the pixel it came from. The pixel is off
    // centre and the camera is turned on two axes, so a swapped sign or axis in either function
    // would show up.
    Vec3 back = cam.WorldToScreenPoint(origin + dir * 7, screen);
    EXPECT_NEAR(back.x, pixel.x, 0.05f);
    EXPECT_NEAR(back.y, pixel.y, 0.05f);
  }
}

// A view fitted to 9:16 shows the same width on a narrower phone (taller, not cropped at the sides)
// and keeps its height on a wider screen.
TEST(CameraTest, AViewFittedToAShapeKeepsItsWidthOnNarrowerScreens) {
  Camera cam;
  cam.position = {0, 0, -10};
  cam.rotation = Quat::Identity();
  cam.fieldOfView = 40;
  cam.fitAspect = 9.0f / 16;
  // Where a point one metre right of and above the centre lands, as a share of the half screen.
  auto shares = [&](Vec2 screen) {
    Vec2 half = screen * 0.5f;
    return Vec2{(cam.WorldToScreenPoint({1, 0, 0}, screen).x - half.x) / half.x,
                (cam.WorldToScreenPoint({0, 1, 0}, screen).y - half.y) / half.y};
  };
  Vec2 fitted = shares({540, 960});
  struct Case {
    const char* name;
    Vec2 screen;
    bool narrower;
  } cases[] = {{"9:21", {360, 840}, true}, {"9:19.5", {360, 780}, true}, {"3:4", {768, 1024}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec2 got = shares(c.screen);
    // Pixels are square, so the two shares are tied by the screen's shape. At 9:16 y is 9/16 of x;
    // on 360 by 840 x is kept and y drops to 3/7 of it. At 3:4 y is kept and x falls from 16/9 to
    // 4/3 of it.
    if (c.narrower) {
      EXPECT_NEAR(got.x, fitted.x, 1e-3f) << "as wide";
      EXPECT_LT(got.y, fitted.y) << "and taller";
    } else {
      EXPECT_NEAR(got.y, fitted.y, 1e-3f) << "as tall";
      EXPECT_LT(got.x, fitted.x) << "and wider";
    }
  }
}

TEST(NullRendererTest, CountsWorkClearsUploadsAndCannotCapture) {
  NullRenderer r;
  r.Resize(540, 960);
  EXPECT_EQ(r.Size(), Vec2(540, 960));
  Mesh box = MeshBuilder::Box();
  Material m;
  // A new texture starts out dirty, so the check after rendering can only pass if Render itself
  // cleared the mark.
  m.mainTexture = std::make_shared<Texture>(8, 8);
  RenderFrame frame;
  frame.Draw(box, m, Mat4());
  frame.DrawQuad2D({0, 0, 5, 5}, {0, 0, 1, 1}, nullptr, Color::White());
  r.Render(frame);
  EXPECT_EQ(r.LastStats().items, 1);
  EXPECT_EQ(r.LastStats().quads2D, 1);
  EXPECT_FALSE(m.mainTexture->IsDirty()) << "dirty marks must not pile up headless";
  Bitmap bitmap;
  EXPECT_FALSE(r.ReadLastFrame(&bitmap));
  EXPECT_FALSE(r.SaveScreenshot("/nonexistent/x.png"));
}

}  // namespace
