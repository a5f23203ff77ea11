// The engine: owns the scenes, the scheduler, input and the store, and runs one frame at a time
// in this fixed order:
//   1. process scene loads (in request order)
//   2. input (pointer and keys for the frame; systems' OnInput, e.g. the UI event system)
//   3. fixed steps: systems' OnFixedStep (physics, triggers), then components' OnFixedUpdate
//   4. per-frame updates: OnStart (once) then OnUpdate of every live component
//   5. delayed runs, then routines
//   6. after-update: OnLateUpdate
//   7. render (systems' OnRender)
//   8. end-of-frame waits
//   9. deferred destroys
//  10. the store writes what changed this frame
// Components are visited scene by scene (the survivors first, then in load order), depth first,
// parent before children, in the order they were added.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"

namespace engine {

class Store;

// Engine modules with work at fixed points of the frame (physics, UI, renderer, audio).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnInput() {}
  virtual void OnFixedStep(float dt) {}
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();          // the running engine (asserts there is one)
  static Engine* Current();      // or null

  SceneManager& Scenes() { return scenes_; }
  Scheduler& GetScheduler() { return scheduler_; }
  Input& GetInput() { return input_; }
  Store* GetStore() const { return store_; }
  void SetStore(Store* store) { store_ = store; }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Runs one frame that lasted dt seconds (dt becomes the frame time).
  void Frame(float dt);

  static void Destroy(Object* object);        // at the end of the frame
  static void Destroy(Component* component);  // at the end of the frame

  float DeltaTime() const { return deltaTime_; }
  double TimeSinceStart() const { return time_; }
  long FrameCount() const { return frame_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  // The frame's passes over live components, in update order.
  enum Pass { kFixedPass, kUpdatePass, kLatePass, kPasses };
  // A copy to visit of the live components a pass must call: those whose class has its own hook
  // (and, for updates, those not started yet). Rebuilt only after the live set or the tree changed.
  const std::vector<Component*>& Visit(Pass pass);
  const std::vector<EngineSystem*>& VisitSystems();
  void RunUpdates();
  void RunDestroys();

  Scheduler scheduler_;
  SceneManager scenes_;
  Input input_;
  Store* store_ = nullptr;
  std::vector<EngineSystem*> systems_, visitingSystems_;
  std::vector<Component*> live_[kPasses], visiting_;
  uint64_t liveEpoch_ = 0;
  std::vector<Ref<Object>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  float deltaTime_ = 0;
  double time_ = 0;
  long frame_ = 0;
  float fixedDeltaTime_ = 1.0f / 60.0f;
  double fixedAccumulator_ = 0;
  int targetFrameRate_ = 60;
  Engine* previous_ = nullptr;
};

// Frame time and time since start of the running engine.
struct Time {
  static float DeltaTime() { return Engine::Get().DeltaTime(); }
  static float SinceStart() { return static_cast<float>(Engine::Get().TimeSinceStart()); }
  static long FrameCount() { return Engine::Get().FrameCount(); }
  static float FixedDeltaTime() { return Engine::Get().FixedDeltaTime(); }
};

inline Input& GetInput() { return Engine::Get().GetInput(); }

}  // namespace engine
