#include "engine/core/input.h"

namespace engine {

void Input::Queue(const InputEvent& e) {
  if (listener_) listener_(e);
  queue_.push_back(e);
}

void Input::BeginFrame() {
  pressed_ = released_ = false;
  keysPressed_.clear();
  // A press and a release in the same frame are both seen; a second press waits a frame so that
  // a quick double tap is never lost or merged.
  while (!queue_.empty()) {
    const InputEvent& e = queue_.front();
    if (e.kind == Kind::Down) {
      if (held_) {  // a second finger while one is down: only the primary pointer counts
        queue_.pop_front();
        continue;
      }
      if (released_) break;  // keep the next tap for the next frame
      pressed_ = held_ = true;
      position_ = e.pos;
    } else if (e.kind == Kind::Up) {
      if (!held_) {
        queue_.pop_front();
        continue;
      }
      held_ = false;
      released_ = true;
      position_ = e.pos;
    } else if (e.kind == Kind::Move) {
      position_ = e.pos;
    } else {
      keysPressed_.insert(e.key);
    }
    queue_.pop_front();
  }
}

}  // namespace engine
