// Animator: events, Play and CrossFade, transitions and parameters, speed, the enable switch and
// restarting on show, and the track kinds that blend in their own way.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "test_support.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Seconds in one Step of the fixture, as the expectations count them: 30 steps are half a second,
// and one step of Move puts Box at 10 * kFrame, about 0.167.
constexpr float kFrame = 1.0f / 60.0f;

// A single key at time 0 holds Box at x for the whole clip, so X() tells which state is playing
// or, between two such clips, how they are weighted. The length still counts: exit times and fades
// are measured against it.
std::shared_ptr<AnimationClip> Still(const std::string& name, float x, float length = 1) {
  auto c = std::make_shared<AnimationClip>(name, length);
  c->Position("Box", 0, {x, 0, 0});
  return c;
}

// Box moves from x = 0 to x = 10 over a second.
std::shared_ptr<AnimationClip> Move(bool loop = false) {
  auto c = std::make_shared<AnimationClip>("Move", 1.0f, loop);
  // X() is ten times the clip time, so the tests read playback time from the position.
  c->Position("Box", 0, {0, 0, 0}).Position("Box", 1, {10, 0, 0});
  return c;
}

// A rig with an animator and a child "Box" it moves.
struct Rig : EngineFixture {
  Object* root = nullptr;
  Object* box = nullptr;
  Animator* anim = nullptr;
  std::vector<std::string> fired;

  // define runs while the scene is being built, once the animator exists, so the states it adds
  // are in place before the first frame. The state added first is the default unless
  // SetDefaultState names another.
  explicit Rig(std::function<void(Rig&)> define = nullptr) {
    Load("S", [&](Scene& s) {
      root = s.CreateObject("Rig");
      box = root->CreateChild("Box");
      anim = root->AddComponent<Animator>();
      if (define) define(*this);
    });
  }
  float X() const { return box->transform.LocalPosition().x; }
  // The callback holds a pointer to this rig, so the rig must stay where it is while the clip can
  // fire. The order in fired is the order of firing.
  std::function<void()> Note(const std::string& name) {
    return [this, name] { fired.push_back(name); };
  }
};

}  // namespace

// Each event passed in a frame fires, however long the frame. With 2.6 s of a looping one-second
// clip, two passes give four events each and the last 0.6 s give three more. An event landed on
// exactly, as at 0.25, does not fire again in the next frame.
TEST(Animator, EventsFireOnceInOrderWhateverTheStep) {
  struct Case {
    const char* name;
    bool loop;
    float speed;
    std::vector<float> frames;  // frame times after Play
    std::vector<std::string> expected;
  } cases[] = {
      {"one step past the end", false, 1, {2.0f, 1.0f}, {"t0", "t25", "t50", "end"}},
      {"small steps", false, 1, std::vector<float>(70, kFrame), {"t0", "t25", "t50", "end"}},
      {"stops short of an event", false, 1, {0.2f}, {"t0"}},
      {"exactly on an event, then on", false, 1, {0.25f, 0.25f}, {"t0", "t25", "t50"}},
      {"loops skipped in one step", true, 1, {2.6f}, {"t0", "t25", "t50", "end", "t0", "t25", "t50", "end", "t0",
                                                      "t25", "t50"}},
      {"double speed", false, 2, {0.13f}, {"t0", "t25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig([&](Rig& r) {
      auto clip = std::make_shared<AnimationClip>("Clip", 1.0f, c.loop);
      // Added out of order: the clip keeps them sorted by time.
      clip->AddEvent(0.5f, "t50", r.Note("t50"));
      clip->AddEvent(0.0f, "t0", r.Note("t0"));
      clip->AddEvent(1.0f, "end", r.Note("end"));
      clip->AddEvent(0.25f, "t25", r.Note("t25"));
      // Added first to be the default, so Clip starts only with the Play below and the expected
      // list begins there.
      r.anim->AddState("Idle", nullptr);
      r.anim->AddState("Clip", clip);
    });
    rig.anim->speed = c.speed;
    rig.anim->Play("Clip");
    for (float dt : c.frames) rig.engine.Frame(dt);
    EXPECT_EQ(rig.fired, c.expected);
  }
}

TEST(Animator, EventHandlerMayRestartItsOwnState) {
  Rig rig([](Rig& r) {
    auto clip = Move();
    // The handler calls Play while the animator is still advancing the same state, so the restart
    // has to survive the rest of that update.
    clip->AddEvent(1.0f, "end", [&r] {
      r.fired.push_back("end");
      r.anim->Play("Move");
    });
    r.anim->AddState("Move", clip);
  });
  rig.engine.Frame(1.5f);  // the first run ends and restarts
  EXPECT_EQ(rig.fired.size(), 1u);
  rig.Step();
  // The restarted run begins at 0 and has moved one frame. Had the 0.5 s left over from the long
  // frame been carried into it, x would be above 5.
  EXPECT_NEAR(rig.X(), 10 * kFrame, 1e-3f);
}

TEST(Animator, PlayRestartsFromTheStartOrAGivenTime) {
  Rig rig([](Rig& r) {
    r.anim->AddState("Idle", Still("Idle", -1));
    r.anim->AddState("Move", Move());
  });
  EXPECT_FLOAT_EQ(rig.X(), -1);  // default state on creation
  rig.anim->Play("Move");
  rig.Step(30);
  EXPECT_NEAR(rig.X(), 5, 1e-3f);
  rig.anim->Play("Move");  // the same state again: from its start, not from where it is
  rig.Step();
  // The frame after Play already advances the clip, so x is one frame past the start and not 0.
  EXPECT_NEAR(rig.X(), 10 * kFrame, 1e-3f);
  // The arguments after the name are the layer and the start point; halfway through Move is x = 5.
  rig.anim->Play("Move", 0, 0.5f);
  rig.Step();
  EXPECT_NEAR(rig.X(), 5 + 10 * kFrame, 1e-3f);
  // The last call of a frame wins.
  rig.anim->Play("Move");
  rig.anim->Play("Idle");
  rig.Step();
  EXPECT_EQ(rig.anim->CurrentState(), "Idle");
  EXPECT_FLOAT_EQ(rig.X(), -1);
}

TEST(Animator, UnknownStateOrLayerIsLoggedOnceAndIgnored) {
  Rig rig([](Rig& r) { r.anim->AddState("Idle", Still("Idle", 0)); });
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    rig.anim->Play("Nope");
    // The state exists but layer 4 does not, which makes this a different complaint from the one
    // above.
    rig.anim->Play("Idle", 4);
    rig.anim->SetTrigger("missing");
  }
  // Nine bad calls leave three lines, one for each distinct problem.
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(rig.anim->CurrentState(), "Idle");
}

TEST(Animator, CrossFadeWeightsAcrossTheTransition) {
  struct Case {
    float partOfFade;
    float x;
  } cases[] = {{0, 0}, {0.25f, 2.5f}, {0.5f, 5}, {1, 10}, {2, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partOfFade);
    Rig rig([](Rig& r) {
      r.anim->AddState("A", Still("A", 0, 1));
      r.anim->AddState("B", Still("B", 10, 1));
    });
    rig.anim->CrossFade("B", 0.6f);  // 0.6 of A's one second: 36 frames
    // Adding 0.5 rounds to the nearest frame, as the cast alone would drop a whole frame if the
    // product fell just short. A quarter of the fade is 9 frames and x = 2.5; past the end x stays
    // at 10.
    rig.Step(static_cast<int>(c.partOfFade * 36 + 0.5f));
    EXPECT_NEAR(rig.X(), c.x, 1e-3f);
    if (c.partOfFade != 1) {  // exactly at the end depends on float rounding
      // With part 0 no frame has run, so the transition must be reported as soon as CrossFade
      // returns.
      EXPECT_EQ(rig.anim->IsInTransition(), c.partOfFade < 1);
    }
  }
}

TEST(Animator, CrossFadeCutShortStartsFromThePoseOnScreen) {
  Rig rig([](Rig& r) {
    r.anim->AddState("A", Still("A", 0, 1));
    r.anim->AddState("B", Still("B", 10, 1));
    r.anim->AddState("C", Still("C", 20, 1));
  });
  rig.anim->CrossFade("B", 1);
  rig.Step(30);  // halfway: x = 5
  rig.anim->CrossFade("C", 1);
  rig.Step(30);  // halfway from 5 to 20
  // The second fade starts from the blended 5, giving (5 + 20) / 2 = 12.5. Starting from B's own
  // pose would give 15.
  EXPECT_NEAR(rig.X(), 12.5f, 1e-2f);
}

TEST(Animator, TransitionsByParameters) {
  struct Case {
    const char* name;
    std::function<void(Animator&)> act;
    std::string afterOneFrame, afterOneSecond;
  } cases[] = {
      {"trigger", [](Animator& a) { a.SetTrigger("jump"); }, "Jump", "Idle"},
      {"trigger set twice is used once", [](Animator& a) { a.SetTrigger("jump"); a.SetTrigger("jump"); },
       "Jump", "Idle"},
      {"trigger reset before use", [](Animator& a) { a.SetTrigger("jump"); a.ResetTrigger("jump"); }, "Idle",
       "Idle"},
      {"bool on", [](Animator& a) { a.SetBool("walk", true); }, "Walk", "Walk"},
      {"float over threshold", [](Animator& a) { a.SetFloat("speed", 0.6f); }, "Run", "Run"},
      {"float at threshold", [](Animator& a) { a.SetFloat("speed", 0.5f); }, "Idle", "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig([](Rig& r) {
      Animator& a = *r.anim;
      a.AddTrigger("jump");
      a.AddBool("walk");
      a.AddFloat("speed");
      a.AddState("Idle", Still("Idle", 0));
      a.AddState("Jump", Still("Jump", 1, 0.5f));
      a.AddState("Walk", Still("Walk", 2));
      a.AddState("Run", Still("Run", 3));
      a.AddTransition("Idle", "Jump").conditions = {{ConditionMode::If, "jump"}};
      // No condition is set, so Jump leaves by its exit time alone; it lasts 0.5 s, which brings
      // Idle back within the second. A trigger counted twice would send it into Jump again.
      a.AddTransition("Jump", "Idle").hasExitTime = true;
      // With an empty source name the transition is not tied to one state; here it is taken from
      // Idle.
      a.AddTransition("", "Walk").conditions = {{ConditionMode::If, "walk"}};
      // Greater is strict: 0.6 passes, 0.5 itself does not.
      a.AddTransition("", "Run").conditions = {{ConditionMode::Greater, "speed", 0.5f}};
    });
    c.act(*rig.anim);
    rig.Step();
    EXPECT_EQ(rig.anim->CurrentState(), c.afterOneFrame);
    rig.Step(60);
    EXPECT_EQ(rig.anim->CurrentState(), c.afterOneSecond);
    // Taking the transition uses up the trigger, and ResetTrigger clears it unused.
    EXPECT_FALSE(rig.anim->IsTriggerSet("jump"));
  }
}

TEST(Animator, SpeedAndEnableSwitch) {
  Rig rig([](Rig& r) {
    r.anim->AddState("Idle", Still("Idle", -1));
    r.anim->AddState("Move", Move());
  });
  rig.anim->speed = 2;
  rig.anim->Play("Move");
  rig.Step(15);
  // 15 frames are 0.25 s, doubled by the speed to 0.5 s of the clip.
  EXPECT_NEAR(rig.X(), 5, 1e-3f);

  rig.anim->SetEnabled(false);  // frozen where it is
  rig.Step(10);
  EXPECT_NEAR(rig.X(), 5, 1e-3f);

  rig.anim->SetEnabled(true);  // back from its default state; speed is kept
  rig.Step();
  EXPECT_EQ(rig.anim->CurrentState(), "Idle");
  rig.anim->Play("Move");
  rig.Step(15);
  // Speed 2 outlived the switch: at speed 1 x would be 2.5 here.
  EXPECT_NEAR(rig.X(), 5, 1e-3f);

  rig.anim->speed = 0;
  rig.Step(10);
  EXPECT_NEAR(rig.X(), 5, 1e-3f);
}

TEST(Animator, ShowingRestartsFromTheDefaultState) {
  struct Case {
    const char* name;
    bool playWhileHidden;
    std::string state;
    float x;
  } cases[] = {
      {"hide then show", false, "Move", 10 * kFrame},  // Move is the default state
      {"play while hidden", true, "Other", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig([](Rig& r) {
      r.anim->AddState("Other", Still("Other", 20));
      r.anim->AddState("Move", Move());
      // Overrides the order of adding, which would have made Other the default.
      r.anim->SetDefaultState("Move");
    });
    rig.Step(30);
    rig.anim->Play("Other");
    rig.Step();
    rig.root->SetActive(false);
    // A Play on a hidden object is kept and wins over the default state on show.
    if (c.playWhileHidden) rig.anim->Play("Other");
    rig.root->SetActive(true);
    rig.Step();
    EXPECT_EQ(rig.anim->CurrentState(), c.state);
    // Move is one frame in again, although it had run for 30 frames before Other replaced it.
    EXPECT_NEAR(rig.X(), c.x, 1e-3f);
  }
}

TEST(Animator, TrackKindsBetweenKeys) {
  // The colour setter writes here by reference, so this is declared before the rig and outlives
  // it.
  Color tint;
  Rig rig([&](Rig& r) {
    auto clip = std::make_shared<AnimationClip>("All", 1.0f);
    // Angles are blended as plain numbers. As rotations the two keys are equal, and Box would not
    // turn at all.
    clip->Euler("Box", 0, {0, 0, 0}).Euler("Box", 1, {0, 360, 0});  // a full turn, not none
    clip->Scale("Box", 0, {1, 1, 1}).Scale("Box", 1, {3, 3, 3});
    clip->Alpha("Box", 0, 0).Alpha("Box", 1, 1);  // added before the colour: applied after it
    clip->Tint("Box", 0, Color(1, 0, 0, 1)).Tint("Box", 1, Color(0, 0, 1, 1));
    // On and off cannot be blended: the last key passed holds, so Star is off at 0.25 and on at
    // 0.75.
    clip->Active("Box/Star", 0, false).Active("Box/Star", 0.5f, true);
    r.box->CreateChild("Star");
    r.box->AddComponent<ColorBinding>(nullptr, [&tint](Color c) { tint = c; });
    r.anim->AddState("All", clip);
  });
  rig.anim->Play("All");
  rig.Step(15);  // a quarter
  EXPECT_NEAR(rig.box->transform.Forward().x, 1, 1e-3f);  // 90 degrees about Y
  EXPECT_NEAR(rig.box->transform.LocalScale().x, 1.5f, 1e-3f);
  EXPECT_NEAR(tint.r, 0.75f, 1e-3f);
  EXPECT_NEAR(tint.b, 0.25f, 1e-3f);
  // The tint keys both have alpha 1, so 0.25 shows the alpha track was applied last.
  EXPECT_NEAR(tint.a, 0.25f, 1e-3f);
  EXPECT_FALSE(rig.box->FindChild("Star")->ActiveSelf());
  rig.Step(30);  // three quarters
  EXPECT_NEAR(rig.box->transform.Forward().x, -1, 1e-3f);  // 270: still turning the long way
  EXPECT_TRUE(rig.box->FindChild("Star")->ActiveSelf());
}

TEST(Animator, MissingTrackTargetIsLoggedOnce) {
  // Created before the rig so that messages logged during loading are caught too.
  LogCapture log;
  Rig rig([](Rig& r) {
    auto clip = std::make_shared<AnimationClip>("Bad", 1.0f, true);
    clip->Position("Nope/Deeper", 0, {1, 1, 1});
    clip->Tint("Box", 0, Color::Black());  // Box has no colour target
    r.anim->AddState("Bad", clip);
  });
  // Two passes of the looping clip, so a message repeated per frame or per loop would show in the
  // counts.
  rig.Step(120);
  EXPECT_EQ(log.Count("Animator 'Rig': no object at path 'Nope/Deeper'"), 1);
  EXPECT_EQ(log.Count("Animator 'Rig': no colour target on path 'Box'"), 1);
}

TEST(Animator, BlendStateFollowsItsFloat) {
  struct Case {
    float blend, x;
  } cases[] = {{-1, 0}, {0, 0}, {0.25f, 2.5f}, {1, 10}, {4, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blend);
    Rig rig([](Rig& r) {
      r.anim->AddFloat("Blend");
      // Listed from high to low on purpose: the result must follow the thresholds, not the order.
      // At 0.25 x is 2.5, and values outside 0 to 1 hold the nearest end.
      r.anim->AddBlendState("Move", "Blend", {{1, Still("Roll", 10)}, {0, Still("Hold", 0)}});
    });
    rig.anim->SetFloat("Blend", c.blend);
    rig.Step();
    EXPECT_NEAR(rig.X(), c.x, 1e-3f);
  }
}

TEST(Animator, HigherLayerBlendsOverBaseByWeight) {
  Rig rig([](Rig& r) {
    r.anim->AddState("Base", Still("Base", 0));
    // The returned index is what places Lift on this layer; states added without one go to the
    // base.
    int top = r.anim->AddLayer("Top", 0.25f);
    r.anim->AddState("Lift", Still("Lift", 8), top);
  });
  rig.Step();
  // A quarter of 8 over three quarters of 0.
  EXPECT_NEAR(rig.X(), 2, 1e-3f);
}
