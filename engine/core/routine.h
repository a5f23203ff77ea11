// Timed sequences as C++20 coroutines. A routine is started by a component and stops with it:
//   Routine ShowStars() { co_await WaitSeconds(0.5f); ...; co_await NextFrame(); }
// Waits: seconds, the next frame, the end of this frame (after rendering), a condition, or
// another routine (which runs at once, inside the caller). A seconds, frame or condition wait
// never ends in the frame in which it began.
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "engine/core/coro.h"

namespace engine {

enum class WaitKind { None, Seconds, Frame, EndOfFrame, Until, Child };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;  // for Seconds
    long waitFrame = 0;   // frame in which the wait began
    std::function<bool()> until;
    coro::coroutine_handle<promise_type> child;   // routine being awaited
    coro::coroutine_handle<promise_type> parent;  // who awaits this one
    bool done = false;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept {
      done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it at once inside the caller until its first wait.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
    ~ChildAwaiter();
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitables. They read the engine's clock when they suspend.
struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}  // also WaitSeconds(1.0f) on compilers without C++20 aggregate ()
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// Keeps its condition on the heap until the routine's promise takes it, so the awaiter itself is
// trivially destructible. g++ 12 destroys a capturing lambda written inside a co_await expression
// twice: name the lambda first (auto done = [op] { ... }; co_await WaitUntil(done);).
class WaitUntil {
 public:
  explicit WaitUntil(std::function<bool()> c) : condition_(new std::function<bool()>(std::move(c))) {}
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  std::function<bool()>* condition_;
};

}  // namespace engine
