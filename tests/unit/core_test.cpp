// Objects, components, scenes and the frame order.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/random.h"
#include "test_support.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::Recorder;
using Journal = std::vector<std::string>;

namespace {

// Records which frame stage it is in when each moment runs.
class StageProbe : public Component {
 public:
  explicit StageProbe(Journal* j) : j_(j) {}
  void OnStart() override {
    // A zero delay does not mean at once: the call asked for in the loading frame runs in the next
    // one, after the updates, and does so a single time.
    Invoke(&StageProbe::Delayed, 0.0f);
    StartRoutine(Seq());
  }
  void OnFixedUpdate() override { Mark("fixed"); }
  void OnUpdate() override { Mark("update"); }
  void OnLateUpdate() override { Mark("late"); }
  void Delayed() { Mark("delayed"); }
  // Goes round once per frame. The first wait resumes between the updates and the late updates,
  // the second after rendering, and then the loop waits for the next frame. It has no end of its
  // own.
  Routine Seq() {
    while (true) {
      co_await NextFrame();
      Mark("routine");
      co_await EndOfFrame();
      Mark("endofframe");
    }
  }
  // The frame number in front, as in "2:update", reveals a moment that slips into a neighbouring
  // frame even when the order looks right.
  void Mark(const std::string& s) { j_->push_back(std::to_string(Time::FrameCount()) + ":" + s); }
  Journal* j_;
};

// Marks input, physics and rendering, which the probe component does not record. Both write to the
// same journal, so the entries show how system and component stages interleave.
class FrameSystem : public EngineSystem {
 public:
  explicit FrameSystem(Journal* j) : j_(j) {}
  void OnInput() override { Mark("input"); }
  void OnFixedStep(float) override { Mark("physics"); }
  void OnRender() override { Mark("render"); }
  void Mark(const std::string& s) { j_->push_back(std::to_string(Time::FrameCount()) + ":" + s); }
  Journal* j_;
};

}  // namespace

TEST(FrameOrder, StagesRunInTheDocumentedOrder) {
  Journal j;  // outlives the engine, which records its teardown
  EngineFixture f;
  FrameSystem sys(&j);
  f.engine.AddSystem(&sys);
  f.Load("S", [&](Scene& s) { s.CreateObject("probe")->AddComponent<StageProbe>(&j); });
  // Drops what the loading frame wrote, so the expected list begins with frame 2.
  j.clear();
  f.Step(2);
  // The delayed call appears in frame 2 alone because it fires once, while the routine's two marks
  // come back in each frame. Physics steps come before the components' fixed updates.
  Journal expected = {"2:input", "2:physics", "2:fixed", "2:update", "2:delayed", "2:routine", "2:late",
                      "2:render", "2:endofframe",
                      "3:input", "3:physics", "3:fixed", "3:update", "3:routine", "3:late", "3:render",
                      "3:endofframe"};
  EXPECT_EQ(j, expected);
  // The system is declared after the fixture and so is destroyed before it; the engine has to drop
  // its pointer first.
  f.engine.RemoveSystem(&sys);
}

namespace {
class NoHooks : public Component {};
class CountsUpdates : public Component {
 public:
  void OnUpdate() override { ++calls; }
  int calls = 0;
};
class InheritsUpdates : public CountsUpdates {};  // its hook is the class between's
class CountsLate : public Component {
 public:
  void OnLateUpdate() override { ++calls; }
  int calls = 0;
};
class HidesItsFixed : public Component {
 public:
  int calls = 0;

 private:
  void OnFixedUpdate() override { ++calls; }
};
}  // namespace

// The frame passes skip a class's hook only when it is Component's empty one; the answer must not
// depend on the compiler, and an override out of reach still runs.
TEST(FrameOrder, PassesCallOnlyTheHooksAClassHasItsOwnVersionOf) {
  EngineFixture f;
  NoHooks* none = nullptr;
  CountsUpdates* own = nullptr;
  InheritsUpdates* inherited = nullptr;
  CountsLate* late = nullptr;
  HidesItsFixed* hidden = nullptr;
  f.Load("S", [&](Scene& s) {
    Object* o = s.CreateObject("o");
    none = o->AddComponent<NoHooks>();
    own = o->AddComponent<CountsUpdates>();
    inherited = o->AddComponent<InheritsUpdates>();
    late = o->AddComponent<CountsLate>();
    hidden = o->AddComponent<HidesItsFixed>();
  });
  struct Case {
    const char* name;
    const Component* c;
    bool fixed, update, late;
  };
  for (const Case& k : {Case{"none", none, false, false, false}, Case{"own update", own, false, true, false},
                        Case{"inherited update", inherited, false, true, false}, Case{"late", late, false, false, true},
                        Case{"private fixed", hidden, true, false, false}}) {
    EXPECT_EQ(k.c->HasOwn(Component::kFixedHook), k.fixed) << k.name;
    EXPECT_EQ(k.c->HasOwn(Component::kUpdateHook), k.update) << k.name;
    EXPECT_EQ(k.c->HasOwn(Component::kLateHook), k.late) << k.name;
  }
  int before[] = {own->calls, inherited->calls, late->calls, hidden->calls};
  f.Step(3);
  EXPECT_EQ(own->calls - before[0], 3);
  EXPECT_EQ(inherited->calls - before[1], 3);
  EXPECT_EQ(late->calls - before[2], 3);
  EXPECT_EQ(hidden->calls - before[3], 3);
}

TEST(Lifecycle, MomentsOfABuiltSceneParentFirst) {
  Journal j;  // outlives the engine, which records its teardown
  EngineFixture f;
  f.Load("S", [&](Scene& s) {
    Object* a = s.CreateObject("a");
    a->AddComponent<Recorder>(&j, "a");
    a->CreateChild("b")->AddComponent<Recorder>(&j, "b");
    Object* hidden = s.CreateObject("c");
    hidden->AddComponent<Recorder>(&j, "c");
    // Hidden before the builder returns, so none of its moments may show up in the journal, not
    // even create.
    hidden->SetActive(false);
  });
  // Fixed updates only reach started components, so the first one comes in the next frame.
  Journal expected = {"a.create", "a.enable", "b.create", "b.enable", "a.start",
                      "a.update", "b.start",  "b.update", "a.late",   "b.late"};
  EXPECT_EQ(j, expected);
}

TEST(Lifecycle, HiddenObjectIsCreatedWhenFirstShownAndHideShowReenables) {
  Journal j;  // outlives the engine, which records its teardown
  EngineFixture f;
  Object* c = nullptr;
  f.Load("S", [&](Scene& s) {
    c = s.CreateObject("c");
    c->AddComponent<Recorder>(&j, "c");
    c->SetActive(false);
  });
  EXPECT_TRUE(j.empty());
  // No frame is stepped here, so the moments run inside the SetActive calls. Create comes with the
  // first showing alone, and no start appears because that waits for a frame.
  c->SetActive(true);
  c->SetActive(false);
  c->SetActive(true);
  EXPECT_EQ(j, (Journal{"c.create", "c.enable", "c.disable", "c.enable"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadAsNone) {
  Journal j;  // outlives the engine, which records its teardown
  EngineFixture f;
  Object* o = nullptr;
  f.Load("S", [&](Scene& s) {
    o = s.CreateObject("o");
    o->AddComponent<Recorder>(&j, "o");
  });
  // One reference to the object and one to its component, because destroying the object must empty
  // both. The raw pointer must not be used after the step below.
  Ref<Object> ref(o);
  Ref<Component> comp(o->GetComponent<Recorder>());
  Engine::Destroy(o);
  EXPECT_TRUE(ref);  // still valid for the rest of this frame
  j.clear();
  f.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  // The object gets a whole last frame, with fixed, update and late, before disable and destroy
  // run at its end.
  EXPECT_EQ(j, (Journal{"o.fixed", "o.update", "o.late", "o.disable", "o.destroy"}));
}

TEST(Lifecycle, DisabledComponentSkipsUpdatesButWasCreated) {
  Journal j;  // outlives the engine, which records its teardown
  EngineFixture f;
  f.Load("S", [&](Scene& s) {
    auto* r = s.CreateObject("o")->AddComponent<Recorder>(&j, "o");
    // Switched off while the scene is still being built, before enable would have run, so create
    // is the one moment left. Start and update are held back as well.
    r->SetEnabled(false);
  });
  EXPECT_EQ(j, (Journal{"o.create"}));
}

TEST(Transform, WorldValuesFollowTheParentChain) {
  EngineFixture f;
  Object* child = nullptr;
  f.Load("S", [&](Scene& s) {
    Object* p = s.CreateObject("p");
    p->transform.SetLocalPosition({1, 0, 0});
    p->transform.SetLocalRotation(Quat::Euler(0, 90, 0));
    p->transform.SetLocalScale({2, 2, 2});
    child = p->CreateChild("c");
    child->transform.SetLocalPosition({0, 0, 1});
  });
  Vec3 w = child->transform.Position();
  EXPECT_NEAR(w.x, 3.0f, 1e-5);  // +Z of a parent turned 90 degrees right is +X, scaled by 2
  EXPECT_NEAR(w.z, 0.0f, 1e-5);
  child->transform.SetPosition({1, 5, 0});
  EXPECT_NEAR(child->transform.Position().y, 5.0f, 1e-5);
  Object* p = child->Parent();
  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform.LocalPosition().y, 5.0f, 1e-5);
  EXPECT_EQ(p->ChildCount(), 0);
  EXPECT_EQ(p->GetChild(0), nullptr);  // logged, not a crash
}

// World values are cached; every way of changing a transform or its parents must show at once.
TEST(Transform, CachedWorldValuesFollowEveryChange) {
  EngineFixture f;
  Object *a = nullptr, *b = nullptr, *c = nullptr;
  f.Load("S", [&](Scene& s) {
    a = s.CreateObject("a");
    b = a->CreateChild("b");
    c = b->CreateChild("c");
    c->transform.SetLocalPosition({0, 0, 1});
  });
  struct Case {
    const char* what;
    std::function<void()> change;
    Vec3 expected;
  };
  Case cases[] = {
      {"root moved by its field", [&] { a->transform.SetLocalPosition({1, 0, 0}); }, {1, 0, 1}},
      {"one axis of the middle", [&] { b->transform.SetLocalPosition({0, 2, 0}); }, {1, 2, 1}},
      {"root scaled", [&] { a->transform.SetLocalScale({2, 2, 2}); }, {1, 4, 2}},
      {"middle turned", [&] { b->transform.SetLocalEulerAngles({0, 90, 0}); }, {3, 4, 0}},
      {"own field", [&] { c->transform.SetLocalPosition({0, 0, 0}); }, {1, 4, 0}},
      {"root moved and back, the middle read between",
       [&] {
         a->transform.Translate({0, 1, 0});
         (void)b->transform.Position();
         a->transform.Translate({0, -1, 0});
       },
       {1, 4, 0}},
      {"moved to the root, pose kept", [&] { c->SetParent(a, true); }, {1, 4, 0}},
      {"its new parent moved", [&] { a->transform.Translate({0, 1, 0}); }, {1, 5, 0}},
      {"to the scene's root", [&] { c->SetParent(nullptr, false); }, {0, 2, 0}},
  };
  for (const Case& k : cases) {
    uint64_t before = c->transform.WorldVersion();
    k.change();
    Vec3 p = c->transform.Position();
    EXPECT_NEAR(p.x, k.expected.x, 1e-4) << k.what;
    EXPECT_NEAR(p.y, k.expected.y, 1e-4) << k.what;
    EXPECT_NEAR(p.z, k.expected.z, 1e-4) << k.what;
    EXPECT_NEAR(c->transform.InverseTransformPoint(p).x, 0, 1e-4) << k.what;
    EXPECT_NE(c->transform.WorldVersion(), before) << k.what;
  }
  uint64_t still = c->transform.WorldVersion();
  a->transform.SetLocalPosition(a->transform.LocalPosition());  // the same value: nothing to redo
  EXPECT_EQ(c->transform.WorldVersion(), still);
}

namespace {
class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};
}  // namespace

// Live lists by type follow enable, disable, hiding and destroying, include derived classes, and
// a list first asked for late still holds what is already live.
TEST(LiveLists, FollowTheLiveStateOfEveryClass) {
  EngineFixture f;
  Object *o = nullptr, *hidden = nullptr;
  Derived* d = nullptr;
  Base* b = nullptr;
  f.Load("S", [&](Scene& s) {
    o = s.CreateObject("o");
    b = o->AddComponent<Base>();
    hidden = s.CreateObject("h");
    hidden->AddComponent<Derived>();
    hidden->SetActive(false);
    d = s.CreateObject("d")->AddComponent<Derived>();
    s.CreateObject("x")->AddComponent<Other>();
  });
  // The hidden object's component is absent because it has not gone live, and "d" is listed under
  // its base class too.
  EXPECT_EQ(LiveOf<Base>(), (std::vector<Base*>{b, d}));  // asked for after they went live
  EXPECT_EQ(LiveOf<Derived>(), (std::vector<Derived*>{d}));
  EXPECT_EQ(LiveOf<Other>().size(), 1u);
  uint64_t epoch = LiveEpoch();
  // Disabling takes the component off the lists at once, without a frame. The epoch moves with it,
  // so code holding an old list can tell that it is out of date.
  b->SetEnabled(false);
  EXPECT_EQ(LiveOf<Base>(), (std::vector<Base*>{d}));
  EXPECT_NE(LiveEpoch(), epoch);
  b->SetEnabled(true);
  EXPECT_EQ(LiveOf<Base>(), (std::vector<Base*>{d, b}));  // in the order they became live
  hidden->SetActive(true);
  EXPECT_EQ(LiveOf<Derived>().size(), 2u);
  Engine::Destroy(hidden);
  // Destroy accepts a component as well as an object. Both leave the lists once the frame has
  // ended, hence the step before the checks.
  Engine::Destroy(d);
  f.Step();
  EXPECT_EQ(LiveOf<Derived>().size(), 0u);
  EXPECT_EQ(LiveOf<Base>(), (std::vector<Base*>{b}));
  // The lookup goes one way: asking for a base class finds derived components, but asking for the
  // derived class does not return a plain base.
  EXPECT_EQ(o->GetComponent<Derived>(), nullptr);
  EXPECT_EQ(o->GetComponent<Base>(), b);
  f.engine.Scenes().UnloadAll();
  EXPECT_TRUE(LiveOf<Base>().empty());
}

TEST(Math, EulerOrderAndLookRotation) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}}, {{0, 90, 0}, {1, 0, 0}}, {{90, 0, 0}, {0, -1, 0}}, {{0, 180, 0}, {0, 0, -1}},
  };
  for (auto& c : cases) {
    // Angles are in degrees. A turn of 90 about Y takes forward from +Z to +X, and 90 about X
    // points it down.
    Vec3 f = Quat::Euler(c.euler) * Vec3::Forward();
    EXPECT_NEAR(f.x, c.forward.x, 1e-5);
    EXPECT_NEAR(f.y, c.forward.y, 1e-5);
    EXPECT_NEAR(f.z, c.forward.z, 1e-5);
    Vec3 back = LookRotation(c.forward) * Vec3::Forward();
    EXPECT_NEAR(Dot(back, c.forward), 1.0f, 1e-4);
    // Several sets of angles can describe the same turn, so the rotations are compared rather than
    // the three numbers.
    Vec3 e = Quat::Euler(c.euler).EulerAngles();
    EXPECT_NEAR(Angle(Quat::Euler(e), Quat::Euler(c.euler)), 0.0f, 0.1f);
  }
}

// ---- scenes ----

struct LoadCase {
  const char* name;
  // The requests in the order they are made, all queued before a single frame is stepped.
  std::vector<std::pair<std::string, LoadMode>> loads;
  std::vector<std::string> loaded;  // after processing, survivors' scene first
};

TEST(Scenes, LoadsTakeEffectInRequestOrder) {
  // A single load clears what earlier requests brought in, additive ones included, but the
  // survivors' scene stays and is listed first. "Nope" is never registered, so its request must
  // not cost the scene loaded before it.
  LoadCase cases[] = {
      {"single replaces", {{"A", LoadMode::Single}, {"B", LoadMode::Single}}, {"Survivors", "B"}},
      {"additive stacks", {{"A", LoadMode::Single}, {"B", LoadMode::Additive}, {"C", LoadMode::AdditiveBackground}},
       {"Survivors", "A", "B", "C"}},
      {"single after additive", {{"B", LoadMode::Additive}, {"A", LoadMode::Single}}, {"Survivors", "A"}},
      {"unknown scene is logged and skipped", {{"A", LoadMode::Single}, {"Nope", LoadMode::Single}}, {"Survivors", "A"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    // The name is captured by copy because the loop variable is gone when the builder runs.
    for (const char* n : {"A", "B", "C"}) f.engine.Scenes().Register(n, [n](Scene& s) { s.CreateObject(n); });
    for (auto& [n, mode] : c.loads) f.engine.Scenes().LoadScene(n, mode);
    EXPECT_TRUE(f.engine.Scenes().LoadedScenes().size() == 1);  // nothing before the engine processes loads
    f.Step();
    std::vector<std::string> names;
    for (Scene* s : f.engine.Scenes().LoadedScenes()) names.push_back(s->Name());
    EXPECT_EQ(names, c.loaded);
  }
}

TEST(Scenes, SingleLoadDisablesAndDestroysAllButSurvivors) {
  Journal j;  // outlives the engine, which records its teardown
  EngineFixture f;
  f.engine.Scenes().Register("B", [&](Scene& s) { s.CreateObject("b")->AddComponent<Recorder>(&j, "b"); });
  f.Load("A", [&](Scene& s) {
    s.CreateObject("keep")->AddComponent<Recorder>(&j, "keep");
    s.CreateObject("gone")->AddComponent<Recorder>(&j, "gone");
    // Marked to survive at creation, as a services manager would be.
    f.engine.Scenes().MarkSurviveLoads(s.Find("keep"));
  });
  j.clear();
  // Without a mode the load is a single one. Two requests in a row make the first "B" replace "A"
  // and the second replace the first "B".
  f.engine.Scenes().LoadScene("B");
  f.engine.Scenes().LoadScene("B");
  f.Step();
  // The old scene is disabled and destroyed before the new one is built, so "b.create" comes
  // third.
  EXPECT_EQ(j[0], "gone.disable");
  EXPECT_EQ(j[1], "gone.destroy");
  EXPECT_EQ(j[2], "b.create");
  EXPECT_EQ(std::count(j.begin(), j.end(), "keep.destroy"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "b.destroy"), 1);  // the second single load replaced the first
  EXPECT_NE(f.engine.Scenes().Survivors().Find("keep"), nullptr);
}

TEST(Scenes, ObjectMarkedToSurviveWhileItsSceneIsBuiltStillComesToLife) {
  Journal j;
  EngineFixture f;
  f.Load("A", [&](Scene& s) {
    Object* o = s.CreateObject("early");
    o->AddComponent<Recorder>(&j, "early");
    // Marking moves the object out of the scene being built before its create has run. It must
    // still get create and enable, in that order, from its new home.
    f.engine.Scenes().MarkSurviveLoads(o);
  });
  EXPECT_EQ(j[0], "early.create");
  EXPECT_EQ(j[1], "early.enable");
}

// The start-up check builds every scene detached: a builder that keeps an object for later scenes
// (a stand-alone level's camera) once left it in the running game, where it took over the view.
TEST(Scenes, ObjectMarkedToSurviveInADetachedBuildStaysInThatScene) {
  EngineFixture f;
  f.engine.Scenes().Register("Alone", [&](Scene& s) { f.engine.Scenes().MarkSurviveLoads(s.CreateObject("camera")); });
  Scene detached("Alone");
  ASSERT_TRUE(f.engine.Scenes().BuildDetached("Alone", detached));
  EXPECT_EQ(f.engine.Scenes().Survivors().Find("camera"), nullptr);
  EXPECT_NE(detached.Find("camera"), nullptr);
  f.engine.Scenes().LoadScene("Alone");
  f.Step();
  EXPECT_NE(f.engine.Scenes().Survivors().Find("camera"), nullptr);  // loaded for real, it survives
}

TEST(Scenes, LoadRequestedWhileLoadingWaitsForTheNextFrame) {
  EngineFixture f;
  class Loader : public Component {
   public:
    // Runs while "First" is still loading, so this request arrives in the middle of another load.
    void OnCreate() override { Engine::Get().Scenes().LoadScene("Next", LoadMode::Additive); }
  };
  f.engine.Scenes().Register("Next", [](Scene& s) { s.CreateObject("n"); });
  f.Load("First", [](Scene& s) { s.CreateObject("l")->AddComponent<Loader>(); });
  // The request is only queued at this point, which keeps one load from starting inside another;
  // the next frame picks it up.
  EXPECT_EQ(f.engine.Scenes().GetScene("Next"), nullptr);
  f.Step();
  EXPECT_NE(f.engine.Scenes().GetScene("Next"), nullptr);
}

// The bot's runs (and the seeds scripts/stars and scripts/difficulty replay) rest on these
// sequences: a change of step changes every run of a seed.
TEST(RandomStream, EachStepDrawsItsOwnSequenceFromTheSeed) {
  struct Case {
    const char* name;
    RandomStream stream;
    float first[3];
  } cases[] = {
      {"lcg", RandomStream::Lcg(5 * 0x9E3779B97F4A7C15ull + 7), {0.97946775f, 0.77727883f, 0.39104959f}},
      {"xorshift", RandomStream::XorShift(1), {0.0f, 0.06250387f, 0.60593438f}},
      {"xorshift from 0 as from 1", RandomStream::XorShift(0), {0.0f, 0.06250387f, 0.60593438f}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    RandomStream copy = c.stream;
    for (float want : c.first) {
      EXPECT_FLOAT_EQ(c.stream.NextUnit(), want);
      EXPECT_FLOAT_EQ(copy.NextUnit(), want) << "a copy goes on alike";
    }
  }
}
