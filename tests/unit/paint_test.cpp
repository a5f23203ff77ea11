// Mesh painting: segment hits, stamps, strokes, masks and the change counter.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/paint/change_counter.h"
#include "engine/paint/paint_mask.h"
#include "engine/paint/painter.h"

namespace engine {
namespace {

constexpr Texel kWhite{255, 255, 255, 255};
constexpr Texel kRed{255, 0, 0, 255};
// NaN makes every ordered comparison false, so a plain range check can let it through. The tests
// use it to show that such input is refused explicitly.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Shared, because a surface and a change counter can hold the same texture while the test still
// reads its texels.
std::shared_ptr<PaintTexture> MakeTexture(int w, int h, Texel fill = kWhite) {
  return std::make_shared<PaintTexture>(w, h, fill);
}

// The default of no texture is enough for the hit tests, which need geometry alone. Painting needs
// one: the painter warns and paints nothing without it.
PaintSurface MakeSurface(SurfaceKind kind, const Mat4& world = Mat4::Identity(), Vec3 size = {1, 1, 1},
                         std::shared_ptr<PaintTexture> tex = nullptr) {
  PaintSurface s(kind, std::move(tex));
  s.SetWorldMatrix(world);
  s.SetSize(size);
  return s;
}

// The size is the full width in world units, not the radius: 0.04 on a plane with 200 texels to
// the unit gives a stamp 8 texels across.
PaintDecal HardDecal(Color c, float size) {
  PaintDecal d;
  d.color = c;
  d.scale = {size, size, size};
  // A hard edge gives full colour right up to the radius, so tests can compare texels exactly.
  d.brush = BrushShape::Hard;
  return d;
}

// Straight down through the point (x, z) of the ground.
void PaintDown(Painter& p, float x, float z) { p.PaintSegment({x, 1, z}, {x, -1, z}); }

// The small tolerance absorbs float rounding from taking points through the world matrix and back.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// ---- Segment hits ---------------------------------------------------------------------------

struct HitCase {
  std::string name;
  SurfaceKind kind;
  Mat4 world;
  Vec3 size;
  bool twoSided;
  Vec3 a, b;
  // When this is false the point, normal, uv and face of the row are left empty, because the test
  // moves on before comparing them.
  bool hits;
  Vec3 point, normal;
  Vec2 uv;
  // A box reports its BoxFace here; a plane or a quad reports 0.
  int face;
};

// A one-sided surface is hit from its front alone, so a box is not hit by a segment that starts
// inside it. The segment is bounded at both ends: one that stops 0.1 above the plane misses.
TEST(PaintSurfaceTest, SegmentHitsTable) {
  // For the row that uses it, x 4.5 is 2.5 from the plane's centre at 2; over a width of 10 that
  // is 0.25, so u is 0.5 + 0.25 = 0.75.
  Mat4 moved = Mat4::TRS({2, 0, 3}, Quat::Identity(), {1, 1, 1});
  Mat4 turned = Mat4::TRS({}, Quat::Euler(0, 90, 0), {1, 1, 1});  // quad now faces -X, u along -Z
  // A box's uv addresses an atlas of three columns and two rows. The +X face has the first cell,
  // so its centre is at (1/6, 1/4). On the -Z face, a point 0.5 from the centre of a size 2 box is
  // 0.75 across, giving u = 2/3 + 0.75/3 and v = 0.5 + 0.75 * 0.5.
  const int posX = static_cast<int>(BoxFace::PosX), posY = static_cast<int>(BoxFace::PosY);
  const int negZ = static_cast<int>(BoxFace::NegZ);
  std::vector<HitCase> cases = {
      {"plane centre", SurfaceKind::Plane, Mat4::Identity(), {1, 1, 1}, false, {0, 1, 0}, {0, -1, 0}, true,
       {0, 0, 0}, {0, 1, 0}, {0.5f, 0.5f}, 0},
      {"plane moved and sized", SurfaceKind::Plane, moved, {10, 1, 10}, false, {4.5f, 2, 5.5f}, {4.5f, -2, 5.5f},
       true, {4.5f, 0, 5.5f}, {0, 1, 0}, {0.75f, 0.75f}, 0},
      {"plane beyond its edge", SurfaceKind::Plane, Mat4::Identity(), {1, 1, 1}, false, {0.6f, 1, 0},
       {0.6f, -1, 0}, false, {}, {}, {}, 0},
      {"plane segment too short", SurfaceKind::Plane, Mat4::Identity(), {1, 1, 1}, false, {0, 1, 0},
       {0, 0.1f, 0}, false, {}, {}, {}, 0},
      {"plane from below", SurfaceKind::Plane, Mat4::Identity(), {1, 1, 1}, false, {0, -1, 0}, {0, 1, 0}, false,
       {}, {}, {}, 0},
      {"two-sided plane from below", SurfaceKind::Plane, Mat4::Identity(), {1, 1, 1}, true, {0, -1, 0},
       {0, 1, 0}, true, {0, 0, 0}, {0, -1, 0}, {0.5f, 0.5f}, 0},
      {"quad from the front", SurfaceKind::Quad, Mat4::Identity(), {1, 1, 1}, false, {0.25f, 0.25f, -1},
       {0.25f, 0.25f, 1}, true, {0.25f, 0.25f, 0}, {0, 0, -1}, {0.75f, 0.75f}, 0},
      {"quad turned", SurfaceKind::Quad, turned, {1, 1, 1}, false, {-1, 0, -0.25f}, {1, 0, -0.25f}, true,
       {0, 0, -0.25f}, {-1, 0, 0}, {0.75f, 0.5f}, 0},
      {"quad from behind", SurfaceKind::Quad, Mat4::Identity(), {1, 1, 1}, false, {0, 0, 1}, {0, 0, -1}, false,
       {}, {}, {}, 0},
      {"box +X face", SurfaceKind::Box, Mat4::Identity(), {1, 1, 1}, false, {2, 0, 0}, {0, 0, 0}, true,
       {0.5f, 0, 0}, {1, 0, 0}, {1 / 6.0f, 0.25f}, posX},
      {"box top face", SurfaceKind::Box, Mat4::Identity(), {1, 1, 1}, false, {0, 3, 0}, {0, -3, 0}, true,
       {0, 0.5f, 0}, {0, 1, 0}, {5 / 6.0f, 0.25f}, posY},
      {"box -Z face corner", SurfaceKind::Box, Mat4::Identity(), {2, 2, 2}, false, {0.5f, 0.5f, -3},
       {0.5f, 0.5f, 0}, true, {0.5f, 0.5f, -1}, {0, 0, -1}, {2 / 3.0f + 0.75f / 3.0f, 0.5f + 0.75f * 0.5f},
       negZ},
      {"box from inside", SurfaceKind::Box, Mat4::Identity(), {1, 1, 1}, false, {0, 0, 0}, {2, 0, 0}, false, {},
       {}, {}, 0},
      {"box missed", SurfaceKind::Box, Mat4::Identity(), {1, 1, 1}, false, {2, 2, 0}, {2, -2, 0}, false, {}, {},
       {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PaintSurface s = MakeSurface(c.kind, c.world, c.size);
    s.SetTwoSided(c.twoSided);
    auto hit = s.Intersect(c.a, c.b);
    // An assertion and not an expectation: a mismatch ends the test here, before the hit is read.
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) continue;
    ExpectNear(hit->point, c.point);
    ExpectNear(hit->normal, c.normal);
    EXPECT_NEAR(hit->uv.x, c.uv.x, 1e-4f);
    EXPECT_NEAR(hit->uv.y, c.uv.y, 1e-4f);
    EXPECT_EQ(hit->face, c.face);
    // The hit refers to the surface by address, so the surface has to outlive any use of the hit.
    EXPECT_EQ(hit->surface, &s);
  }
}

TEST(PaintSurfaceTest, NearestEnabledSurfaceWins) {
  PaintSurface ground = MakeSurface(SurfaceKind::Plane);
  PaintSurface shelf = MakeSurface(SurfaceKind::Plane, Mat4::TRS({0, 0.5f, 0}, Quat::Identity(), {1, 1, 1}));
  // The ground comes first in the list although the shelf at height 0.5 is met first, so distance
  // must decide and not order. The null entry has to be skipped.
  std::vector<PaintSurface*> all{&ground, &shelf, nullptr};
  auto hit = IntersectSurfaces({0, 1, 0}, {0, -1, 0}, all);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->surface, &shelf);
  // Disabling takes a surface out of the search without removing it from the list, and the one
  // behind it is hit instead.
  shelf.SetEnabled(false);
  hit = IntersectSurfaces({0, 1, 0}, {0, -1, 0}, all);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->surface, &ground);
  ground.SetEnabled(false);
  EXPECT_FALSE(IntersectSurfaces({0, 1, 0}, {0, -1, 0}, all));
}

TEST(PaintSurfaceTest, DegenerateGeometryMissesAndWarnsOnce) {
  LogCapture log;
  // A zero x scale leaves a matrix without an inverse, so the segment cannot be brought into the
  // plane's own space. Both attempts must miss, with one warning between them.
  PaintSurface flat = MakeSurface(SurfaceKind::Plane, Mat4::TRS({}, Quat::Identity(), {0, 1, 0}));
  EXPECT_FALSE(flat.Intersect({0, 1, 0}, {0, -1, 0}));
  EXPECT_FALSE(flat.Intersect({0, 1, 0}, {0, -1, 0}));
  EXPECT_EQ(log.Count("paint surface: world matrix is flat (zero scale)"), 1);
  PaintSurface plane = MakeSurface(SurfaceKind::Plane);
  EXPECT_FALSE(plane.Intersect({kNaN, 1, 0}, {0, -1, 0}));
  EXPECT_EQ(log.Count("paint surface: segment is not finite"), 1);
}

// ---- Stamps ---------------------------------------------------------------------------------

struct StampCase {
  std::string name;
  PaintDecal decal;
  Texel centre;  // expected at the stamp's centre after one stamp on white
  int slack;     // per-channel rounding allowed
};

// At half alpha, green goes from 255 to 127.5, which may round either way, hence the slack of 1.
// With the weights {1, 0, 0, 0} a black stamp takes red to 0 and leaves green and blue at 255. The
// last row has to follow a soft stamp with full weights, so that any weights left over from it
// would show.
TEST(PaintStampTest, BlendModesTable) {
  PaintDecal halfRed = HardDecal(Color(1, 0, 0, 0.5f), 1);
  PaintDecal redOnly = HardDecal(Color::Black(), 1);
  redOnly.channelWeights = {1, 0, 0, 0};
  PaintDecal soft = HardDecal(Color(1, 0, 0), 1);
  soft.brush = BrushShape::Soft;
  PaintDecal softRedOnly = redOnly;
  softRedOnly.brush = BrushShape::Soft;
  std::vector<StampCase> cases = {
      {"opaque alpha blend", HardDecal(Color(1, 0, 0), 1), kRed, 0},
      {"half alpha blend", halfRed, {255, 128, 128, 255}, 1},
      {"channel weights", redOnly, {0, 255, 255, 255}, 0},
      {"soft brush centre is full", soft, kRed, 0},
      {"soft brush channel weights, after a soft brush of others", softRedOnly, {0, 255, 255, 255}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PaintTexture tex(32, 32, kWhite);
    // The braces hold the centre, the radii in texels and the clip rectangle. Centre 16 and radius
    // 4 give the range 12 to 20 with the upper bound excluded, which is the rectangle expected
    // below.
    TexelRect changed = StampDecal(tex, {{16, 16}, {4, 4}, tex.Bounds()}, c.decal);
    Texel t = tex.At(15, 15);
    EXPECT_NEAR(t.r, c.centre.r, c.slack);
    EXPECT_NEAR(t.g, c.centre.g, c.slack);
    EXPECT_NEAR(t.b, c.centre.b, c.slack);
    EXPECT_NEAR(t.a, c.centre.a, c.slack);
    // This texel's centre is at height 21.5, which is 5.5 from the stamp's centre and so beyond
    // the radius of 4.
    EXPECT_EQ(tex.At(16, 21), kWhite);  // outside the radius
    EXPECT_EQ(tex.At(21, 16), kWhite);
    EXPECT_EQ(changed, (TexelRect{12, 12, 20, 20}));
    // Taking the dirty rectangle also clears it, so the second take on the next line must come
    // back empty.
    EXPECT_EQ(tex.TakeDirtyRect(), changed);
    EXPECT_TRUE(tex.TakeDirtyRect().Empty());
  }
}

TEST(PaintStampTest, SoftEdgeIsPartial) {
  PaintTexture tex(64, 64, kWhite);
  PaintDecal soft = HardDecal(Color(1, 0, 0), 1);
  soft.brush = BrushShape::Soft;
  StampDecal(tex, {{32, 32}, {16, 16}, tex.Bounds()}, soft);
  Texel rim = tex.At(32 + 12, 32);  // 0.78 of the radius: inside the fall-off
  // On white, red paint lowers green: 0 would mean full paint and 255 none, so a value strictly
  // between them shows a partial edge.
  EXPECT_GT(rim.g, 0);
  EXPECT_LT(rim.g, 255);
}

TEST(PaintStampTest, RestorePutsBackTheUnpaintedTexture) {
  std::vector<Texel> design(16 * 16);
  // The red channel numbers the texels from 0 to 255, so a restore that read from the wrong place
  // would give a different value.
  for (int i = 0; i < 16 * 16; ++i) design[i] = {static_cast<uint8_t>(i), 10, 200, 255};
  PaintTexture tex(16, 16, design);
  // Filling changes the current picture and leaves the unpainted one alone, which is what the
  // restoring stamp reads from.
  tex.Fill(kRed);
  PaintDecal restore = HardDecal(Color(0, 1, 0), 1);  // the colour must not matter
  restore.blendMode = BlendMode::Restore;
  StampDecal(tex, {{8, 8}, {3, 3}, tex.Bounds()}, restore);
  EXPECT_EQ(tex.At(8, 8), tex.UnpaintedAt(8, 8));
  EXPECT_EQ(tex.At(6, 9), tex.UnpaintedAt(6, 9));
  // Its centre is 4.5 texels below the stamp's, outside the radius of 3, so it keeps the fill.
  EXPECT_EQ(tex.At(8, 12), kRed);
}

// Texels hold whole steps, so plain rounding would stall short of the colour: at alpha 0.1, a gap
// of 4 steps gives a move of 0.4, which rounds to 0. The stamps must still close that gap and
// arrive at exactly (51, 102, 153).
TEST(PaintStampTest, RepeatedWeakStampsReachTheExactColour) {
  PaintTexture tex(8, 8, kWhite);
  PaintDecal faint = HardDecal(Color(0.2f, 0.4f, 0.6f, 0.1f), 1);
  for (int i = 0; i < 200; ++i) StampDecal(tex, {{4, 4}, {2, 2}, tex.Bounds()}, faint);
  Texel target = Texel::FromColor(faint.color);
  EXPECT_EQ(tex.At(4, 4).r, target.r);
  EXPECT_EQ(tex.At(4, 4).g, target.g);
  EXPECT_EQ(tex.At(4, 4).b, target.b);
  // Nothing left to change: the next stamp reports no change and leaves no dirty rect.
  tex.TakeDirtyRect();
  // The rectangle was emptied just before, so what is checked here comes from this one stamp.
  EXPECT_TRUE(StampDecal(tex, {{4, 4}, {2, 2}, tex.Bounds()}, faint).Empty());
  EXPECT_TRUE(tex.TakeDirtyRect().Empty());
}

TEST(PaintStampTest, DegenerateStampsChangeNothing) {
  PaintTexture tex(8, 8, kWhite);
  PaintDecal d = HardDecal(Color(1, 0, 0), 1);
  EXPECT_TRUE(StampDecal(tex, {{4, 4}, {0, 0}, tex.Bounds()}, d).Empty());
  // A centre that is not a number must be caught before it is turned into texel coordinates.
  EXPECT_TRUE(StampDecal(tex, {{kNaN, 4}, {2, 2}, tex.Bounds()}, d).Empty());
  // The radius is far beyond what an int can hold, so it has to be limited to the clip rectangle
  // before conversion. What remains is the clip's own width of 2.
  EXPECT_EQ(StampDecal(tex, {{4, 4}, {1e30f, 1e30f}, {0, 0, 2, 2}}, d).Width(), 2);
  PaintTexture empty(0, 0);
  EXPECT_TRUE(StampDecal(empty, {{0, 0}, {2, 2}, empty.Bounds()}, d).Empty());
}

// The count is kept per row between calls: after each kind of write it must equal a full count.
TEST(PaintTextureTest, UnpaintedCountFollowsEveryWrite) {
  std::vector<Texel> design(16 * 8);
  for (int i = 0; i < 16 * 8; ++i) design[i] = {static_cast<uint8_t>(i), 10, 200, 255};
  PaintTexture tex(16, 8, design);
  PaintDecal red = HardDecal(Color(1, 0, 0), 1);
  PaintDecal restore = red;
  restore.blendMode = BlendMode::Restore;
  // The writes run in this order on one texture, and each starts from what the last one left.
  // Reordering them changes what is tested: the red fill, for example, still leaves some texels
  // counted as unpainted, because red ones such as (3, 2) were part of the picture kept just
  // before.
  const std::pair<std::string, std::function<void()>> writes[] = {
      {"nothing yet", [] {}},
      {"one texel", [&] { tex.Set(3, 2, kRed); }},
      {"a stamp", [&] { StampDecal(tex, {{8, 4}, {3, 3}, tex.Bounds()}, red); }},
      {"a restoring stamp", [&] { StampDecal(tex, {{9, 4}, {2, 2}, tex.Bounds()}, restore); }},
      {"a raw row and its mark", [&] {
         // Writing through Row goes past the bookkeeping, so MarkChanged must follow and cover the
         // touched rows, here 6 and 7 with 8 excluded. One row gains unpainted texels and the
         // other loses one, so the count is tested in both directions.
         for (int x = 0; x < 16; ++x) tex.Row(7)[x] = tex.UnpaintedRow(7)[x];
         tex.Row(6)[0] = kWhite;
         tex.MarkChanged({0, 6, 16, 8});
       }},
      {"the picture kept as it is now", [&] { tex.KeepAsUnpainted(); }},
      {"a fill", [&] { tex.Fill(kRed); }},
      {"the unpainted picture put back", [&] { tex.ResetToUnpainted(); }},
  };
  for (const auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    write();
    // The reference answer, counted from scratch without the per-row counts that UnpaintedCount
    // relies on.
    int full = 0;
    for (int y = 0; y < tex.Height(); ++y)
      for (int x = 0; x < tex.Width(); ++x) full += tex.At(x, y) == tex.UnpaintedAt(x, y);
    EXPECT_EQ(tex.UnpaintedCount(), full);
  }
  EXPECT_EQ(PaintTexture(0, 0).UnpaintedCount(), 0);
}

// ---- Painter and strokes --------------------------------------------------------------------

// A 1 x 1 ground plane with a 200 x 200 texture: one world unit is 200 texels.
struct PainterFixture : ::testing::Test {
  // The members' order matters: the ground's initialiser uses the texture, and the painter, which
  // is given pointers to the decal and the ground, is declared last and so destroyed first.
  std::shared_ptr<PaintTexture> tex = MakeTexture(200, 200);
  PaintSurface ground = MakeSurface(SurfaceKind::Plane, Mat4::Identity(), {1, 1, 1}, tex);
  PaintDecal decal = HardDecal(Color(1, 0, 0), 0.04f);  // radius 4 texels
  Painter painter;
  // The painter gets the decal's address, so a test can change the decal's fields afterwards and
  // the next stamp follows them.
  void SetUp() override {
    painter.SetDecal(&decal);
    painter.AddSurface(&ground);
    painter.SetEnabled(true);
  }
  // Both ends of each range are included, and a texel has to be exactly red; a partly painted one
  // fails.
  bool RowsRed(int x0, int x1, int y0, int y1) const {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (!(tex->At(x, y) == kRed)) return false;
    return true;
  }
};

struct StrokeCase {
  std::string name;
  BrushShape brush;
  // The distance between stamps as a fraction of the radius: with radius 4, a spacing of 0.25 puts
  // them 1 texel apart.
  float spacing;
  int bandRows;  // rows either side of the stroke's centre line that must be fully painted
};

// Rows near the rim are left out of the band because round stamps leave notches between them. With
// radius 4 and stamps 4 apart, the paint halfway between two reaches sqrt(16 - 4) = 3.46 texels
// from the line. That covers row 102, whose centre is 2.5 away, but not row 103 at 3.5.
TEST_F(PainterFixture, FastStrokesLeaveNoGaps) {
  std::vector<StrokeCase> cases = {
      {"hard, dense", BrushShape::Hard, 0.25f, 3},
      {"hard, one stamp per radius", BrushShape::Hard, 1.0f, 3},
      {"soft core", BrushShape::Soft, 0.25f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tex->Fill(kWhite);
    decal.brush = c.brush;
    painter.SetStampSpacing(c.spacing);
    // Without this, the first point of a case would be joined to the last point of the case
    // before, and that line could paint the very band being checked.
    painter.EndStroke();
    PaintDown(painter, -0.4f, 0);  // texel (20, 100)
    PaintResult r = painter.PaintSegment({0.4f, 1, 0}, {0.4f, -1, 0});
    // The stroke is 0.8 units long, or 160 texels, so at least 160 stamps are needed at spacing
    // 0.25 and 40 at spacing 1.
    EXPECT_GE(r.stamps, static_cast<int>(160 / (4 * c.spacing)));
    EXPECT_TRUE(RowsRed(20, 180, 100 - c.bandRows, 99 + c.bandRows));
  }
}

TEST_F(PainterFixture, StrokeBreaksWhenDisabledOrMissing) {
  PaintDown(painter, -0.4f, 0);
  painter.SetEnabled(false);
  PaintDown(painter, 0.4f, 0);  // disabled: no paint at all
  EXPECT_EQ(tex->At(180, 100), kWhite);
  painter.SetEnabled(true);
  PaintDown(painter, 0.4f, 0);  // a new stroke: no line back to the first stamp
  EXPECT_EQ(tex->At(180, 100), kRed);
  // Halfway between the two points. Red here would mean that the stroke had carried on across the
  // time it was disabled.
  EXPECT_EQ(tex->At(100, 100), kWhite);

  PaintDown(painter, 0.4f, 0.4f);  // texel (180, 180)
  // The plane ends at x 0.5, so this segment misses. A miss has the same effect as EndStroke: the
  // next point starts afresh, and the midpoint checked below stays white.
  PaintDown(painter, 2.0f, 0.4f);  // off the plane: the stroke ends
  PaintDown(painter, -0.4f, 0.4f);
  EXPECT_EQ(tex->At(100, 180), kWhite);
  EXPECT_TRUE(painter.LastHit().has_value());
}

TEST_F(PainterFixture, DisabledSurfaceIsNotPainted) {
  ground.SetEnabled(false);
  PaintResult r = painter.PaintSegment({0, 1, 0}, {0, -1, 0});
  EXPECT_FALSE(r.hit);
  EXPECT_EQ(tex->At(100, 100), kWhite);
  // DirtyRect looks without clearing. An empty result covers the whole texture, not just the texel
  // read above.
  EXPECT_TRUE(tex->DirtyRect().Empty());
}

TEST_F(PainterFixture, StampSizeFollowsTheWorldScale) {
  // The same decal on a plane twice as large covers half as many texels across.
  ground.SetWorldMatrix(Mat4::TRS({}, Quat::Identity(), {2, 1, 2}));
  // The plane is now 2 units wide over the same 200 texels, so a unit is 100 texels and the 0.04
  // decal is 4 across.
  PaintDown(painter, 0, 0);
  // Taken and not just read, so that the rectangle checked after the move holds the second stamp
  // alone.
  TexelRect r = tex->TakeDirtyRect();
  EXPECT_EQ(r.Width(), 4);
  EXPECT_EQ(r.Height(), 4);
  // Moved after painting, back to its own size: the next stamp lands on its centre, as wide as
  // the decal on a unit plane.
  ground.SetWorldMatrix(Mat4::TRS({0.25f, 0, 0}, Quat::Identity(), {1, 1, 1}));
  painter.EndStroke();
  PaintDown(painter, 0.25f, 0);
  EXPECT_EQ(tex->TakeDirtyRect(), (TexelRect{96, 96, 104, 104}));
}

// Each arrangement runs twice and its warning must appear once, so a mistake repeated on every
// frame does not fill the log.
TEST_F(PainterFixture, DegenerateInputWarnsOnceAndPaintsNothing) {
  LogCapture log;
  struct Case {
    std::string warning;
    std::function<void()> arrange;
  };
  std::vector<Case> cases = {
      {"painter: segment has zero length", [&] { painter.PaintSegment({0, 0, 0}, {0, 0, 0}); }},
      {"painter: decal has zero size",
       [&] {
         decal.scale = {0, 0, 0};
         PaintDown(painter, 0, 0);
       }},
      {"painter: no decal set",
       [&] {
         painter.SetDecal(nullptr);
         PaintDown(painter, 0, 0);
       }},
      {"painter: surface has no texture",
       [&] {
         ground.SetTexture(nullptr);
         PaintDown(painter, 0, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    // Earlier cases leave a zero scale or no decal behind. Decal and texture are put back first,
    // so that each case meets its own fault and not the previous one.
    decal = HardDecal(Color(1, 0, 0), 0.04f);
    painter.SetDecal(&decal);
    ground.SetTexture(tex);
    c.arrange();
    c.arrange();
    EXPECT_EQ(log.Count(c.warning), 1);
  }
  EXPECT_TRUE(tex->DirtyRect().Empty());
}

// The first point is at 0.95 of the face, about texel 30 of 32, and the stamp's radius is 8
// texels. Unclipped it would reach texel 38, inside the neighbouring cell, which belongs to
// another face.
TEST(PainterBoxTest, StampsStayOnTheirFace) {
  auto tex = MakeTexture(96, 64);  // 32 x 32 texels per face
  PaintSurface box = MakeSurface(SurfaceKind::Box, Mat4::Identity(), {1, 1, 1}, tex);
  PaintDecal decal = HardDecal(Color(1, 0, 0), 0.5f);
  Painter painter;
  painter.SetDecal(&decal);
  painter.AddSurface(&box);
  painter.SetEnabled(true);
  // Near the +X face's edge with the +Z face: u close to 1, in the +X cell (texels x 0..31).
  painter.PaintSegment({2, 0, 0.45f}, {0, 0, 0.45f});
  EXPECT_EQ(tex->At(31, 16), kRed);
  // An assertion inside the loop stops at the first wrong texel instead of reporting up to 4096 of
  // them.
  for (int y = 0; y < 64; ++y)
    for (int x = 32; x < 96; ++x) ASSERT_EQ(tex->At(x, y), kWhite) << x << "," << y;
  // Moving on to the -Z face starts a new stroke there: nothing is drawn across the atlas.
  painter.PaintSegment({0, 0, -2}, {0, 0, 0});
  EXPECT_EQ(tex->At(80, 48), kRed);   // the -Z cell's centre
  EXPECT_EQ(tex->At(48, 40), kWhite);  // the +Z cell, between the two
}

// ---- Masks ----------------------------------------------------------------------------------

struct MaskCase {
  std::string name;
  std::function<void(PaintMask&)> draw;
  int count;  // -1: not checked exactly
  // Texel coordinates as x, y pairs, picked next to the shape's edges so that a shift or a wrong
  // width shows.
  std::vector<std::pair<int, int>> inside, outside;
};

TEST(PaintMaskTest, ShapesTable) {
  // An arrow pointing right: a shaft and a head, concave where they meet.
  std::vector<Vec2> arrow{{0.1f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.2f}, {0.9f, 0.5f},
                          {0.6f, 0.8f}, {0.6f, 0.6f}, {0.1f, 0.6f}};
  // Both rings run in the same direction, and the inner one must still cut a hole. The expected
  // count is therefore the outer 32 * 32 less the inner 16 * 16.
  std::vector<std::vector<Vec2>> frame{{{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}},
                                       {{0.375f, 0.375f}, {0.625f, 0.375f}, {0.625f, 0.625f}, {0.375f, 0.625f}}};
  // The letter L as glyph strokes in its unit box.
  std::vector<std::vector<Vec2>> letterL{{{0.2f, 0.9f}, {0.2f, 0.1f}, {0.8f, 0.1f}}};
  std::vector<MaskCase> cases = {
      {"rect", [](PaintMask& m) { m.AddRect({{0.25f, 0.25f}, {0.75f, 0.75f}}); }, 32 * 32, {{16, 16}, {47, 47}},
       {{15, 16}, {48, 48}}},
      {"full texture", [](PaintMask& m) { m.AddRect({}); }, 64 * 64, {{0, 0}, {63, 63}}, {}},
      {"arrow", [&](PaintMask& m) { m.AddPolygon(arrow); }, -1, {{10, 32}, {50, 32}, {42, 20}},
       {{30, 20}, {30, 45}, {60, 12}, {3, 32}}},
      {"frame with a hole", [&](PaintMask& m) { m.AddPolygonRings(frame); }, 32 * 32 - 16 * 16, {{17, 17}},
       {{32, 32}, {26, 26}}},
      {"thick line", [](PaintMask& m) { m.AddPolyline(std::vector<Vec2>{{0.25f, 0.5f}, {0.75f, 0.5f}}, 0.125f); },
       -1, {{32, 32}, {32, 35}, {14, 32}}, {{32, 37}, {11, 32}}},
      {"letter from strokes",
       [&](PaintMask& m) { m.AddStrokes(letterL, 0.05f, {{0.5f, 0.5f}, {1.0f, 1.0f}}); }, -1,
       {{38, 40}, {38, 57}, {50, 35}}, {{50, 50}, {30, 40}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PaintMask m(64, 64);
    c.draw(m);
    if (c.count >= 0) {
      EXPECT_EQ(m.Count(), c.count);
    }
    for (auto [x, y] : c.inside) EXPECT_TRUE(m.At(x, y)) << x << "," << y;
    for (auto [x, y] : c.outside) EXPECT_FALSE(m.At(x, y)) << x << "," << y;
  }
}

TEST(PaintMaskTest, ThickLineAreaIsAboutLengthTimesWidth) {
  PaintMask m(256, 256);
  m.AddPolyline(std::vector<Vec2>{{0.1f, 0.5f}, {0.9f, 0.5f}}, 0.05f);  // 204.8 x 12.8 texels plus caps
  // Texel rounding can move each long side by up to one texel.
  EXPECT_NEAR(m.Count(), 204.8f * 12.8f + kPi * 6.4f * 6.4f, 204.8f);
}

TEST(PaintMaskTest, BadShapesWarnAndDrawNothing) {
  LogCapture log;
  PaintMask m(16, 16);
  // Too few points and a point that is not finite share one warning text, so the single warning
  // expected below covers both calls.
  m.AddPolygon(std::vector<Vec2>{{0, 0}, {1, 1}});
  m.AddPolygon(std::vector<Vec2>{{0, 0}, {1, kNaN}, {1, 1}});
  m.AddPolyline(std::vector<Vec2>{{0, 0}, {1, 1}}, 0);
  m.AddRect({{-1e30f, -1e30f}, {1e30f, 1e30f}});  // clamped, not overflowed
  EXPECT_EQ(m.Count(), 16 * 16);
  EXPECT_EQ(log.Count("paint mask: a polygon needs at least 3 finite points"), 1);
  EXPECT_EQ(log.Count("paint mask: line width must be above 0"), 1);
}

// ---- Change counter -------------------------------------------------------------------------

int BruteForceRemaining(const PaintTexture& tex, const PaintMask& mask, Texel target, int tol) {
  int n = 0;
  for (int y = 0; y < tex.Height(); ++y)
    for (int x = 0; x < tex.Width(); ++x) {
      Texel p = tex.At(x, y);
      // Alpha plays no part, and a difference equal to the tolerance still counts as a match. The
      // counter has to draw the line in the same place for the comparisons below to hold.
      bool differs = std::abs(p.r - target.r) > tol || std::abs(p.g - target.g) > tol ||
                     std::abs(p.b - target.b) > tol;
      n += mask.At(x, y) && differs;
    }
  return n;
}

// The mask is made to the texture's own size, because a counter given a mask of another size
// counts nothing and warns.
PaintMask FullMask(const PaintTexture& tex) {
  PaintMask m = PaintMask::For(tex);
  m.AddRect({});
  return m;
}

TEST_F(PainterFixture, CounterIsZeroUntilCountedThenFallsAsPainted) {
  ChangeCounter counter(tex, FullMask(*tex), Color(1, 0, 0), 0.05f);
  PaintDown(painter, 0, 0);
  // A ratio of 0 has two meanings: nothing left, or not counted yet. Counted tells them apart, so
  // code that ends a level on 0 must ask it as well.
  EXPECT_EQ(counter.Ratio(), 0.0f);
  EXPECT_FALSE(counter.Counted());
  counter.Count();
  EXPECT_EQ(counter.Total(), 200 * 200);
  float last = counter.Ratio();
  // The stamp fits in 8 x 8 texels, so at least 39936 of 40000 remain, a ratio of 0.998.
  EXPECT_GT(last, 0.99f);
  EXPECT_LT(last, 1.0f);
  // Now 40 texels wide, with the sweeps 20 texels apart. Each sweep overlaps the last but also
  // reaches new rows, so the ratio has to drop every time.
  decal.scale = {0.2f, 0.2f, 0.2f};
  for (float z = -0.45f; z < 0.5f; z += 0.1f) {
    painter.EndStroke();
    PaintDown(painter, -0.5f, z);
    PaintDown(painter, 0.5f, z);
    counter.Count();
    EXPECT_LT(counter.Ratio(), last) << z;
    last = counter.Ratio();
  }
  tex->Fill(kRed);
  counter.Count();
  EXPECT_EQ(counter.Remaining(), 0);
  EXPECT_EQ(counter.Ratio(), 0.0f);
  // The ratio is not one-way: putting the old picture back must raise it to 1 again at the next
  // count.
  tex->ResetToUnpainted();
  counter.Count();
  EXPECT_EQ(counter.Ratio(), 1.0f);
}

TEST_F(PainterFixture, IncrementalCountMatchesFullRescanAfterRandomStrokes) {
  PaintMask mask = PaintMask::For(*tex);
  mask.AddPolygon(std::vector<Vec2>{{0.1f, 0.1f}, {0.9f, 0.2f}, {0.5f, 0.95f}});
  const Color target(0, 0, 1);
  ChangeCounter counter(tex, mask, target, 0.1f);
  counter.Count();
  // The fixed seed makes a failure repeatable on the same toolchain. Other standard libraries may
  // draw different numbers from the distribution, so the checks compare two counts and expect no
  // particular value.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-0.6f, 0.6f), unit(0, 1);
  // The target itself, a colour far from it, one within tolerance (13 steps off against 26
  // allowed) and a translucent one that approaches the target gradually. Together with the
  // restoring strokes they move texels both into and out of the count.
  const Color colours[] = {target, Color(1, 0, 0), Color(0.05f, 0.02f, 0.95f), Color(0, 0, 1, 0.3f)};
  for (int stroke = 0; stroke < 40; ++stroke) {
    decal.color = colours[stroke % 4];
    decal.brush = stroke % 3 ? BrushShape::Soft : BrushShape::Hard;
    decal.blendMode = stroke % 7 == 6 ? BlendMode::Restore : BlendMode::AlphaBlend;
    decal.scale = Vec3::One() * (0.02f + 0.1f * unit(rng));
    painter.EndStroke();
    // Positions run to 0.6 while the plane ends at 0.5, so some frames miss and break the stroke.
    for (int frame = 0; frame < 5; ++frame) PaintDown(painter, pos(rng), pos(rng));
    counter.Count();
    // The 26 is the counter's tolerance in steps: 0.1 * 255 = 25.5, rounded up. Checking after
    // each stroke shows which one made the counts part.
    ASSERT_EQ(counter.Remaining(), BruteForceRemaining(*tex, mask, Texel::FromColor(target), 26)) << stroke;
  }
  int incremental = counter.Remaining();
  counter.FullRescan();
  EXPECT_EQ(counter.Remaining(), incremental);
  // Guards against an empty proof: if nothing or everything remained, the two counts could agree
  // without testing much.
  EXPECT_GT(incremental, 0);
  EXPECT_LT(incremental, counter.Total());
}

TEST_F(PainterFixture, CountingCostFollowsWhatWasPainted) {
  ChangeCounter counter(tex, FullMask(*tex), Color(1, 0, 0), 0.05f);
  counter.Count();
  EXPECT_EQ(counter.LastExamined(), 200 * 200);
  PaintDown(painter, 0, 0);  // 8 x 8 texels: at most 2 x 2 tiles
  counter.Count();
  EXPECT_GT(counter.LastExamined(), 0);
  // The stamp may lie across a tile corner, which makes four tiles the most it can touch. Whole
  // tiles are examined again, not just the painted texels.
  EXPECT_LE(counter.LastExamined(), 4 * ChangeCounter::kTile * ChangeCounter::kTile);
  counter.Count();
  EXPECT_EQ(counter.LastExamined(), 0);
}

struct ToleranceCase {
  float tolerance;
  int remaining;
};

TEST(ChangeCounterTest, ToleranceTable) {
  // Every texel is 10 steps away from the target on one channel.
  auto tex = MakeTexture(8, 8, {245, 0, 0, 255});
  // The limit is inclusive: 9 steps of tolerance leave all 64 texels differing, and 10 leave none.
  for (ToleranceCase c : std::vector<ToleranceCase>{{0.0f, 64}, {9 / 255.0f, 64}, {10 / 255.0f, 0}, {1, 0}}) {
    SCOPED_TRACE(c.tolerance);
    ChangeCounter counter(tex, FullMask(*tex), Color(1, 0, 0), c.tolerance);
    counter.Count();
    EXPECT_EQ(counter.Remaining(), c.remaining);
    // Counting what still matches (the unpainted colour) is the other side of the same line.
    ChangeCounter unpainted(tex, FullMask(*tex), Color(1, 0, 0), c.tolerance, CountedTexels::Matching);
    unpainted.Count();
    // Each texel is on exactly one side of the line, so the two counts add up to 64.
    EXPECT_EQ(unpainted.Remaining(), 64 - c.remaining);
  }
}

TEST_F(PainterFixture, MatchingCounterFallsWithPaintOfAnyColour) {
  tex->Fill(kWhite);
  ChangeCounter counter(tex, FullMask(*tex), Color::White(), 0.1f, CountedTexels::Matching);
  counter.Count();
  EXPECT_EQ(counter.Ratio(), 1.0f);
  // The stamps are 60 texels wide and centred on texels 40, 100 and 160, so they do not overlap
  // and each has fresh white to cover.
  decal.scale = {0.3f, 0.3f, 0.3f};
  float last = 1;
  const std::pair<Color, float> strokes[] = {{Color(1, 0, 0), -0.3f}, {Color(0, 0.6f, 1), 0}, {Color(0.1f, 0.1f, 0.1f), 0.3f}};
  for (auto [colour, x] : strokes) {
    decal.color = colour;
    painter.EndStroke();
    PaintDown(painter, x, 0);
    counter.Count();
    EXPECT_LT(counter.Ratio(), last) << x;
    last = counter.Ratio();
  }
  const int differing = BruteForceRemaining(*tex, FullMask(*tex), kWhite, 26);
  EXPECT_EQ(counter.Remaining(), counter.Total() - differing);
}

TEST(ChangeCounterTest, NewTargetIsCountedAgain) {
  auto tex = MakeTexture(40, 40, kWhite);
  ChangeCounter counter(tex, FullMask(*tex), Color(1, 0, 0), 0);
  counter.Count();
  EXPECT_EQ(counter.Ratio(), 1.0f);
  // No texel has changed since the last count, so a counter that looked at painted tiles alone
  // would keep its old answer. Changing the target has to make all of them count again.
  counter.SetTarget(Color::White(), 0);
  counter.Count();
  EXPECT_EQ(counter.Remaining(), 0);
}

struct BadCounterCase {
  std::string name;
  std::shared_ptr<PaintTexture> texture;
  PaintMask mask;
  std::string warning;
};

TEST(ChangeCounterTest, DegenerateTargetsGiveRatioZero) {
  LogCapture log;
  auto tex = MakeTexture(16, 16);
  std::vector<BadCounterCase> cases;
  cases.push_back({"empty mask", tex, PaintMask(16, 16), "change counter: target area is empty"});
  cases.push_back({"mask of another size", tex, PaintMask(8, 8), "change counter: mask is 8x8 but the texture is 16x16"});
  cases.push_back({"no texture", nullptr, PaintMask(16, 16), "change counter: no texture to count"});
  // Not const, because the mask is moved out of the case into the counter.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChangeCounter counter(c.texture, std::move(c.mask), Color(1, 0, 0), 0.1f);
    counter.Count();
    counter.FullRescan();
    // With a total of 0 the ratio must be a plain 0, not the NaN that 0 / 0 gives. Count and
    // FullRescan both run into the problem, yet the warning is given once.
    EXPECT_EQ(counter.Ratio(), 0.0f);
    EXPECT_EQ(counter.Total(), 0);
    EXPECT_EQ(log.Count(c.warning), 1);
  }
  tex->Fill(kRed);  // the texture outlived its counters: nothing dangles
}

}  // namespace
}  // namespace engine
