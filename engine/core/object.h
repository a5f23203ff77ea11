// Objects, transforms and components: the scene tree every game scene is built from.
//
// An object has a name, a tag, an active flag, a transform, components and child objects (owned,
// in order, addressed by index). Components get their moments in this order:
//   OnCreate   once, when the object is first active in a loaded scene (or when added to one)
//   OnEnable   each time it becomes active and enabled (after OnCreate the first time)
//   OnStart    once, just before its first OnUpdate
//   OnFixedUpdate / OnUpdate / OnLateUpdate   each frame while active and enabled
//   OnDisable  each time it stops being active and enabled (hidden, disabled, destroyed, unloaded)
//   OnDestroy  once, when destroyed (only if OnCreate ran)
// Destroy() is deferred to the end of the frame; Ref<> handles read as none afterwards.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"
#include "engine/math/math.h"

namespace engine {

class Object;
class Scene;
class Component;
class Collider;

// Position, rotation and scale relative to the parent, and their world values. The world values
// are cached: a query recomputes them only when this transform's local values, or its parent's
// world values, changed since the last query. The local values are written through setters, which
// mark the transform and everything below it as to be checked; a query of an unmarked transform
// answers from its cache without a look at its parents.
// Laid out by cache line: the local values and the parent first, what the world values were
// computed from second (a check reads both), then the mark with the world values, then the matrix.
class alignas(64) Transform {
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();

 public:
  explicit Transform(Object* owner) : owner_(owner) {}

  const Vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p, Touch(); }
  const Quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat r) { localRotation_ = r, Touch(); }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s, Touch(); }

  Vec3 Position() const { return World().position; }
  void SetPosition(Vec3 world);
  Quat Rotation() const { return World().rotation; }
  void SetRotation(Quat world);
  Vec3 LossyScale() const { return World().scale; }
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }

  Mat4 LocalToWorld() const { return World().matrix; }
  // The same matrix without a copy; it holds until a transform is written.
  const Mat4& LocalToWorldRef() const { return World().matrix; }
  Mat4 WorldToLocal() const { return Inverse(); }
  Vec3 TransformPoint(Vec3 p) const { return World().matrix.MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return Inverse().MultiplyPoint(p); }
  Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }

  void Translate(Vec3 delta) { SetLocalPosition(localPosition_ + delta); }  // in the parent's space
  void Rotate(Vec3 eulerDeg) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDeg)); }  // about own axes
  void LookAt(Vec3 target) { SetRotation(LookRotation(target - Position())); }

  Object* object() const { return owner_; }
  void GetWorldPose(Vec3& position, Quat& rotation, Vec3& scale) const {
    const Cache& c = World();
    position = c.position, rotation = c.rotation, scale = c.scale;
  }
  // Changes whenever the world values change (a new number each time, never reused).
  uint64_t WorldVersion() const { return World().version; }

  // While one lives, nothing may write a transform (checked in debug builds): passes that only
  // read poses say so with one.
  class ReadOnlyPass {
   public:
    ReadOnlyPass() { ++readOnlyDepth_; }
    ~ReadOnlyPass() { --readOnlyDepth_; }
    ReadOnlyPass(const ReadOnlyPass&) = delete;
    ReadOnlyPass& operator=(const ReadOnlyPass&) = delete;
  };

 private:
  friend class Object;
  // The local values as they were when the world values were computed.
  struct Local {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  // What reads ask for: the mark and the world values in one line, the matrix in the next.
  struct alignas(64) Cache {
    bool marked = true;  // written, or something above it written or moved, since the last check
    uint64_t version = 0;  // 0: never computed
    Vec3 position, scale;
    Quat rotation;
    alignas(64) Mat4 matrix;
    Mat4 inverse;
  };
  // Inline, since most reads find the pose unmarked.
  const Cache& World() const {
    if (!cache_.marked) return cache_;
    return Check();
  }
  const Cache& Check() const;
  const Cache& Recompute(const Cache* parentCache) const;
  const Mat4& Inverse() const;
  bool SameLocal() const;
  void Touch() {
    if (!cache_.marked) Mark();
  }
  void Mark();  // this and every unmarked transform below it

  static inline int readOnlyDepth_ = 0;

  // What a check reads besides the local values: the parent now (kept by Object), and what the
  // world values were computed from.
  const Transform* parent_ = nullptr;
  mutable const Transform* computedParent_ = nullptr;
  mutable uint64_t parentVersion_ = 0;
  mutable Local computedFrom_;
  mutable uint64_t inverseOf_ = 0;
  Object* owner_;
  mutable Cache cache_;
};

class Object : public Tracked {
 public:
  explicit Object(std::string name = "Object");
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

 private:
  // Before the transform, in the line its alignment would leave empty.
  bool activeSelf_ = true;
  bool pendingDestroy_ = false;
  uint32_t componentsVersion_ = 1;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;

 public:
  Transform transform{this};
  std::string name;
  std::string tag;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Object* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Object* GetChild(int index) const;  // null (and a log line) outside the range
  Object* FindChild(const std::string& childName) const;  // direct children only
  Object* FindDescendant(const std::string& childName);
  // Moves this object under parent (null: a root of its scene), keeping its world pose when asked.
  void SetParent(Object* parent, bool keepWorldPose = false);
  Object* CreateChild(const std::string& childName);
  Scene* GetScene() const { return scene_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }

  bool IsPendingDestroy() const { return pendingDestroy_; }
  // Changes whenever a component is added or removed, so lookups by type can be cached.
  uint32_t ComponentsVersion() const { return componentsVersion_; }

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  void SetSceneRecursive(Scene* scene);
  // Runs OnCreate/OnEnable or OnDisable on every component whose live state changed.
  void RefreshLiveState();
  void MarkDestroyed();  // OnDisable, OnDestroy, handles dead (recursively)
  std::unique_ptr<Object> DetachFromParent();

  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;
};

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object* object() const { return object_; }
  Transform& transform() const { return object_->transform; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return live_; }
  bool Started() const { return started_; }

  // The frame hooks a class may have its own version of: the frame passes call only those.
  enum Hook : uint8_t { kFixedHook = 1, kUpdateHook = 2, kLateHook = 4 };
  bool HasOwn(Hook hook) const { return (ownHooks_ & hook) != 0; }

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnFixedUpdate() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}

  // Delayed runs by member function: Invoke(&MainController::ShowNoThanks, 2.0f).
  template <class T>
  void Invoke(void (T::*method)(), float delay) {
    T* self = static_cast<T*>(this);
    GetScheduler().AddInvoke(this, InvokeKey::Of(method), [self, method] { (self->*method)(); }, delay, -1.0f);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float delay, float interval) {
    T* self = static_cast<T*>(this);
    GetScheduler().AddInvoke(this, InvokeKey::Of(method), [self, method] { (self->*method)(); }, delay, interval);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    InvokeKey key = InvokeKey::Of(method);
    GetScheduler().CancelInvoke(this, &key);
  }
  void CancelInvoke() { GetScheduler().CancelInvoke(this, nullptr); }
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    InvokeKey key = InvokeKey::Of(method);
    return GetScheduler().IsInvoking(this, &key);
  }

  // Routines run at once to their first wait and stop when the object is hidden or destroyed.
  int StartRoutine(Routine routine);
  void StopRoutine(int id);
  void StopAllRoutines();

 private:
  friend class Object;
  friend class Engine;
  friend ComponentType& live_index::TypeOf(const Component* c);
  friend void live_index::Register(LiveListBase* list);
  friend void live_index::Join(Component* c);
  static Scheduler& GetScheduler();
  void SetLive(bool live);
  // &T::OnUpdate names Component's own when no class from Component to T overrides it; an
  // override out of reach or overloaded counts as one of T's own.
  template <class T>
  static constexpr uint8_t OwnHooksOf() {
    using Plain = void (Component::*)();
    uint8_t hooks = 0;
    if constexpr (!requires { { &T::OnFixedUpdate } -> std::same_as<Plain>; }) hooks |= kFixedHook;
    if constexpr (!requires { { &T::OnUpdate } -> std::same_as<Plain>; }) hooks |= kUpdateHook;
    if constexpr (!requires { { &T::OnLateUpdate } -> std::same_as<Plain>; }) hooks |= kLateHook;
    return hooks;
  }

  mutable ComponentType* type_ = nullptr;  // found on first use
  uint64_t liveSeq_ = 0;                   // when it last became live

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;  // OnEnable has run and OnDisable not since
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  uint8_t ownHooks_ = kFixedHook | kUpdateHook | kLateHook;  // set by AddComponent
};

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  raw->ownHooks_ = Component::OwnHooksOf<T>();
  Attach(std::move(c));
  return raw;
}

}  // namespace engine
