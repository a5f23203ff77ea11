/*
 * Runs the delayed calls and coroutines of components, frame by frame, against the clock given to
 * SetClock. A coroutine records what it waits for in its promise, using the active scheduler's
 * time and frame; RunRoutines or RunEndOfFrame later hands it to Step, which resumes the innermost
 * one once Ready agrees. Resumed code can add, stop or cancel entries, so these loops work from a
 * list of ids or sequence numbers and look each entry up again. Stopping and cancelling first set
 * flags, and Compact then removes the entries and frees their coroutine frames.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/object.h"

namespace engine {
namespace {
Scheduler* activeScheduler = nullptr;

Routine::Handle Innermost(Routine::Handle h) {
  while (h && h.promise().child) h = h.promise().child;
  return h;
}

void BeginWait(Routine::Handle h, WaitKind kind) {
  auto& p = h.promise();
  p.wait = kind;
  Scheduler* s = Scheduler::Active();
  // Ready asks for a frame later than waitFrame, so a wait begun in frame 10 ends in frame 11 at
  // the soonest. An end-of-frame wait begun earlier in frame 10 stores 9 and can end in frame 10.
  p.waitFrame = s ? s->Frame() : 0;
  // An end-of-frame wait begun before this frame's end stage ends at this frame's end.
  if (kind == WaitKind::EndOfFrame && s && !s->InEndOfFrame()) p.waitFrame -= 1;
}
}  // namespace

// Runs the awaited routine up to its first wait, inside the caller's co_await. If it suspends, the
// two links let Step find it and later return to the caller; if it finishes at once, its frame is
// freed here and the caller goes on without losing a frame.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  child.promise().parent = parent;
  parent.promise().child = child;
  parent.promise().wait = WaitKind::Child;
  child.resume();
  if (child.promise().done) {
    parent.promise().child = {};
    child.destroy();
    child = {};
    return false;  // go straight on in the caller
  }
  child = {};  // owned by the parent's promise now
  return true;
}

Routine::ChildAwaiter::~ChildAwaiter() {
  // Both ways out of await_suspend clear child, so this frees only a routine that was never
  // awaited.
  if (child) child.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  BeginWait(h, WaitKind::Seconds);
  Scheduler* s = Scheduler::Active();
  // Zero seconds still waits for the next frame, because Ready tests the frame before the time.
  h.promise().resumeAt = (s ? s->Now() : 0) + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::Frame); }
void EndOfFrame::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::EndOfFrame); }
void WaitUntil::await_suspend(Routine::Handle h) const {
  BeginWait(h, WaitKind::Until);
  h.promise().until = std::move(*condition_);
  delete condition_;
}

// The newest scheduler becomes the active one and remembers the one before it, which its
// destructor puts back.
Scheduler::Scheduler() : previousActive_(activeScheduler) { activeScheduler = this; }

Scheduler::~Scheduler() {
  Clear();
  if (activeScheduler == this) activeScheduler = previousActive_;
}

Scheduler* Scheduler::Active() { return activeScheduler; }

void Scheduler::AddInvoke(Component* owner, InvokeKey key, std::function<void()> fn, float delay,
                          float interval) {
  // The plain owner pointer is for comparing, the Ref for telling whether the owner still lives. A
  // negative delay counts as 0, and addedFrame keeps even a zero delay from running in this frame.
  invokes_.push_back({nextSeq_++, owner, Ref<Component>(owner), key, std::move(fn), now_ + std::max(0.0f, delay),
                      interval, frame_});
}

void Scheduler::CancelInvoke(Component* owner, const InvokeKey* key) {
  // Entries are marked, not erased, because a run called from RunInvokes may cancel others while
  // that loop is working.
  for (auto& e : invokes_)
    if (e.owner == owner && (!key || e.key == *key)) e.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, const InvokeKey* key) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    return !e.cancelled && e.owner == owner && (!key || e.key == *key);
  });
}

void Scheduler::RunInvokes() {
  // Take the due ones in time order (then call order); runs added now wait for a later frame.
  std::vector<std::pair<double, long>> order;
  for (auto& e : invokes_)
    if (!e.cancelled && e.addedFrame < frame_ && e.due <= now_ + 1e-9) order.push_back({e.due, e.seq});
  std::sort(order.begin(), order.end());
  for (auto& [time, seq] : order) {
    auto it = std::find_if(invokes_.begin(), invokes_.end(), [seq = seq](const InvokeEntry& e) { return e.seq == seq; });
    // An earlier run of this batch may have cancelled this one, or stopped a routine and so had
    // Compact remove it.
    if (it == invokes_.end() || it->cancelled) continue;
    if (!it->ownerRef) {
      it->cancelled = true;
      continue;
    }
    std::function<void()> fn = it->fn;  // the entry may move while fn runs
    // A repeat counts from its due time, not from now_, so late frames do not shift the rhythm:
    // due at 1.0 with interval 0.5 and run at 1.02, it is next due at 1.5. Runs missed in a long
    // frame are made up one a frame.
    if (it->interval >= 0) {
      // Repeats at least a frame apart.
      it->due += std::max(it->interval, 1e-6);
      it->addedFrame = frame_;
    } else {
      // Marked before the call, so fn finds itself no longer pending and may queue itself again.
      it->cancelled = true;
    }
    fn();
  }
  Compact();
}

int Scheduler::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  int id = nextRoutineId_++;
  routines_.push_back({id, owner, Ref<Component>(owner), h});
  // Run at once to the first wait, like a plain call.
  RoutineEntry& e = routines_.back();
  // While this is set Compact leaves the entry and its frame alone, even if the routine stops
  // itself.
  e.running = true;
  h.resume();
  // The resumed code may have started other routines and moved the vector, so e must not be used
  // after the resume.
  auto it = std::find_if(routines_.begin(), routines_.end(), [id](const RoutineEntry& r) { return r.id == id; });
  it->running = false;
  if (it->root.promise().done || it->stopped) {
    DestroyChain(it->root);
    routines_.erase(it);
    return 0;
  }
  return id;
}

void Scheduler::StopRoutine(int id) {
  for (auto& e : routines_)
    if (e.id == id) e.stopped = true;
  Compact();
}

void Scheduler::StopRoutines(const Component* owner) {
  for (auto& e : routines_)
    if (e.owner == owner) e.stopped = true;
  Compact();
}

bool Scheduler::IsRunning(int id) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [id](const RoutineEntry& e) { return e.id == id && !e.stopped; });
}

size_t Scheduler::RoutineCount() const {
  return std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.stopped; });
}

bool Scheduler::Ready(Routine::Handle h, bool endOfFrame) const {
  const auto& p = h.promise();
  if (endOfFrame) return p.wait == WaitKind::EndOfFrame && frame_ > p.waitFrame;
  if (frame_ <= p.waitFrame) return false;
  switch (p.wait) {
    case WaitKind::Seconds: return now_ + 1e-9 >= p.resumeAt;
    case WaitKind::Frame: return true;
    // An empty condition counts as met; a set one is first tested in the frame after the wait
    // began.
    case WaitKind::Until: return !p.until || p.until();
    default: return false;
  }
}

// Resume the innermost awaited routine; when it finishes, its caller goes on at once.
void Scheduler::Step(RoutineEntry& e, bool endOfFrame) {
  Routine::Handle h = Innermost(e.root);
  if (!Ready(h, endOfFrame)) return;
  int id = e.id;
  e.running = true;
  h.resume();
  // Each finished child is freed and its caller resumed within the same step, until one suspends
  // again or the root is done.
  while (true) {
    if (!h.promise().done) break;
    Routine::Handle parent = h.promise().parent;
    if (!parent) break;
    parent.promise().child = {};
    h.destroy();
    h = parent;
    auto it = std::find_if(routines_.begin(), routines_.end(), [id](const RoutineEntry& r) { return r.id == id; });
    // A child that stopped its own routine ends the climb here, and its caller is not resumed.
    if (it->stopped) break;
    h.resume();
  }
  auto it = std::find_if(routines_.begin(), routines_.end(), [id](const RoutineEntry& r) { return r.id == id; });
  it->running = false;
  if (it->root.promise().done) it->stopped = true;
}

void Scheduler::RunRoutines() {
  std::vector<int> ids;
  for (auto& e : routines_) ids.push_back(e.id);
  for (int id : ids) {
    auto it = std::find_if(routines_.begin(), routines_.end(), [id](const RoutineEntry& r) { return r.id == id; });
    if (it == routines_.end() || it->stopped) continue;
    Component* owner = it->ownerRef.Get();
    // Hiding the owner's object ends the routine for good; showing it again does not continue it.
    if (!owner || !owner->object()->ActiveInHierarchy()) {
      it->stopped = true;
      continue;
    }
    Step(*it, false);
  }
  Compact();
}

void Scheduler::RunEndOfFrame() {
  // BeginWait reads this flag: an end-of-frame wait begun during this stage lasts until the next
  // frame's end.
  inEndOfFrame_ = true;
  std::vector<int> ids;
  for (auto& e : routines_) ids.push_back(e.id);
  for (int id : ids) {
    auto it = std::find_if(routines_.begin(), routines_.end(), [id](const RoutineEntry& r) { return r.id == id; });
    if (it == routines_.end() || it->stopped || !it->ownerRef) continue;
    Step(*it, true);
  }
  inEndOfFrame_ = false;
  Compact();
}

void Scheduler::DropOwner(const Component* owner) {
  for (auto& e : invokes_)
    if (e.owner == owner) e.cancelled = true;
  StopRoutines(owner);
}

void Scheduler::DestroyChain(Routine::Handle root) {
  std::vector<Routine::Handle> chain;
  // The handles are collected first because each link lives in the promise of a frame about to be
  // freed. The innermost goes first, then its callers.
  for (Routine::Handle h = root; h; h = h.promise().child) chain.push_back(h);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

void Scheduler::Compact() {
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                 invokes_.end());
  // A routine that stopped itself while running is destroyed once it has suspended.
  for (auto& e : routines_)
    if (e.stopped && !e.running && e.root) {
      DestroyChain(e.root);
      e.root = {};
    }
  // Running entries stay, since StartRoutine and Step look them up again after the resume and
  // clear the flag.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const RoutineEntry& e) { return e.stopped && !e.running; }),
                  routines_.end());
}

void Scheduler::Clear() {
  for (auto& e : routines_)
    if (e.root && !e.running) DestroyChain(e.root);
  routines_.clear();
  invokes_.clear();
}

}  // namespace engine
