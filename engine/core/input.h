// Pointer and key state for one frame. The platform backend queues raw events as they arrive;
// the engine applies them at the frame's input stage, so game code sees a stable state for the
// whole frame: pressed / held / released this frame and the position in screen pixels
// (origin bottom-left, y up, like the UI canvas).
#pragma once

#include <deque>
#include <functional>
#include <set>

#include "engine/math/math.h"

namespace engine {

enum class Key { Space, F1, Escape, Back };

// One raw event as it was queued.
struct InputEvent {
  enum class Kind { Down, Move, Up, KeyDown };
  Kind kind;
  Vec2 pos;
  Key key = Key::Space;
};

class Input {
 public:
  // Platform side: queue events as they come.
  void QueuePointerDown(Vec2 pos) { Queue({InputEvent::Kind::Down, pos}); }
  void QueuePointerMove(Vec2 pos) { Queue({InputEvent::Kind::Move, pos}); }
  void QueuePointerUp(Vec2 pos) { Queue({InputEvent::Kind::Up, pos}); }
  void QueueKeyDown(Key key) { Queue({InputEvent::Kind::KeyDown, {}, key}); }
  void Queue(const InputEvent& e);
  // Told of every event as it is queued (a run's journal); null: nobody.
  void SetQueueListener(std::function<void(const InputEvent&)> listener) { listener_ = std::move(listener); }

  // Engine side: apply the queue at the frame's input stage.
  void BeginFrame();

  // Game side.
  bool PointerPressed() const { return pressed_; }    // went down this frame
  bool PointerHeld() const { return held_; }          // down now
  bool PointerReleased() const { return released_; }  // went up this frame
  Vec2 PointerPosition() const { return position_; }
  bool KeyPressed(Key key) const { return keysPressed_.count(key) > 0; }

 private:
  using Kind = InputEvent::Kind;
  std::deque<InputEvent> queue_;
  std::function<void(const InputEvent&)> listener_;
  bool pressed_ = false, held_ = false, released_ = false;
  Vec2 position_;
  std::set<Key> keysPressed_;
};

}  // namespace engine
