// Mouse and touch merged into the one pointer the game reads. The first finger down (or the
// left mouse button) owns the pointer until it lifts; other fingers and the other device are
// ignored meanwhile, so a multi-finger tap never double-presses. Moves count only while held.
// Positions are screen pixels, origin bottom-left.
#pragma once

#include <vector>

#include "engine/math/math.h"

namespace engine {

class Input;

class PrimaryPointer {
 public:
  enum class Phase { Down, Move, Up };
  struct Event {
    Phase phase;
    Vec2 position;
  };

  void MouseDown(Vec2 p) { Press(Source::Mouse, 0, p); }
  void MouseMove(Vec2 p) { Move(Source::Mouse, 0, p); }
  void MouseUp(Vec2 p) { Release(Source::Mouse, 0, p); }
  void TouchDown(long id, Vec2 p) { Press(Source::Touch, id, p); }
  void TouchMove(long id, Vec2 p) { Move(Source::Touch, id, p); }
  void TouchUp(long id, Vec2 p) { Release(Source::Touch, id, p); }  // also for cancelled touches
  // Lifts a held pointer where it last was (focus lost, page hidden).
  void Cancel();

  bool Held() const { return source_ != Source::None; }
  const std::vector<Event>& Pending() const { return pending_; }
  // Queues the pending events into input, in order, and forgets them.
  void Drain(Input& input);

 private:
  enum class Source { None, Mouse, Touch };
  void Press(Source source, long id, Vec2 p);
  void Move(Source source, long id, Vec2 p);
  void Release(Source source, long id, Vec2 p);
  bool Owns(Source source, long id) const { return source_ == source && (source != Source::Touch || id_ == id); }

  Source source_ = Source::None;
  long id_ = 0;
  Vec2 last_;
  std::vector<Event> pending_;
};

}  // namespace engine
