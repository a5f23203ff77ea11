// Physics, spline and paint components running in the engine's frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/paint/paint_components.h"
#include "engine/physics/physics_components.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_render.h"
#include "engine/spline/spline_components.h"
#include "tests/unit/test_support.h"

using namespace engine;

namespace {

// Records every texture upload the way a GPU renderer would make them.
class UploadRecorder : public Renderer {
 public:
  const char* Name() const override { return "recorder"; }
  bool HasGpu() const override { return false; }
  void Resize(int, int) override {}
  Vec2 Size() const override { return {}; }
  // Clearing first means the list describes the latest rendered frame alone, so an empty list says
  // that frame uploaded nothing. Clearing the dirty mark after recording keeps a texture shared by
  // two items from being counted twice, and keeps it out of later frames until something paints on
  // it again.
  void Render(const RenderFrame& frame) override {
    uploads.clear();
    for (const DrawItem& item : frame.Items()) {
      const Texture* t = item.material ? item.material->mainTexture.get() : nullptr;
      if (!t || !t->IsDirty()) continue;
      uploads.push_back(t->DirtyRect());
      t->ClearDirty();
    }
  }
  RenderStats LastStats() const override { return {}; }
  bool ReadLastFrame(Bitmap*) override { return false; }
  std::vector<PixelRect> uploads;
};

// An engine with physics (from the fixture) and a renderer, as the app wires them.
struct Game : testing_support::EngineFixture {
  // The renderer must stay above the render system, since members are built in order of
  // declaration and the system is constructed from it.
  UploadRecorder renderer;
  RenderSystem render{renderer};
  Game() { engine.AddSystem(&render); }
  // The destructor body runs before the members and the base are torn down, so the engine lets go
  // of its pointer while the render system still exists.
  ~Game() { engine.RemoveSystem(&render); }
};

// Notes trigger moments as owner name, moment and the other collider's tag. When the "spray"
// sphere enters the "finish" box, the box's log reads "finish.enter:spray" and the sphere's reads
// "nozzle.enter:finish".
class TriggerLog : public Component {
 public:
  explicit TriggerLog(std::vector<std::string>* out) : out_(out) {}
  void OnTriggerEnter(Collider* c) override { Note("enter", c); }
  void OnTriggerStay(Collider* c) override { Note("stay", c); }
  void OnTriggerExit(Collider* c) override { Note("exit", c); }

 private:
  void Note(const char* what, Collider* c) { out_->push_back(object()->name + "." + what + ":" + c->Tag()); }
  std::vector<std::string>* out_;
};

template <class C>
C* AddCollider(Scene& s, const std::string& name, const std::string& tag, Vec3 position) {
  Object* o = s.CreateObject(name);
  o->tag = tag;
  o->transform.SetLocalPosition(position);
  return o->AddComponent<C>();
}

// The position is the centre and the size gives full edge lengths. A box at x = 5 with width 1
// spans 4.5 to 5.5, which is where the ray distances of 4.5 further down come from.
BoxCollider* AddBox(Scene& s, const std::string& name, const std::string& tag, Vec3 position, Vec3 size) {
  BoxCollider* box = AddCollider<BoxCollider>(s, name, tag, position);
  box->size = size;
  return box;
}

// A 20 x 20 ground whose top is at y = 0.
BoxCollider* AddGround(Scene& s, bool isStatic = true) {
  // The centre lies half the thickness below zero: -0.5 + 1 / 2 = 0.
  BoxCollider* g = AddBox(s, "ground", "ground", {0, -0.5f, 0}, {20, 1, 20});
  g->isStatic = isStatic;
  return g;
}

// The tolerance applies to each axis on its own, not to the length of the difference.
void ExpectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Takes a copy, so the caller's list keeps its order. Tests use it where the order in which two
// objects hear of the same contact does not matter.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

// ---- Physics ----

TEST(PhysicsComponents, TriggerOnAMovingObjectReportsToBothObjects) {
  Game g;
  std::vector<std::string> log;
  Object *nozzle = nullptr, *finish = nullptr;
  SphereCollider* spray = nullptr;
  g.Load("t", [&](Scene& s) {
    spray = AddCollider<SphereCollider>(s, "nozzle", "spray", {-3, 0, 0});
    spray->radius = 0.25f;
    spray->isTrigger = true;
    nozzle = spray->object();
    nozzle->AddComponent<TriggerLog>(&log);
    BoxCollider* line = AddBox(s, "finish", "finish", {0, 0, 0}, {1, 1, 1});
    line->isStatic = true;
    finish = line->object();
    finish->AddComponent<TriggerLog>(&log);
  });
  const std::vector<std::string> none, enter{"finish.enter:spray", "nozzle.enter:finish"},
      stay{"finish.stay:spray", "nozzle.stay:finish"}, exit{"finish.exit:spray", "nozzle.exit:finish"};
  auto at = [&](float x) { return [&, x] { nozzle->transform.SetLocalPosition({x, 0, 0}); }; };
  struct Row {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> expect;
  };
  const Row rows[] = {
      {"far away", at(-3), none},
      {"moves in", at(-0.6f), enter},
      {"stays in", at(0), stay},
      {"leaves", at(3), exit},
      {"moves back in", at(0), enter},
      {"gains a kinematic body inside",
       [&] {
         Rigidbody* rb = nozzle->AddComponent<Rigidbody>();
         rb->isKinematic = true;
       },
       stay},
      {"hidden: only the other side hears the exit", [&] { nozzle->SetActive(false); }, {"finish.exit:spray"}},
      {"stays hidden", [] {}, none},
      {"shown inside", [&] { nozzle->SetActive(true); }, enter},
      {"collider disabled", [&] { spray->SetEnabled(false); }, exit},
      {"collider enabled", [&] { spray->SetEnabled(true); }, enter},
      {"destroyed at the end of this frame", [&] { Engine::Destroy(nozzle); }, stay},
      {"gone", [] {}, none},
  };
  for (const Row& r : rows) {
    log.clear();
    r.act();
    g.Step();
    EXPECT_EQ(Sorted(log), Sorted(r.expect)) << r.what;
  }
  EXPECT_EQ(g.physics.ContactCount(), 0u);
}

TEST(PhysicsComponents, RaycastSeesActiveCollidersAndTheirTags) {
  Game g;
  BoxCollider *ground = nullptr, *ghost = nullptr, *off = nullptr, *strip = nullptr;
  g.Load("t", [&](Scene& s) {
    ground = AddGround(s);
    strip = AddBox(s, "strip", "tgt", {0, 0.05f, 0}, {1, 0.1f, 10});
    strip->isTrigger = true;
    AddBox(s, "wall", "wall", {5, 2, 0}, {1, 4, 1});
    ghost = AddBox(s, "ghost", "ghost", {-5, 2, 0}, {1, 4, 1});
    ghost->object()->SetActive(false);
    off = AddBox(s, "off", "off", {0, 2, 5}, {1, 4, 1});
    off->SetEnabled(false);
  });
  struct Case {
    const char* what;
    Vec3 origin, direction;
    float maxDistance;
    QueryTriggers triggers;
    const char* tag;  // "" for no hit
    float distance;
  };
  const Vec3 down{0, -1, 0};
  auto check = [](const Case& c) {
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, c.direction, c.maxDistance, hit, c.triggers);
    EXPECT_EQ(got, c.tag[0] != 0) << c.what;
    if (!got) return;
    EXPECT_EQ(hit.tag, c.tag) << c.what;
    EXPECT_EQ(hit.collider->object()->tag, c.tag) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
  };
  const Case before[] = {
      {"trigger strips count by default", {0, 5, 0}, down, 10, QueryTriggers::Collide, "tgt", 4.9f},
      {"or not, when asked", {0, 5, 0}, down, 10, QueryTriggers::Ignore, "ground", 5},
      {"beside the strip", {2, 5, 0}, down, 10, QueryTriggers::Collide, "ground", 5},
      {"a kinematic wall", {0, 2, 0}, {1, 0, 0}, 10, QueryTriggers::Collide, "wall", 4.5f},
      {"too short to reach it", {0, 2, 0}, {1, 0, 0}, 4, QueryTriggers::Collide, "", 0},
      {"hidden object", {0, 2, 0}, {-1, 0, 0}, 10, QueryTriggers::Collide, "", 0},
      {"disabled collider", {0, 2, 0}, {0, 0, 1}, 10, QueryTriggers::Collide, "", 0},
  };
  for (const Case& c : before) check(c);

  ghost->object()->SetActive(true);
  off->SetEnabled(true);
  ground->object()->tag = "road";
  const Case after[] = {
      {"shown object", {0, 2, 0}, {-1, 0, 0}, 10, QueryTriggers::Collide, "ghost", 4.5f},
      {"enabled collider", {0, 2, 0}, {0, 0, 1}, 10, QueryTriggers::Collide, "off", 4.5f},
      {"retagged object", {2, 5, 0}, down, 10, QueryTriggers::Collide, "road", 5},
  };
  for (const Case& c : after) check(c);
  g.Step(1);
  EXPECT_EQ(PhysicsSystem::Active()->World().Tag(ground->Id()), "road") << "the world takes the new tag at the next step";
}

TEST(PhysicsComponents, RigidBodyFallsAndRestsAndItsTransformFollows) {
  for (bool staticGround : {true, false}) {
    SCOPED_TRACE(staticGround ? "static ground" : "kinematic ground");
    Game g;
    Object* ball = nullptr;
    g.Load("t", [&](Scene& s) {
      AddGround(s, staticGround);
      Object* rig = s.CreateObject("rig");
      rig->transform.SetLocalPosition({2, 0, 0});
      ball = rig->CreateChild("ball");
      ball->transform.SetLocalPosition({0, 3, 0});
      ball->AddComponent<SphereCollider>();
      ball->AddComponent<Rigidbody>();
    });
    auto* rb = ball->GetComponent<Rigidbody>();
    g.Step(10);
    EXPECT_LT(ball->transform.Position().y, 2.9f);
    EXPECT_NEAR(ball->transform.LocalPosition().x, 0, 1e-5f) << "written back in the parent's space";
    g.Step(110);
    ExpectNear(ball->transform.Position(), {2, 0.5f, 0}, 0.02f, "resting on the ground");
    EXPECT_TRUE(rb->IsSleeping());

    ball->transform.SetPosition({2, 4, 0});  // a teleport by game code wakes it
    g.Step(5);
    EXPECT_LT(ball->transform.Position().y, 4.0f);
    EXPECT_GT(ball->transform.Position().y, 3.0f);
  }
}

TEST(PhysicsComponents, ExplosionPushFadesWithDistance) {
  Game g;
  const float force = 10, radius = 2, mass = 2;
  struct Case {
    float distance, share;  // share of the full push
  };
  // The share is 1 - distance / radius, measured to the body's centre: at 0.5 it is 1 - 0.5 / 2 =
  // 0.75. At 2.5 the formula would turn negative and pull the leaf in, so the expected share
  // outside the radius is zero.
  const Case cases[] = {{0.5f, 0.75f}, {1.0f, 0.5f}, {1.5f, 0.25f}, {2.5f, 0}};
  std::vector<Rigidbody*> leaves;
  g.Load("t", [&](Scene& s) {
    for (const Case& c : cases) {
      SphereCollider* leaf = AddCollider<SphereCollider>(s, "leaf", "leaf", {c.distance, 0, 0});
      leaf->radius = 0.1f;
      Rigidbody* rb = leaf->object()->AddComponent<Rigidbody>();
      rb->mass = mass;
      // Without gravity the push is the sole source of velocity, so y and z must stay zero. The
      // leaves are 0.5 apart with radius 0.1 and do not touch.
      rb->useGravity = false;
      leaves.push_back(rb);
    }
  });
  // The push acts as a force over one fixed step, so the velocity gained is force / mass * share *
  // dt. The nearest leaf gets 10 / 2 * 0.75 = 3.75 times dt.
  for (Rigidbody* rb : leaves) rb->AddExplosionForce(force, {0, 0, 0}, radius);
  g.Step();
  const float dt = g.engine.FixedDeltaTime();
  for (size_t i = 0; i < leaves.size(); ++i)
    ExpectNear(leaves[i]->Velocity(), {force / mass * cases[i].share * dt, 0, 0}, 1e-5f,
               "leaf at " + std::to_string(cases[i].distance));
}

TEST(PhysicsComponents, CharacterControllerSlidesAlongAWall) {
  Game g;
  CharacterController* cc = nullptr;
  BoxCollider* wall = nullptr;
  g.Load("t", [&](Scene& s) {
    AddGround(s);
    wall = AddBox(s, "wall", "wall", {1.5f, 2, 0}, {1, 4, 20});  // its face at x = 1
    wall->isStatic = true;
    cc = s.CreateObject("hero")->AddComponent<CharacterController>();
    // Raises the body above its origin, so the object's position marks the feet and reads y = 0
    // when standing on the ground.
    cc->center = {0, 1, 0};
  });
  for (int i = 0; i < 40; ++i) {
    // The small downward part keeps pressing the hero onto the ground, so the last move still
    // reports it as grounded. Sideways, 40 moves of 0.1 would cover 4 units on each axis; x stops
    // at 0.5, half a unit short of the wall's face, while z gets its full 4.
    cc->Move({0.1f, -0.05f, 0.1f});
    g.Step();
  }
  Vec3 p = cc->transform().Position();
  EXPECT_NEAR(p.x, 0.5f, 0.02f) << "stopped by the wall";
  EXPECT_NEAR(p.z, 4.0f, 0.1f) << "kept the motion along it";
  EXPECT_NEAR(p.y, 0, 0.02f) << "kept on the ground";
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_TRUE(cc->LastCollisionFlags() & kCollidedSides);

  wall->object()->SetActive(false);
  // The move is checked without stepping a frame: it takes effect during the call, from x = 0.5 to
  // 1.5, a place the wall occupied a moment ago.
  cc->Move({1, 0, 0});
  EXPECT_NEAR(cc->transform().Position().x, 1.5f, 0.02f) << "a hidden wall is not there";
}

// ---- Splines ----

TEST(SplineComponents, FollowerMovesAtSpeedAndFiresEachTriggerOnce) {
  Game g;
  std::vector<std::string> fired;
  SplineComputer* path = nullptr;
  SplineFollowerComponent* follower = nullptr;
  // Makes a response that adds a name to the fired list. The name is copied into the callback
  // because the parameter is gone when the trigger fires; the list is shared by reference.
  auto note = [&](std::string name) {
    Response r;
    r.Add([&fired, name](const Payload*) { fired.push_back(name); });
    return r;
  };
  g.Load("t", [&](Scene& s) {
    path = s.CreateObject("path")->AddComponent<SplineComputer>();
    // The path is 10 units long, so a percent of 0.1 is x = 1, 0.5 is x = 5 and 0.9 is x = 9.
    path->SetPoints({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    SplineTriggerGroup& group = path->AddTriggerGroup("marks");
    SplineComputer::AddTrigger(group, 0.1, note("a"));
    SplineComputer::AddTrigger(group, 0.5, note("b"));
    // AddTrigger hands back a reference to the stored trigger, so it can be switched off in place.
    SplineComputer::AddTrigger(group, 0.9, note("c")).enabled = false;
    follower = s.CreateObject("machine")->AddComponent<SplineFollowerComponent>();
    follower->SetSpline(path);
    follower->followSpeed = 2;
    follower->onEndReached = note("end");
  });
  // One second at speed 2 brings the follower to x = 2, past "a" at 1 but short of "b" at 5.
  g.Step(59);  // 60 updates of 1/60 s, the loading frame included
  EXPECT_NEAR(follower->transform().Position().x, 2.0f, 1e-3f);
  EXPECT_EQ(fired, std::vector<std::string>{"a"});

  // The jump from x = 2 to 6 passes over "b" at 5. Triggers belong to travel, not placement, so
  // "b" stays unfired for the rest of the test.
  follower->SetPercent(0.6);
  EXPECT_NEAR(follower->transform().Position().x, 6.0f, 1e-3f) << "placed at once";
  EXPECT_EQ(fired, std::vector<std::string>{"a"}) << "placement fires nothing";

  path->TriggerGroups()[0].triggers[2].enabled = true;
  // 150 frames are 2.5 seconds, or 5 units, which from x = 6 would end at 11. The follower stops
  // at 10 instead, passing "c" at 9 on the way, and reports the end once although frames go on
  // after it.
  g.Step(150);
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "c", "end"}));
  EXPECT_NEAR(follower->transform().Position().x, 10.0f, 1e-3f);

  follower->SetPercent(0);
  follower->follow = false;
  g.Step(30);
  EXPECT_NEAR(follower->transform().Position().x, 0, 1e-3f) << "follow off holds it";
  follower->follow = true;
  // 40 frames at speed 2 cover about 1.33 units, enough to pass "a" at 1. It fires again because
  // the follower was put back before it, so a trigger fires once per pass and not once in its
  // life.
  g.Step(40);
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "c", "end", "a"}));
}

TEST(SplineComponents, LocalPathAndProjectorFollowWhatMoves) {
  Game g;
  SplineComputer* path = nullptr;
  SplineProjectorComponent* projector = nullptr;
  g.Load("t", [&](Scene& s) {
    Object* rail = s.CreateObject("rail");
    rail->transform.SetLocalPosition({0, 0, 5});
    path = rail->AddComponent<SplineComputer>();
    path->SetPoints({{0, 0, 0}, {10, 0, 0}}, SplineSpace::Local);
    projector = s.CreateObject("spray")->AddComponent<SplineProjectorComponent>();
  });
  EXPECT_FALSE(projector->Result()) << "no path yet";
  projector->SetSpline(path);
  struct Case {
    const char* what;
    Vec3 railAt, sprayAt;
    double percent;
    float distance;
  };
  const Case cases[] = {
      {"beside the rail", {0, 0, 5}, {3, 2, 5}, 0.3, 2},
      {"spray moved", {0, 0, 5}, {5, 0, 6}, 0.5, 1},
      {"rail moved under it", {0, 0, 6}, {5, 0, 6}, 0.5, 0},
  };
  for (const Case& c : cases) {
    path->transform().SetLocalPosition(c.railAt);
    projector->transform().SetLocalPosition(c.sprayAt);
    auto r = projector->Result();
    ASSERT_TRUE(r) << c.what;
    EXPECT_NEAR(r->percent, c.percent, 1e-3) << c.what;
    EXPECT_NEAR(r->distance, c.distance, 1e-3f) << c.what;
  }
  Engine::Destroy(path->object());
  g.Step();
  EXPECT_FALSE(projector->Result()) << "a destroyed path is none";
}

// ---- Paint ----

TEST(PaintComponents, MeshUvsMatchTheSurfaceMapping) {
  // A point on a face, hit by a segment, must land where the mesh shows that point.
  for (SurfaceKind kind : {SurfaceKind::Plane, SurfaceKind::Quad, SurfaceKind::Box}) {
    PaintSurface surface(kind);
    // Three different edge lengths make a swap of two axes show up as a wrong result.
    surface.SetSize({2, 3, 4});
    surface.SetWorldMatrix(Mat4::Identity());
    Mesh mesh = PaintSurfaceMesh(surface);
    // The loop below reads the vertices in groups of four, one group per flat face, and takes the
    // first vertex's normal for the whole group.
    ASSERT_EQ(mesh.VertexCount() % 4, 0u);
    for (size_t q = 0; q < mesh.VertexCount(); q += 4) {
      Vec3 centre, n = mesh.normals[q];
      Vec2 uvCentre;
      for (size_t k = q; k < q + 4; ++k) {
        centre += mesh.positions[k] * 0.25f;
        uvCentre = uvCentre + mesh.uvs[k] * 0.25f;
      }
      for (size_t k = q; k < q + 4; ++k) {
        // Points are pulled 20 percent towards the face's centre, because at the exact corner of a
        // box a neighbouring face could be hit instead. The UV is pulled by the same factor, which
        // matches since UVs run evenly across the face.
        Vec3 p = centre + (mesh.positions[k] - centre) * 0.8f;
        Vec2 uv = uvCentre + (mesh.uvs[k] - uvCentre) * 0.8f;
        // The segment starts half a unit outside the face and ends half a unit inside. The
        // thinnest side of the box is 2, so it cannot reach the opposite face.
        auto hit = surface.Intersect(p + n * 0.5f, p - n * 0.5f);
        ASSERT_TRUE(hit) << "kind " << int(kind) << " vertex " << k;
        EXPECT_NEAR(hit->uv.x, uv.x, 1e-4f) << "kind " << int(kind) << " vertex " << k;
        EXPECT_NEAR(hit->uv.y, uv.y, 1e-4f) << "kind " << int(kind) << " vertex " << k;
      }
    }
  }
}

TEST(PaintComponents, PainterAcrossAPlanePaintsCountsAndUploadsOnlyTheChange) {
  Game g;
  const int kSize = 64;
  const Color red{1, 0, 0, 1};
  PaintableSurface* ground = nullptr;
  PainterComponent* painter = nullptr;
  MeshRenderer* look = nullptr;
  g.Load("t", [&](Scene& s) {
    Object* o = s.CreateObject("ground");
    look = o->AddComponent<MeshRenderer>(nullptr, std::make_shared<Material>(Color::White(), Shading::Unlit));
    ground = o->AddComponent<PaintableSurface>();
    ground->size = {10, 1, 10};
    ground->textureWidth = ground->textureHeight = kSize;
    Object* nozzle = s.CreateObject("nozzle");
    nozzle->transform.SetLocalPosition({-4, 1, 0});
    auto* decal = nozzle->AddComponent<PaintDecalComponent>();
    decal->color = red;
    decal->brush = BrushShape::Hard;
    painter = nozzle->AddComponent<PainterComponent>();
    Object* aim = nozzle->CreateChild("aim");
    aim->transform.SetLocalPosition({0, -2, 0});
    painter->end = aim;
    painter->SetEnabled(false);
  });
  ASSERT_TRUE(look->mesh) << "the surface gives its renderer a matching mesh";
  EXPECT_EQ(look->material->mainTexture, ground->RenderTexture());
  EXPECT_EQ(g.renderer.uploads, (std::vector<PixelRect>{{0, 0, kSize, kSize}})) << "first upload is whole";
  g.Step();
  EXPECT_TRUE(g.renderer.uploads.empty()) << "nothing painted, nothing uploaded";

  auto* counter = ground->object()->AddComponent<ChangeCounterComponent>();
  counter->targetColor = red;
  EXPECT_EQ(counter->Ratio(), 0.0f) << "before the first count";
  g.Step();
  EXPECT_EQ(counter->Ratio(), 1.0f) << "nothing is red yet";

  const PaintTexture& tex = *ground->PaintTex();
  const Texture& shown = *ground->RenderTexture();
  painter->SetEnabled(true);
  float last = 1.0f;
  for (int frame = 0; frame <= 16; ++frame) {
    std::vector<Texel> before(tex.Pixels(), tex.Pixels() + kSize * kSize);
    Vec3 at = painter->transform().LocalPosition();
    at.x = -4 + 0.5f * frame;
    painter->transform().SetLocalPosition(at);
    g.Step();
    ASSERT_EQ(g.renderer.uploads.size(), 1u) << "frame " << frame;
    PixelRect up = g.renderer.uploads[0];
    EXPECT_LT(up.width * up.height, kSize * kSize / 8) << "frame " << frame;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        if (!(tex.At(x, y) == before[size_t(y) * kSize + x])) {
          EXPECT_TRUE(x >= up.x && x < up.x + up.width && y >= up.y && y < up.y + up.height)
              << "changed texel " << x << "," << y << " outside the upload, frame " << frame;
        }
        Color c = shown.GetPixel(x, y);
        ASSERT_EQ(Texel::FromColor(c), tex.At(x, y)) << "render copy differs at " << x << "," << y;
      }
    EXPECT_LE(counter->Ratio(), last) << "frame " << frame;
    last = counter->Ratio();
  }
  painter->SetEnabled(false);
  g.Step();
  EXPECT_TRUE(g.renderer.uploads.empty());
  EXPECT_EQ(tex.At(32, 32), Texel::FromColor(red)) << "under the sweep";
  EXPECT_EQ(tex.At(1, 32), Texel::FromColor(Color::White())) << "before its start";
  EXPECT_EQ(tex.At(32, 40), Texel::FromColor(Color::White())) << "beside the line";
  int differing = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) differing += !(tex.At(x, y) == Texel::FromColor(red));
  EXPECT_EQ(counter->Remaining(), differing) << "the incremental count matches a full look";
  EXPECT_GT(counter->Ratio(), 0.0f);
  EXPECT_LT(counter->Ratio(), 0.95f);
}

TEST(Components, DegenerateDataIsLoggedOnceAndSurvived) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> build;
    std::string line;
  };
  auto surface = [](Scene& s) {
    PaintableSurface* p = s.CreateObject("ground")->AddComponent<PaintableSurface>();
    p->size = {10, 1, 10};
    p->textureWidth = p->textureHeight = 32;
    return p;
  };
  auto painter = [](Scene& s, Vec3 decalScale, bool withDecal) {
    Object* nozzle = s.CreateObject("nozzle");
    nozzle->transform.SetLocalPosition({0, 1, 0});
    if (withDecal) nozzle->AddComponent<PaintDecalComponent>()->scale = decalScale;
    Object* aim = nozzle->CreateChild("aim");
    aim->transform.SetLocalPosition({0, -2, 0});
    nozzle->AddComponent<PainterComponent>()->end = aim;
  };
  class RayEachFrame : public Component {
    void OnUpdate() override {
      RaycastHit hit;
      EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}, 10, hit));
    }
  };
  const Case cases[] = {
      {"counter over an empty area",
       [&](Scene& s) {
         auto* c = surface(s)->object()->AddComponent<ChangeCounterComponent>();
         c->drawMask = [](PaintMask&) {};
       },
       "change counter: target area is empty"},
      {"painter without a decal",
       [&](Scene& s) {
         surface(s);
         painter(s, {}, false);
       },
       "painter: no decal set"},
      {"zero-size decal",
       [&](Scene& s) {
         surface(s);
         painter(s, {0, 0, 0}, true);
       },
       "painter: decal has zero size"},
      {"surface without texels",
       [&](Scene& s) {
         surface(s)->textureWidth = 0;
         painter(s, {1, 1, 1}, true);
       },
       "paintable surface 'ground': texture size 0x32 is not usable; using 1x1"},
      {"ray of no length", [](Scene& s) { s.CreateObject("probe")->AddComponent<RayEachFrame>(); },
       "Physics: ray of zero length ignored"},
      {"path of one point",
       [](Scene& s) {
         auto* path = s.CreateObject("path")->AddComponent<SplineComputer>();
         path->SetPoints({{1, 2, 3}});
         auto* f = s.CreateObject("machine")->AddComponent<SplineFollowerComponent>();
         f->SetSpline(path);
         f->followSpeed = 3;
       },
       "SplinePath: fewer than two distinct points; the path is a single point"},
      {"rigid body without a collider", [](Scene& s) { s.CreateObject("leaf")->AddComponent<Rigidbody>(); },
       "Physics: rigid body on 'leaf' has no collider and does not move"},
  };
  for (const Case& c : cases) {
    Game g;
    LogCapture capture;
    g.Load("t", c.build);
    g.Step(3);
    EXPECT_EQ(capture.Count(c.line), 1) << c.what;
  }
}
