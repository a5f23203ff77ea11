// Callbacks waiting for a game time, run on the main thread when the owner is updated. A callback
// posted while the queue runs waits for the next run, so a chain of callbacks cannot spin.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class CallbackQueue {
 public:
  // A named callback is one the game hears from an SDK; the observer is told its name as it runs.
  void Post(float delaySeconds, std::function<void()> fn, const char* name = nullptr) {
    entries_.push_back({now_ + (delaySeconds > 0 ? delaySeconds : 0), std::move(fn), name});
  }
  void Run(double now) {
    now_ = now;
    std::vector<Entry> due;
    std::vector<Entry> later;
    for (auto& e : entries_) (e.at <= now + 1e-9 ? due : later).push_back(std::move(e));
    entries_ = std::move(later);
    for (auto& e : due) {
      if (e.name && Observer()) Observer()(e.name);
      e.fn();
    }
  }
  // Every queue's named callbacks (a run's journal); null: nobody.
  static std::function<void(const char* name)>& Observer() {
    static std::function<void(const char*)> observer;
    return observer;
  }
  double Now() const { return now_; }
  bool Empty() const { return entries_.empty(); }

 private:
  struct Entry {
    double at;
    std::function<void()> fn;
    const char* name;
  };
  double now_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace engine
