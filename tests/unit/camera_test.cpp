// Virtual cameras and the brain: which camera is live, blends by curve, blends cut short, and
// custom blend settings replaced at run time.
#include <gtest/gtest.h>

#include <map>

#include "engine/camera/camera_brain.h"
#include "test_support.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// A main camera with a brain and virtual cameras at x = 0, 10, 20, ... shown in the order given.
struct Rig : EngineFixture {
  CameraBrain* brain = nullptr;
  std::map<std::string, VirtualCamera*> cams;

  Rig(std::vector<std::string> names, std::vector<std::string> hidden = {}) {
    Load("S", [&](Scene& s) {
      brain = s.CreateObject("Main Camera")->AddComponent<CameraBrain>();
      brain->defaultBlend = {BlendCurve::Linear, 1};
      float x = 0;
      for (const std::string& n : names) {
        Object* o = s.CreateObject(n);
        o->transform.SetLocalPosition({x, 0, 0});
        x += 10;
        cams[n] = o->AddComponent<VirtualCamera>();
        for (const std::string& h : hidden)
          if (h == n) o->SetActive(false);
      }
    });
  }
  Object* Cam(const std::string& n) { return cams.at(n)->object(); }
  void Show(const std::string& n) { Cam(n)->SetActive(true); }
  void Hide(const std::string& n) { Cam(n)->SetActive(false); }
  float X() const { return brain->transform().Position().x; }
  std::string Live() const { return brain->ActiveCamera() ? brain->ActiveCamera()->object()->name : "none"; }
};

}  // namespace

TEST(CameraBrain, MostRecentlyActivatedCameraIsLive) {
  struct Case {
    const char* name;
    std::function<void(Rig&)> act;
    std::string live;
  } cases[] = {
      {"the last shown at load", [](Rig&) {}, "C"},
      {"hiding the live one falls back to the one before", [](Rig& r) { r.Hide("C"); }, "B"},
      {"hide then show makes one live again", [](Rig& r) { r.Hide("A"); r.Show("A"); }, "A"},
      {"showing a shown camera changes nothing", [](Rig& r) { r.Show("A"); }, "C"},
      {"a disabled camera does not count", [](Rig& r) { r.cams["C"]->SetEnabled(false); }, "B"},
      {"re-enabling counts as activating", [](Rig& r) {
         r.cams["A"]->SetEnabled(false);
         r.cams["A"]->SetEnabled(true);
       }, "A"},
      {"higher priority beats recency", [](Rig& r) { r.cams["A"]->priority = 5; }, "A"},
      {"a destroyed camera is gone", [](Rig& r) {
         // The map keeps its entry for C after the object is destroyed, so it must not be used
         // again; the checks below look up the camera expected to be live, here B.
         Engine::Destroy(r.Cam("C"));
         r.Step();
       }, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig({"A", "B", "C"});
    // With a cut the view reaches the live camera in one step, so its position can be compared
    // directly.
    rig.brain->defaultBlend = {BlendCurve::Cut, 0};
    c.act(rig);
    rig.Step();
    EXPECT_EQ(rig.Live(), c.live);
    EXPECT_FLOAT_EQ(rig.X(), rig.cams.at(c.live)->transform().Position().x);
  }
}

TEST(CameraBrain, WithNoActiveCameraTheViewStays) {
  Rig rig({"A", "B"});
  rig.Step();
  rig.Hide("A");
  rig.Hide("B");
  rig.Step();
  EXPECT_EQ(rig.Live(), "none");
  // B was live last, at x = 10. Both cameras were hidden without a step between, so no blend
  // towards another one has begun.
  EXPECT_FLOAT_EQ(rig.X(), 10);
  rig.Show("A");  // blends from the view on screen
  // Halfway from the held view at 10 to A at 0 gives 5. A cut would give 0.
  rig.Step(30);
  EXPECT_NEAR(rig.X(), 5, 1e-3f);
}

TEST(CameraBrain, BlendFollowsItsCurve) {
  struct Case {
    // Expected x is 10 times the curve's value. EaseInOut at t = 0.25 is 3t^2 - 2t^3 = 0.15625, so
    // 1.5625; at half time EaseIn gives 0.25 and EaseOut 0.75. The 61 frames go one past the end,
    // clear of float rounding.
    BlendCurve curve;
    int frames;
    float x;
    bool blending;
  } cases[] = {
      {BlendCurve::Linear, 15, 2.5f, true},      {BlendCurve::Linear, 30, 5, true},
      {BlendCurve::Linear, 61, 10, false},       {BlendCurve::EaseInOut, 15, 1.5625f, true},
      {BlendCurve::EaseInOut, 30, 5, true},      {BlendCurve::EaseIn, 30, 2.5f, true},
      {BlendCurve::EaseOut, 30, 7.5f, true},     {BlendCurve::Cut, 1, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.curve) << " after " << c.frames);
    Rig rig({"A", "B"}, {"B"});
    EXPECT_FLOAT_EQ(rig.X(), 0);  // the first camera is cut to
    // Set after the load, so it applies to the change to B alone. Cut ignores the length of 1 and
    // arrives in a single frame.
    rig.brain->defaultBlend = {c.curve, 1};
    rig.Show("B");
    rig.Step(c.frames);
    EXPECT_NEAR(rig.X(), c.x, 1e-3f);
    EXPECT_EQ(rig.brain->IsBlending(), c.blending);
    // The new camera counts as live from the start of the blend, not from its end.
    EXPECT_EQ(rig.Live(), "B");
  }
}

TEST(CameraBrain, BlendMixesRotationAndFieldOfView) {
  Rig rig({"A", "B"}, {"B"});
  rig.cams["A"]->fieldOfView = 40;
  rig.cams["B"]->fieldOfView = 60;
  rig.Cam("B")->transform.SetLocalEulerAngles({0, 90, 0});
  rig.Show("B");
  rig.Step(30);
  Vec3 f = rig.brain->transform().Forward();
  // Halfway between 0 and 90 degrees the view faces 45 degrees, where x and z are both 0.7071.
  EXPECT_NEAR(f.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(f.z, 0.7071f, 1e-3f);
  EXPECT_NEAR(rig.brain->FieldOfView(), 50, 1e-3f);
}

TEST(CameraBrain, BlendCutShortStartsFromTheViewOnScreen) {
  Rig rig({"A", "B", "C"}, {"B", "C"});
  rig.Show("B");
  rig.Step(30);  // halfway: 5
  rig.Show("C");
  rig.Step(30);  // halfway from 5 to 20
  // 5 + (20 - 5) / 2 = 12.5. Blending from B's own place would give 15.
  EXPECT_NEAR(rig.X(), 12.5f, 1e-3f);
}

TEST(CameraBrain, CameraLeftIsFollowedWhileBlending) {
  Rig rig({"A", "B"}, {"B"});
  Object* target = rig.Cam("A")->GetScene()->CreateObject("Van");
  rig.cams["A"]->follow = target;
  rig.Show("B");
  rig.Step(15);
  target->transform.SetLocalPosition({-20, 0, 0});  // A moves away from B
  rig.Step(15);                                   // halfway between -20 and 10
  EXPECT_NEAR(rig.X(), -5, 1e-3f);
}

TEST(CameraBrain, CustomBlendsReplacedAtRunTime) {
  auto settings = [](std::vector<CustomBlend> blends) {
    auto s = std::make_shared<CameraBlendSettings>();
    s->blends = std::move(blends);
    return s;
  };
  // After 30 frames the view tells which blend was used: slow is a quarter done at 2.5, the
  // default halfway at 5, and cut and quick have both arrived at 10.
  const CameraBlend cut{BlendCurve::Cut, 0}, slow{BlendCurve::Linear, 2}, quick{BlendCurve::Linear, 0.5f};
  struct Case {
    const char* name;
    // The cases own the settings and outlive each rig, so the plain pointers handed to the brain
    // below stay valid while it may use them.
    std::vector<std::shared_ptr<CameraBlendSettings>> given;  // in turn; the last one counts
    float x;  // 30 frames after switching from A to B
  } cases[] = {
      {"none: the default blend", {}, 5},
      {"the pair", {settings({{"A", "B", cut}})}, 10},
      {"to B from any camera", {settings({{"", "B", slow}})}, 2.5f},
      {"from A to any camera", {settings({{"A", "", quick}})}, 10},
      {"the exact pair beats any", {settings({{"", "B", slow}, {"A", "B", cut}, {"A", "", quick}})}, 10},
      {"to beats from", {settings({{"A", "", quick}, {"", "B", slow}})}, 2.5f},
      {"another pair only", {settings({{"B", "A", cut}})}, 5},
      {"replaced by other settings", {settings({{"A", "B", cut}}), settings({{"A", "B", slow}})}, 2.5f},
      {"replaced by none", {settings({{"A", "B", cut}}), nullptr}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig({"A", "B"}, {"B"});
    // Each call replaces the settings given before it, and a null pointer takes them away and
    // leaves the default blend.
    for (auto& s : c.given) rig.brain->SetCustomBlends(s.get());
    rig.Show("B");
    rig.Step(30);
    EXPECT_NEAR(rig.X(), c.x, 1e-3f);
  }
}

TEST(CameraBrain, FollowAndLookAt) {
  Rig rig({"A"});
  Scene* scene = rig.Cam("A")->GetScene();
  Object* car = scene->CreateObject("Car");
  car->transform.SetLocalPosition({5, 0, 5});
  car->transform.SetLocalEulerAngles({0, 90, 0});
  VirtualCamera* cam = rig.cams["A"];
  cam->follow = car;
  cam->lookAt = car;
  cam->followOffset = {0, 2, -4};
  cam->offsetInTargetSpace = true;  // behind the car, whichever way it faces
  rig.Step();
  Vec3 p = rig.brain->transform().Position();
  EXPECT_NEAR(p.x, 1, 1e-3f);
  EXPECT_NEAR(p.y, 2, 1e-3f);
  EXPECT_NEAR(p.z, 5, 1e-3f);
  Vec3 f = rig.brain->transform().Forward();
  EXPECT_NEAR(Dot(f, (car->transform.Position() - p).Normalized()), 1, 1e-4f);
}
