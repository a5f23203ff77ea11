#include "engine/platform/primary_pointer.h"

#include "engine/core/input.h"

namespace engine {
namespace {

// Browsers and drivers can hand out NaN or huge values at screen edges; keep them finite.
Vec2 Sane(Vec2 p) {
  auto fix = [](float v) { return std::isfinite(v) ? Clamp(v, -1e6f, 1e6f) : 0.0f; };
  return {fix(p.x), fix(p.y)};
}

}  // namespace

void PrimaryPointer::Press(Source source, long id, Vec2 p) {
  if (source_ != Source::None) return;  // a second finger, or the other device
  source_ = source;
  id_ = id;
  last_ = Sane(p);
  pending_.push_back({Phase::Down, last_});
}

void PrimaryPointer::Move(Source source, long id, Vec2 p) {
  if (!Owns(source, id)) return;
  last_ = Sane(p);
  // Several moves in a row only need the last position.
  if (!pending_.empty() && pending_.back().phase == Phase::Move) pending_.back().position = last_;
  else pending_.push_back({Phase::Move, last_});
}

void PrimaryPointer::Release(Source source, long id, Vec2 p) {
  if (!Owns(source, id)) return;
  source_ = Source::None;
  last_ = Sane(p);
  pending_.push_back({Phase::Up, last_});
}

void PrimaryPointer::Cancel() {
  if (source_ == Source::None) return;
  source_ = Source::None;
  pending_.push_back({Phase::Up, last_});
}

void PrimaryPointer::Drain(Input& input) {
  for (const Event& e : pending_) {
    if (e.phase == Phase::Down) input.QueuePointerDown(e.position);
    else if (e.phase == Phase::Move) input.QueuePointerMove(e.position);
    else input.QueuePointerUp(e.position);
  }
  pending_.clear();
}

}  // namespace engine
