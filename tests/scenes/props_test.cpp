// The scene props (turning, scrolling and measuring parts, effects, the screen capture, the debug
// key), each on one object of a small scene, driven headless.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/assets/event_channel.h"
#include "engine/render/scene_render.h"
#include "game/minigames/props/dev_keys.h"
#include "game/core/props.h"
#include "game/minigames/props/scroll_props.h"
#include "tests/unit/test_support.h"

namespace {

using namespace engine;

// o points at the prop of the latest Load, and each Load overwrites it. A test that loads in a
// loop must fetch its components again through o, not keep those of an earlier scene.
class PropsTest : public ::testing::Test {
 protected:
  testing_support::EngineFixture f;
  Object* o = nullptr;
  // o is set before add runs, so the callback gets the same object the test later reads through o.
  // Fields set in the callback are in place before the test steps a frame.
  void Load(const std::function<void(Object*)>& add) {
    f.Load("Props", [&](Scene& s) {
      o = s.CreateObject("Prop");
      add(o);
    });
  }
  // Steps whole frames until the clock reaches the given time, and does nothing if it is already
  // there. The 1e-9 absorbs rounding in the summed frame times, which could otherwise cost one
  // frame too many.
  void RunUntil(double seconds) {
    while (f.engine.TimeSinceStart() + 1e-9 < seconds) f.Step();
  }
};

TEST_F(PropsTest, RotateTurnsByItsSpeedAboutItsOwnAxes) {
  // Speed and the degrees turned in one second: the vector asks for 90 about x, so speed 0.5 gives
  // 45 and -1 turns back by 90.
  const std::pair<float, float> cases[] = {{0, 0}, {1, 90}, {-1, -90}, {0.5f, 45}};
  for (auto [speed, degrees] : cases) {
    game::Rotate* r = nullptr;
    Load([&](Object* obj) {
      // The prop starts turned by 90 about y so that its own x axis differs from the world's; a
      // turn about the world axis would fail the check below.
      obj->transform.SetLocalRotation(Quat::Euler(0, 90, 0));
      r = obj->AddComponent<game::Rotate>();
      r->vector = {90, 0, 0};
      r->speed = speed;
    });
    Quat start = o->transform.LocalRotation();
    f.Step(60);
    // The turn stands on the right of the product, which applies it in the prop's own axes.
    Quat expected = start * Quat::Euler(degrees, 0, 0);
    EXPECT_NEAR(Angle(o->transform.LocalRotation(), expected), 0, 0.05f) << speed;
    r->speed = -2 * speed;  // a new speed takes at once: half the time turns it all the way back
    f.Step(30);
    EXPECT_NEAR(Angle(o->transform.LocalRotation(), start), 0, 0.05f) << speed;
  }
}

TEST_F(PropsTest, LineScrollsByTimeAndResetsItsScale) {
  std::shared_ptr<Material> shared = std::make_shared<Material>();
  Load([&](Object* obj) {
    obj->AddComponent<MeshRenderer>(nullptr, shared);
    obj->AddComponent<game::Line>()->speed = 2;
  });
  Material& own = *o->GetComponent<MeshRenderer>()->material;
  EXPECT_NE(&own, shared.get());  // an instance of its own
  // Stops one frame short of 2.25 s, so the scale spoiled by hand has a single frame in which to
  // be put back.
  RunUntil(2.25 - 1.0 / 60);
  own.mainTextureScale = {3, 3};
  f.Step();
  EXPECT_NEAR(f.engine.TimeSinceStart(), 2.25, 1e-6);
  // At speed 2 the unwrapped offset would be 4.5 after 2.25 s; the expected 0.5 shows that it
  // wraps.
  EXPECT_NEAR(own.mainTextureOffset.x, 0.5f, 1e-4);
  EXPECT_EQ(own.mainTextureScale, Vec2(10, 1));
}

TEST_F(PropsTest, LinePathMeasuresAllButTheLastSegmentAndStepsBackEachSecond) {
  // Points and the length expected without the last segment: segments of 1 and 2 give 1, a lone
  // segment gives 0, and 2 + 2 plus a long last one gives 4.
  const std::pair<std::vector<Vec3>, float> cases[] = {
      {{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, 1}, {{{0, 0, 0}, {1, 0, 0}}, 0}, {{{0, 0, 0}, {0, 2, 0}, {0, 2, 2}, {5, 5, 5}}, 4}};
  for (auto& [points, dist] : cases) {
    game::LinePath* path = nullptr;
    Load([&](Object* obj) {
      auto* line = obj->AddComponent<LineRenderer>();
      line->points = points;
      line->material = std::make_shared<Material>();
      path = obj->AddComponent<game::LinePath>();
      path->rend = line;
      path->speed = 3;
    });
    // The test starts from the next whole second, so that the fraction of the time is known: 0.5
    // at the first check, and wrapped back to 0 at the second.
    double second = std::ceil(f.engine.TimeSinceStart());  // Repeat takes the time itself
    RunUntil(second + 0.5);
    Material& m = *o->GetComponent<LineRenderer>()->material;
    EXPECT_FLOAT_EQ(path->Dist(), dist);
    EXPECT_EQ(m.mainTextureScale, Vec2(dist, 1));
    EXPECT_NEAR(m.mainTextureOffset.x, -1.5f, 1e-3);  // -(Repeat(0.5) x 3)
    RunUntil(second + 1);
    EXPECT_NEAR(m.mainTextureOffset.x, 0, 1e-3);
  }
}

// The length and the material are kept from frame to frame: edits of either must still show.
TEST_F(PropsTest, LinePathFollowsItsPointsAndItsRendererAsTheyChange) {
  game::LinePath* path = nullptr;
  LineRenderer* line = nullptr;
  Load([&](Object* obj) {
    line = obj->AddComponent<LineRenderer>();
    line->points = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    line->material = std::make_shared<Material>();
    path = obj->AddComponent<game::LinePath>();
    path->rend = line;
  });
  f.Step();
  EXPECT_FLOAT_EQ(path->Dist(), 1);
  // The segments are now 2 and 1, and the last is left out, so the length is 2. The number of
  // points is unchanged, so a check of the count alone would miss this edit.
  line->points[1] = {2, 0, 0};  // moved in place
  f.Step();
  EXPECT_FLOAT_EQ(path->Dist(), 2);
  // The new first point adds a segment of 4 in front: 4 + 2 with the last 1 left out makes 6.
  line->points.insert(line->points.begin(), {0, -4, 0});
  f.Step();
  EXPECT_FLOAT_EQ(path->Dist(), 6);
  EXPECT_EQ(line->material->mainTextureScale, Vec2(6, 1));

  line->material = std::make_shared<Material>();  // a new material on the same renderer
  f.Step();
  EXPECT_EQ(line->material->mainTextureScale, Vec2(6, 1));
  // The mesh sits on a child so that it can be destroyed alone, leaving the prop with its path and
  // line alive.
  auto* mesh = o->CreateChild("Mesh")->AddComponent<MeshRenderer>(nullptr, std::make_shared<Material>());
  path->rend = mesh;  // another renderer, of another type
  f.Step();
  EXPECT_EQ(mesh->material->mainTextureScale, Vec2(6, 1));
  Engine::Destroy(mesh->object());
  f.Step(2);
  EXPECT_FALSE(path->rend);  // nothing left to scroll, and nothing read from the dead renderer
  EXPECT_FLOAT_EQ(path->Dist(), 6);
}

TEST_F(PropsTest, TargetFxAndFreezePosition) {
  Load([&](Object* obj) {
    auto* r = obj->AddComponent<MeshRenderer>(nullptr, std::make_shared<Material>());
    obj->AddComponent<game::TargetFX>()->rend = r;
    obj->transform.SetLocalPosition({1, 2, 3});
    // The child has no offset, so its world position is the prop's, (1, 2, 3). It has to stay
    // there when the parent is moved after the load.
    obj->CreateChild("Pinned")->AddComponent<game::FreezePosition>();
  });
  o->transform.SetLocalPosition({5, 5, 5});
  RunUntil(1.25);
  // The offset is the fraction of the time: 0.25 at 1.25 s.
  EXPECT_NEAR(o->GetComponent<MeshRenderer>()->material->mainTextureOffset.x, 0.25f, 1e-3);
  EXPECT_EQ(o->FindChild("Pinned")->transform.Position(), Vec3(1, 2, 3));
}

TEST_F(PropsTest, CaptureScreenNumbersShotsFromZeroInEachRun) {
  std::vector<std::string> saved;
  // The folder and the save hook are static, so they outlive the scenes and are shared by the
  // tests; each test that uses them sets both first.
  game::CaptureScreen::dataFolder = testing::TempDir() + "fc_capture";
  game::CaptureScreen::saveScreenshot = [&](const std::string& p) {
    saved.push_back(p);
    return true;
  };
  // The second load brings a new component whose numbers start at 0 again, so the same two paths
  // are expected twice.
  for (int run = 0; run < 2; ++run) {
    Load([](Object* obj) { obj->AddComponent<game::CaptureScreen>(); });
    for (int i = 0; i < 2; ++i) {
      f.engine.GetInput().QueueKeyDown(Key::Space);
      f.Step();
    }
  }
  std::string shots = game::CaptureScreen::dataFolder + "/Shots/shot-";
  EXPECT_EQ(saved, (std::vector<std::string>{shots + "0.png", shots + "1.png", shots + "0.png", shots + "1.png"}));
  // The hook holds a reference to the local list, so it must be cleared before the test returns.
  game::CaptureScreen::saveScreenshot = nullptr;
}

TEST_F(PropsTest, CaptureScreenWithoutAWritableFolderLogsOnceAndGoesOn) {
  LogCapture log;
  bool called = false;
  // On Linux no folder can be created under /proc, even by root, so making the shots folder fails
  // whoever runs the test.
  game::CaptureScreen::dataFolder = "/proc/no-such-folder";
  game::CaptureScreen::saveScreenshot = [&](const std::string&) { return called = true; };
  Load([](Object* obj) { obj->AddComponent<game::CaptureScreen>(); });
  for (int i = 0; i < 3; ++i) {
    f.engine.GetInput().QueueKeyDown(Key::Space);
    f.Step();
  }
  EXPECT_FALSE(called);
  // The number advances even when nothing is saved, so three presses leave it at 3.
  EXPECT_EQ(o->GetComponent<game::CaptureScreen>()->Index(), 3);
  int warnings = 0;
  // rfind with position 0 matches only at the start of the text; the comparison adds 1 for a line
  // with the prefix and 0 otherwise.
  for (auto& line : log.Lines()) warnings += line.text.rfind("CaptureScreen:", 0) == 0;
  EXPECT_EQ(warnings, 1);
  game::CaptureScreen::saveScreenshot = nullptr;
}

TEST_F(PropsTest, DebugKeyAndAnimationTriggerRunWhatTheSceneWired) {
  int debug = 0, trigger = 0;
  game::AnimationTrigger* relay = nullptr;
  Load([&](Object* obj) {
    obj->AddComponent<game::MyDebug>()->OnButtonClick.Add([&](const Payload*) { ++debug; });
    relay = obj->AddComponent<game::AnimationTrigger>();
    relay->triggerEvent.Add([&](const Payload*) { ++trigger; });
  });
  // Two different keys are pressed but the debug count must end at 1, so one of them has to leave
  // the wired action alone.
  f.engine.GetInput().QueueKeyDown(Key::Space);
  f.Step();
  f.engine.GetInput().QueueKeyDown(Key::F1);
  f.Step();
  relay->Trigger();
  EXPECT_EQ(debug, 1);
  EXPECT_EQ(trigger, 1);
}

}  // namespace
