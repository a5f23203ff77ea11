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
