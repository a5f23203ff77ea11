// The one pointer the game reads: mouse and touch merged, extra fingers ignored, and the frame
// state (pressed / held / released) built from queued events.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/input.h"
#include "engine/platform/primary_pointer.h"

using namespace engine;

namespace {

// The defaulted comparison lets one EXPECT_EQ check all three flags together.
struct FrameState {
  bool pressed, held, released;
  bool operator==(const FrameState&) const = default;
};

// BeginFrame turns queued events into the state the getters report, so it has to come first.
FrameState Frame(Input& in) {
  in.BeginFrame();
  return {in.PointerPressed(), in.PointerHeld(), in.PointerReleased()};
}

}  // namespace

TEST(PrimaryPointer, FirstFingerOwnsThePointer) {
  struct Case {
    const char* name;
    std::function<void(PrimaryPointer&)> events;
    int downs, ups;
  } cases[] = {
      {"two fingers tap once", [](PrimaryPointer& p) {
         p.TouchDown(1, {10, 10});
         // Finger 1 already owns the pointer, so both events of finger 2 are dropped and one down
         // and one up remain.
         p.TouchDown(2, {50, 50});
         p.TouchUp(2, {50, 50});
         p.TouchUp(1, {10, 10});
       }, 1, 1},
      {"mouse ignored while a finger is down", [](PrimaryPointer& p) {
         p.TouchDown(7, {1, 1});
         p.MouseDown({2, 2});
         p.MouseUp({2, 2});
         p.TouchUp(7, {1, 1});
       }, 1, 1},
      {"cancel lifts a held pointer", [](PrimaryPointer& p) {
         p.MouseDown({3, 3});
         // Cancel itself produces the up. The MouseUp that follows finds nothing held and is
         // dropped, so ups is 1 and not 2.
         p.Cancel();
         p.MouseUp({3, 3});
       }, 1, 1},
      {"up without down is dropped", [](PrimaryPointer& p) { p.TouchUp(4, {0, 0}); }, 0, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrimaryPointer p;
    c.events(p);
    int downs = 0, ups = 0;
    for (auto& e : p.Pending()) {
      // The comparison adds 1 or 0, so each event counts towards one phase at most.
      downs += e.phase == PrimaryPointer::Phase::Down;
      ups += e.phase == PrimaryPointer::Phase::Up;
    }
    EXPECT_EQ(downs, c.downs);
    EXPECT_EQ(ups, c.ups);
    EXPECT_FALSE(p.Held());
  }
}

TEST(Input, QueuedEventsBecomeFrameStates) {
  Input in;
  in.QueuePointerDown({5, 6});
  EXPECT_EQ(Frame(in), (FrameState{true, true, false}));
  EXPECT_EQ(in.PointerPosition(), Vec2(5, 6));
  in.QueuePointerMove({7, 8});
  EXPECT_EQ(Frame(in), (FrameState{false, true, false}));
  EXPECT_EQ(in.PointerPosition(), Vec2(7, 8));
  // A quick tap within one frame is seen as pressed and released; the next tap waits a frame.
  in.QueuePointerUp({7, 8});
  in.QueuePointerDown({1, 1});
  in.QueuePointerUp({1, 1});
  // The first frame takes only the up of the old press. The second takes the whole new tap,
  // pressed and released with held already false, and the third has nothing left.
  EXPECT_EQ(Frame(in), (FrameState{false, false, true}));
  EXPECT_EQ(Frame(in), (FrameState{true, false, true}));
  EXPECT_EQ(Frame(in), (FrameState{false, false, false}));
  in.QueueKeyDown(Key::Space);
  in.BeginFrame();
  EXPECT_TRUE(in.KeyPressed(Key::Space));
  // No key-up was queued: pressed lasts one frame even if the key stays down.
  in.BeginFrame();
  EXPECT_FALSE(in.KeyPressed(Key::Space));
}
