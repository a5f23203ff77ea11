// Delayed runs, repeating runs and routines of components.
// A delayed run is identified by its owner and the member function it calls, so it can be
// cancelled by name. Delayed runs keep running while their object is hidden and are dropped when
// the owner is destroyed; routines stop when their object is hidden or destroyed.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

struct InvokeKey {
  std::array<unsigned char, 32> bytes{};
  bool operator==(const InvokeKey&) const = default;
  template <class M>
  static InvokeKey Of(M method) {
    static_assert(sizeof(M) <= 32, "member pointer too large");
    InvokeKey k;
    std::memcpy(k.bytes.data(), &method, sizeof(M));
    return k;
  }
};

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The clock routines read when they suspend: time since start and frame number.
  void SetClock(double now, long frame) {
    now_ = now;
    frame_ = frame;
  }
  double Now() const { return now_; }
  long Frame() const { return frame_; }
  bool InEndOfFrame() const { return inEndOfFrame_; }
  static Scheduler* Active();  // the one routines report their waits to

  // interval < 0: run once.
  void AddInvoke(Component* owner, InvokeKey key, std::function<void()> fn, float delay, float interval);
  void CancelInvoke(Component* owner, const InvokeKey* key);  // key null: all of the owner's
  bool IsInvoking(const Component* owner, const InvokeKey* key) const;

  int StartRoutine(Component* owner, Routine routine);  // 0 when it finished at once
  void StopRoutine(int id);
  void StopRoutines(const Component* owner);
  bool IsRunning(int id) const;

  // Frame stages.
  void RunInvokes();
  void RunRoutines();
  void RunEndOfFrame();

  void DropOwner(const Component* owner);  // on destroy
  void Clear();
  size_t InvokeCount() const { return invokes_.size(); }
  size_t RoutineCount() const;

 private:
  struct InvokeEntry {
    long seq;
    Component* owner;
    Ref<Component> ownerRef;
    InvokeKey key;
    std::function<void()> fn;
    double due;
    double interval;
    long addedFrame;
    bool cancelled = false;
  };
  struct RoutineEntry {
    int id;
    Component* owner;
    Ref<Component> ownerRef;
    Routine::Handle root;
    bool running = false;
    bool stopped = false;
  };
  void Step(RoutineEntry& e, bool endOfFrame);
  bool Ready(Routine::Handle h, bool endOfFrame) const;
  static void DestroyChain(Routine::Handle root);
  void Compact();

  double now_ = 0;
  long frame_ = 0;
  bool inEndOfFrame_ = false;
  long nextSeq_ = 1;
  int nextRoutineId_ = 1;
  std::vector<InvokeEntry> invokes_;
  std::vector<RoutineEntry> routines_;
  Scheduler* previousActive_ = nullptr;
};

}  // namespace engine
