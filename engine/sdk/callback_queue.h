// Callbacks waiting for a game time, run on the main thread when the owner is updated. A callback
// posted while the queue runs waits for the next run, so a chain of callbacks cannot spin.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class CallbackQueue {
 public:
  void Post(float delaySeconds, std::function<void()> fn) {
    entries_.push_back({now_ + (delaySeconds > 0 ? delaySeconds : 0), std::move(fn)});
  }
  void Run(double now) {
    now_ = now;
    std::vector<Entry> due;
    std::vector<Entry> later;
    for (auto& e : entries_) (e.at <= now + 1e-9 ? due : later).push_back(std::move(e));
    entries_ = std::move(later);
    for (auto& e : due) e.fn();
  }
  double Now() const { return now_; }
  bool Empty() const { return entries_.empty(); }

 private:
  struct Entry {
    double at;
    std::function<void()> fn;
  };
  double now_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace engine
