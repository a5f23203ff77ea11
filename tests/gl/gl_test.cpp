// The real GL path, offscreen: frames are drawn and captured, and meshes kept across renderers
// (shared primitives live for the whole run) are uploaded again for each new context.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/bitmap.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"

using namespace engine;

TEST(GlRenderer, SharedMeshSurvivesANewContext) {
  Mesh box = MeshBuilder::Box();
  Material red(Color::Hex(0xff0000), Shading::Unlit);
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    PlatformOptions po;
    po.backend = Platform::Backend::Headless;
    po.width = 64;
    po.height = 64;
    std::string error;
    auto platform = Platform::Create(po, &error);
    if (!platform || !platform->GetRenderer().HasGpu()) GTEST_SKIP() << "no offscreen GL here: " << error;
    RenderFrame frame;
    frame.camera.position = {0, 0, -3};
    frame.Draw(box, red, Mat4::Identity());
    platform->GetRenderer().Render(frame);
    Bitmap shot;
    ASSERT_TRUE(platform->GetRenderer().ReadLastFrame(&shot));
    ASSERT_EQ(shot.width, 64);
    const uint8_t* centre = &shot.rgba[(32 * shot.width + 32) * 4];
    EXPECT_GT(centre[0], 200);  // the box covers the middle of the picture
    EXPECT_LT(centre[1], 60);
  }
}

// Blob shadows and line ribbons go in a few batched draws, and still show where they lie.
TEST(GlRenderer, ShadowsAndLinesAreBatched) {
  PlatformOptions po;
  po.backend = Platform::Backend::Headless;
  po.width = 96;
  po.height = 96;
  std::string error;
  auto platform = Platform::Create(po, &error);
  if (!platform || !platform->GetRenderer().HasGpu()) GTEST_SKIP() << "no offscreen GL here: " << error;
  Mesh box = MeshBuilder::Box();
  Material white(Color::White(), Shading::Unlit);
  Material ground(Color::White(), Shading::Unlit);
  Mesh plane = MeshBuilder::Plane({40, 40});
  RenderFrame frame;
  frame.camera.position = {0, 12, -0.01f};
  frame.camera.rotation = LookRotation(Vec3{0, -1, 0.001f});
  frame.camera.clear = CameraClear::Color;
  frame.Draw(plane, ground, Mat4::Identity());
  for (int i = 0; i < 10; ++i)  // floating boxes off to the sides: only their shadows are near the middle
    frame.Draw(box, white, Mat4::TRS({float(i % 5) * 2 - 4, 0.6f, float(i / 5) * 2 - 1}, Quat(), {0.3f, 0.3f, 0.3f}), true);
  for (int i = 0; i < 8; ++i) {
    LineItem line;
    line.points = {{-6, 0.05f, float(i) - 4}, {6, 0.05f, float(i) - 4}};
    line.facing = LineFacing::Ground;
    line.width = 0.6f;
    line.color = Color::Hex(0xff0000);
    frame.DrawLine(line);
  }
  platform->GetRenderer().Render(frame);
  RenderStats stats = platform->GetRenderer().LastStats();
  EXPECT_EQ(stats.shadows, 10);
  EXPECT_EQ(stats.lines, 8);
  EXPECT_LE(stats.drawCalls, 1 + 10 + 1 + 1);  // ground, boxes, one for shadows, one for lines
  Bitmap shot;
  ASSERT_TRUE(platform->GetRenderer().ReadLastFrame(&shot));
  int red = 0;
  for (size_t i = 0; i < shot.rgba.size(); i += 4) red += shot.rgba[i] > 180 && shot.rgba[i + 1] < 90;
  EXPECT_GT(red, 96 * 2);  // the lines are there
}
