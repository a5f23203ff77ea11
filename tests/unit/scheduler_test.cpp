// Delayed runs, repeating runs and routines.
#include <gtest/gtest.h>

#include "test_support.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Runs delayed calls, repeating calls and coroutine routines through whole engine frames and
// compares the frame numbers at which they acted. Loading the test scene takes one step, so a test
// begins on frame 1 at time 0, and frame n is at (n - 1) / 60 seconds. Timer notes plain frame
// numbers, while Sequencer notes "frame:text" so that order and timing are checked together. The
// scheduler's counts of pending calls and routines then show whether a cancel, a hide or a destroy
// left anything behind.
class Timer : public Component {
 public:
  std::vector<long> fired, repeated;
  void Fire() { fired.push_back(Time::FrameCount()); }
  void Repeat() { repeated.push_back(Time::FrameCount()); }
  void CancelFromInside() {
    fired.push_back(Time::FrameCount());
    CancelInvoke(&Timer::CancelFromInside);
  }
};

// The build function runs inside Load, before the constructor returns, so obj and timer are
// already set when a test body starts.
struct Fixture : EngineFixture {
  Timer* timer = nullptr;
  Object* obj = nullptr;
  Fixture() {
    Load("S", [this](Scene& s) {
      obj = s.CreateObject("t");
      timer = obj->AddComponent<Timer>();
    });
  }
};

}  // namespace

TEST(Invoke, DelaysFireOnTheFirstFrameAtOrAfterTheirTime) {
  struct Case {
    float delay;
    long expectedFrame;  // scheduled on frame 1 (time 0), 60 frames a second
  } cases[] = {{0.0f, 2}, {0.01f, 2}, {1.0f / 60.0f, 2}, {0.5f, 31}, {1.0f, 61}};
  // A delay of 0.5 s is 30 frames, counted from frame 1, which gives frame 31. Delays of 0 and
  // 0.01 s both land on frame 2, because a call never runs in the frame that schedules it and part
  // of a frame rounds up.
  for (auto& c : cases) {
    SCOPED_TRACE(c.delay);
    Fixture f;
    f.timer->Invoke(&Timer::Fire, c.delay);
    // Ninety steps go well past the latest case, frame 61, so the size check also shows that a
    // single call does not repeat.
    f.Step(90);
    ASSERT_EQ(f.timer->fired.size(), 1u);
    EXPECT_EQ(f.timer->fired[0], c.expectedFrame);
  }
}

TEST(Invoke, CancelByMethodLeavesOthers) {
  Fixture f;
  f.timer->Invoke(&Timer::Fire, 0.1f);
  // Both calls have the same delay and component, so the method is the one thing that tells them
  // apart when cancelling.
  f.timer->Invoke(&Timer::Repeat, 0.1f);
  EXPECT_TRUE(f.timer->IsInvoking(&Timer::Fire));
  f.timer->CancelInvoke(&Timer::Fire);
  EXPECT_FALSE(f.timer->IsInvoking(&Timer::Fire));
  f.Step(20);
  EXPECT_TRUE(f.timer->fired.empty());
  EXPECT_EQ(f.timer->repeated.size(), 1u);
}

TEST(Invoke, RepeatingRunsEveryIntervalUntilCancelled) {
  Fixture f;
  f.timer->InvokeRepeating(&Timer::Repeat, 0.0f, 0.25f);
  f.Step(60);  // frames 2..61 at times 1/60 .. 1.0; repeats keep to their schedule (0.25, 0.5, ...)
  // The first run is on frame 2, at 1/60 s. Counting the interval from that run would put the
  // second on frame 17; counting from the due time 0 puts it on frame 16, so lateness does not
  // build up.
  EXPECT_EQ(f.timer->repeated, (std::vector<long>{2, 16, 31, 46, 61}));
  f.timer->CancelInvoke();
  f.Step(60);
  EXPECT_EQ(f.timer->repeated.size(), 5u);
}

TEST(Invoke, RepeatCancelledFromItsOwnCallStops) {
  Fixture f;
  // With an interval of 0 the call would come due again at once; it has to remove its own entry
  // while the scheduler is running it.
  f.timer->InvokeRepeating(&Timer::CancelFromInside, 0.0f, 0.0f);
  f.Step(10);
  EXPECT_EQ(f.timer->fired.size(), 1u);
}

TEST(Invoke, OutlivesHidingButNotDestruction) {
  Fixture f;
  f.timer->Invoke(&Timer::Fire, 0.1f);
  f.obj->SetActive(false);
  // 0.1 s is six frames, so the call falls due while the object is still hidden.
  f.Step(10);
  EXPECT_EQ(f.timer->fired.size(), 1u);
  f.obj->SetActive(true);
  f.timer->Invoke(&Timer::Fire, 0.1f);
  Engine::Destroy(f.obj);
  f.Step(20);  // the timer is gone; nothing may run on it
  EXPECT_EQ(f.engine.GetScheduler().InvokeCount(), 0u);
}

namespace {

class Sequencer : public Component {
 public:
  std::vector<std::string> log;
  int until = 0;
  void Note(const std::string& s) { log.push_back(std::to_string(Time::FrameCount()) + ":" + s); }
  Routine Child() {
    Note("child-begin");
    co_await NextFrame();
    Note("child-end");
  }
  Routine Main() {
    Note("begin");
    co_await WaitSeconds(0.0f);
    Note("after-zero-seconds");
    co_await Child();
    Note("after-child");
    // The condition is a named local, so it lives in the routine's own frame for as long as the
    // wait lasts.
    auto ready = [this] { return until > 0; };
    co_await WaitUntil(ready);
    Note("after-until");
  }
  Routine Immediate() {
    Note("immediate");
    co_return;
  }
};

}  // namespace

TEST(Routines, WaitsNeverEndInTheFrameTheyBegin) {
  EngineFixture f;
  Sequencer* s = nullptr;
  f.Load("S", [&](Scene& sc) { s = sc.CreateObject("s")->AddComponent<Sequencer>(); });
  s->StartRoutine(s->Main());
  EXPECT_EQ(s->log, (std::vector<std::string>{"1:begin"}));  // runs at once to the first wait
  f.Step(3);
  // Three steps after frame 1 end on frame 4, so frame 5 is the first to see the new value.
  s->until = 1;  // the condition holds from frame 5 on
  f.Step(2);
  std::vector<std::string> expected = {"1:begin",     "2:after-zero-seconds", "2:child-begin",
                                       "3:child-end", "3:after-child",        "5:after-until"};
  EXPECT_EQ(s->log, expected);
  EXPECT_EQ(f.engine.GetScheduler().RoutineCount(), 0u);
  EXPECT_EQ(s->StartRoutine(s->Immediate()), 0);  // finished at once
}

TEST(Routines, StopWhenTheObjectIsHiddenOrDestroyed) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroy" : "hide");
    EngineFixture f;
    Sequencer* s = nullptr;
    f.Load("S", [&](Scene& sc) { s = sc.CreateObject("s")->AddComponent<Sequencer>(); });
    s->StartRoutine(s->Main());
    if (destroy)
      Engine::Destroy(s->object());
    else
      s->object()->SetActive(false);
    f.Step(5);
    EXPECT_EQ(f.engine.GetScheduler().RoutineCount(), 0u);
    if (!destroy) {
      s->object()->SetActive(true);
      f.Step(5);
      EXPECT_EQ(s->log, (std::vector<std::string>{"1:begin"}));  // a shown object does not resume
    }
  }
}

TEST(Routines, ARoutineThatHidesItsOwnObjectStopsSafely) {
  EngineFixture f;
  class SelfHider : public Component {
   public:
    int steps = 0;
    Routine Run() {
      co_await NextFrame();
      ++steps;
      // The routine hides its owner while it is itself running. It carries on to its next wait,
      // and must not be resumed from there.
      object()->SetActive(false);
      co_await NextFrame();
      ++steps;
    }
  };
  SelfHider* h = nullptr;
  f.Load("S", [&](Scene& sc) { h = sc.CreateObject("h")->AddComponent<SelfHider>(); });
  h->StartRoutine(h->Run());
  f.Step(4);
  EXPECT_EQ(h->steps, 1);
  EXPECT_EQ(f.engine.GetScheduler().RoutineCount(), 0u);
}

TEST(Routines, WaitForABackgroundLoad) {
  EngineFixture f;
  class Waiter : public Component {
   public:
    long doneFrame = 0;
    Routine Run() {
      auto op = Engine::Get().Scenes().LoadScene("Extra", LoadMode::AdditiveBackground);
      auto loaded = [op] { return op->isDone; };
      co_await WaitUntil(loaded);
      doneFrame = Time::FrameCount();
    }
  };
  // Registered before the routine starts, because Run asks for the scene by name as soon as
  // StartRoutine is called.
  f.engine.Scenes().Register("Extra", [](Scene& s) { s.CreateObject("x"); });
  Waiter* w = nullptr;
  f.Load("S", [&](Scene& sc) { w = sc.CreateObject("w")->AddComponent<Waiter>(); });
  w->StartRoutine(w->Run());
  f.Step(3);
  EXPECT_EQ(w->doneFrame, 2);
  EXPECT_NE(f.engine.Scenes().GetScene("Extra"), nullptr);
}
