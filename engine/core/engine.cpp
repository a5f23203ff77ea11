/*
 * Runs each frame over cached lists of live components and defers destruction to the frame's end.
 * A hook may hide or destroy components while a loop runs: the loop walks a copy, checks each
 * component again before calling it, and the memory stays valid because RunDestroys frees it only
 * after the passes.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace engine {
namespace {
Engine* current = nullptr;
}

// Engines nest: the newest is current, and its destructor hands the role back to the one before.
Engine::Engine() : previous_(current) { current = this; }

Engine::~Engine() {
  // Unloading comes before current is restored, so code it calls can still reach this engine
  // through Get.
  scenes_.UnloadAll();
  scheduler_.Clear();
  if (current == this) current = previous_;
}

Engine& Engine::Get() {
  if (!current) {
    std::fprintf(stderr, "engine: no engine is running\n");
    std::abort();
  }
  return *current;
}

Engine* Engine::Current() { return current; }

void Engine::AddSystem(EngineSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

namespace {
// An inactive object cuts off its whole subtree. Its own components go in before its children's,
// which gives the parent-first order.
void Collect(const Object* o, std::vector<Component*>& out) {
  if (!o->ActiveSelf() || o->IsPendingDestroy()) return;
  for (auto& c : o->Components())
    if (c->IsActiveAndEnabled()) out.push_back(c.get());
  for (auto& ch : o->Children()) Collect(ch.get(), out);
}

}  // namespace

// A copy to visit: components shown or hidden by the visit must not move the list under it.
const std::vector<Component*>& Engine::Visit(Pass pass) {
  if (liveEpoch_ != LiveEpoch()) {
    // The update list first holds the full walk, then is compacted once the other two lists are
    // filled from it.
    std::vector<Component*>& all = live_[kUpdatePass];
    all.clear();
    for (Scene* s : scenes_.LoadedScenes())
      for (auto& r : s->Roots()) Collect(r.get(), all);
    live_[kFixedPass].clear();
    live_[kLatePass].clear();
    size_t updates = 0;
    for (Component* c : all) {
      if (c->HasOwn(Component::kFixedHook)) live_[kFixedPass].push_back(c);
      if (c->HasOwn(Component::kLateHook)) live_[kLatePass].push_back(c);
      // Components that have not started stay in even without an update hook, because RunUpdates
      // is what calls OnStart.
      if (!c->started_ || c->HasOwn(Component::kUpdateHook)) all[updates++] = c;  // in place: never ahead
    }
    all.resize(updates);
    liveEpoch_ = LiveEpoch();
  }
  // One buffer serves all passes, so a returned list holds only until the next Visit.
  visiting_ = live_[pass];
  return visiting_;
}

// A copy, since a system may add or remove systems from its hook; kept so no frame allocates it.
const std::vector<EngineSystem*>& Engine::VisitSystems() {
  visitingSystems_.assign(systems_.begin(), systems_.end());
  return visitingSystems_;
}

void Engine::Frame(float dt) {
  ++frame_;
  deltaTime_ = dt;
  // The first frame runs at time 0, whatever its dt.
  if (frame_ > 1) time_ += dt;
  scheduler_.SetClock(time_, frame_);

  scenes_.ProcessLoads();

  input_.BeginFrame();
  for (auto* s : VisitSystems()) s->OnInput();

  // Fixed steps catch up with the frame time, at most a few per frame so a stall cannot spiral.
  fixedAccumulator_ += dt;
  // With 1/60 s steps, a 0.05 s frame runs three. Float rounding leaves the third a hair short of
  // due, and the 1e-7 tolerance lets it run.
  for (int steps = 0; fixedAccumulator_ + 1e-7 >= fixedDeltaTime_ && steps < 5; ++steps) {
    fixedAccumulator_ -= fixedDeltaTime_;
    for (auto* s : VisitSystems()) s->OnFixedStep(fixedDeltaTime_);
    for (Component* c : Visit(kFixedPass))
      if (c->IsActiveAndEnabled() && c->Started()) c->OnFixedUpdate();
  }
  // Time still owed after five steps is dropped: a 0.2 s frame owes twelve steps, runs five and
  // forgets the rest.
  if (fixedAccumulator_ > fixedDeltaTime_) fixedAccumulator_ = 0;

  RunUpdates();
  scheduler_.RunInvokes();
  scheduler_.RunRoutines();
  for (Component* c : Visit(kLatePass))
    if (c->IsActiveAndEnabled() && c->Started()) c->OnLateUpdate();

  for (auto* s : VisitSystems()) s->OnRender();
  scheduler_.RunEndOfFrame();
  RunDestroys();
  for (auto* s : VisitSystems()) s->OnFrameEnd();
  // Committing last includes what OnDestroy and OnFrameEnd handlers changed.
  if (store_) store_->Commit();
}

void Engine::RunUpdates() {
  for (Component* c : Visit(kUpdatePass)) {
    if (!c->IsActiveAndEnabled()) continue;
    if (!c->started_) {
      // Set before the call, so Started() is already true inside OnStart and it cannot run twice.
      c->started_ = true;
      c->OnStart();
      if (!c->IsActiveAndEnabled()) continue;
    }
    c->OnUpdate();
  }
}

void Engine::Destroy(Object* object) {
  if (!object || object->pendingDestroy_) return;
  Engine& e = Get();
  // Queuing an object twice is harmless: once the first entry has freed it, the second Ref reads
  // as none.
  e.destroyObjects_.push_back(Ref<Object>(object));
}

void Engine::Destroy(Component* component) {
  if (!component) return;
  Get().destroyComponents_.push_back(Ref<Component>(component));
}

void Engine::RunDestroys() {
  // Destroys requested by OnDestroy handlers run in this same pass.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>> comps;
    // The swap empties the member queue, so an OnDestroy handler can add to it without disturbing
    // this loop.
    comps.swap(destroyComponents_);
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (!c) continue;
      Object* o = c->object();
      c->SetLive(false);
      c->destroyed_ = true;
      if (c->created_) c->OnDestroy();
      // Scheduled work owned by the component must go before the erase below frees it.
      scheduler_.DropOwner(c);
      auto& list = o->components_;
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) {
          list.erase(list.begin() + static_cast<long>(i));
          ++o->componentsVersion_;
          live_index::TreeChanged();  // a hidden canvas or rect transform going changes cached walks
          break;
        }
    }
    std::vector<Ref<Object>> objs;
    objs.swap(destroyObjects_);
    for (auto& ref : objs) {
      Object* o = ref.Get();
      if (!o) continue;
      o->MarkDestroyed();
      // Takes ownership from the parent; the object is freed when gone leaves scope.
      std::unique_ptr<Object> gone = o->DetachFromParent();
    }
  }
}

}  // namespace engine
