/*
 * Keeps the scene tree: cached world poses, ownership of children, and the moments at which
 * component hooks run. A write to a local value marks the transform and those below it; the next
 * read checks up through the parents and recomputes only where something differs. Changes of
 * active flag, parent, components or enabled state end in RefreshLiveState, which walks the
 * subtree and calls SetLive, where OnEnable and OnDisable run. MarkDestroyed runs the last hooks
 * but frees no memory.
 */
#include "engine/core/object.h"

#include <cassert>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

// ---- Transform ----

namespace {
// Starts at 1, since 0 means "never computed" in a cache and "no parent" in parentVersion_.
uint64_t nextWorldVersion = 1;

// Bit for bit, in whole words and without a library call: this runs for every pose read.
template <size_t N>
uint64_t DiffBits(const void* a, const void* b) {
  static_assert(N % 4 == 0);
  const char* pa = static_cast<const char*>(a);
  const char* pb = static_cast<const char*>(b);
  uint64_t diff = 0;
  size_t i = 0;
  for (; i + 8 <= N; i += 8) {
    uint64_t wa, wb;
    std::memcpy(&wa, pa + i, 8), std::memcpy(&wb, pb + i, 8);
    diff |= wa ^ wb;
  }
  if constexpr (N % 8 != 0) {
    uint32_t wa, wb;
    std::memcpy(&wa, pa + i, 4), std::memcpy(&wb, pb + i, 4);
    diff |= wa ^ wb;
  }
  return diff;
}
}  // namespace

// Comparing bits, not floats, lets an unchanged NaN count as the same; 0.0 and -0.0 count as
// different, which only costs a recompute.
bool Transform::SameLocal() const {
  const Local& l = computedFrom_;
  return (DiffBits<sizeof(Vec3)>(&l.position, &localPosition_) | DiffBits<sizeof(Quat)>(&l.rotation, &localRotation_) |
          DiffBits<sizeof(Vec3)>(&l.scale, &localScale_)) == 0;
}

// A marked transform has only marked transforms below it, so the walk stops at the first one.
void Transform::Mark() {
  assert(readOnlyDepth_ == 0 && "a transform written during a read-only pass");
  cache_.marked = true;
  for (auto& child : owner_->Children())
    if (!child->transform.cache_.marked) child->transform.Mark();
}

// The check is kept apart from the recompute: it is what a read of a marked transform pays. The
// parent is checked first, so nothing above an unmarked transform is ever marked.
const Transform::Cache& Transform::Check() const {
  Cache& c = cache_;
  const Cache* pc = parent_ ? &parent_->World() : nullptr;
  c.marked = false;
  // A value set from 1 to 2 and back to 1 before the next read passes this test: the version
  // stays, so the children's caches hold too.
  if (c.version != 0 && computedParent_ == parent_ && parentVersion_ == (pc ? pc->version : 0) && SameLocal())
    return c;
  return Recompute(pc);
}

// Computed exactly as a walk up the parents would, so cached and fresh values agree to the bit.
[[gnu::noinline]] const Transform::Cache& Transform::Recompute(const Cache* pc) const {
  Cache& c = cache_;
  computedFrom_ = {localPosition_, localRotation_, localScale_};
  computedParent_ = parent_;
  parentVersion_ = pc ? pc->version : 0;
  c.version = nextWorldVersion++;
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  c.matrix = pc ? pc->matrix * local : local;
  c.position = pc ? pc->matrix.MultiplyPoint(localPosition_) : localPosition_;
  c.rotation = pc ? pc->rotation * localRotation_ : localRotation_;
  c.scale = pc ? Scale(pc->scale, localScale_) : localScale_;
  return c;
}

const Mat4& Transform::Inverse() const {
  const Cache& c = World();
  // Worked out only when asked for, once per version; inverseOf_ starts at 0, which no computed
  // cache has.
  if (inverseOf_ != c.version) {
    cache_.inverse = c.matrix.Inverse();
    inverseOf_ = c.version;
  }
  return cache_.inverse;
}

void Transform::SetPosition(Vec3 world) {
  Object* p = owner_->Parent();
  SetLocalPosition(p ? p->transform.InverseTransformPoint(world) : world);
}

// The conjugate of a unit rotation is its inverse, so this solves parent * local = world: a parent
// at 90 degrees and a world rotation of 120 about the same axis give a local 30.
void Transform::SetRotation(Quat world) {
  Object* p = owner_->Parent();
  SetLocalRotation(p ? (p->transform.Rotation().Conjugate() * world).Normalized() : world);
}

// ---- Object ----

Object::Object(std::string objectName) : name(std::move(objectName)) {}

Object::~Object() = default;

bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_ || o->pendingDestroy_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshLiveState();
}

Object* Object::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    Log::Error("GetChild(" + std::to_string(index) + ") outside the " + std::to_string(ChildCount()) +
               " children of '" + name + "'");
    return nullptr;
  }
  return children_[index].get();
}

Object* Object::FindChild(const std::string& childName) const {
  for (auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

Object* Object::FindDescendant(const std::string& childName) {
  if (name == childName) return this;
  for (auto& c : children_)
    if (Object* f = c->FindDescendant(childName)) return f;
  return nullptr;
}

Object* Object::CreateChild(const std::string& childName) {
  auto o = std::make_unique<Object>(childName);
  Object* raw = o.get();
  raw->parent_ = this;
  raw->transform.parent_ = &transform;
  raw->scene_ = scene_;
  children_.push_back(std::move(o));
  raw->RefreshLiveState();
  return raw;
}

// Hands ownership to the caller and leaves parent_ as it was. The caller must put the object into
// a list again, or it is deleted with everything below it.
std::unique_ptr<Object> Object::DetachFromParent() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) {
      std::unique_ptr<Object> self = std::move(list[i]);
      list.erase(list.begin() + static_cast<long>(i));
      return self;
    }
  return nullptr;
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) {
      Log::Error("SetParent: '" + name + "' cannot become a child of its own descendant");
      return;
    }
  // Read before the links change, since afterwards the pose would be worked out under the new
  // parent.
  Vec3 pos = transform.Position();
  Quat rot = transform.Rotation();
  std::unique_ptr<Object> self = DetachFromParent();
  if (!self) return;
  parent_ = parent;
  transform.parent_ = parent ? &parent->transform : nullptr;
  // Without this an unmarked transform would go on answering with the pose it had under its old
  // parent.
  transform.Touch();
  if (parent) {
    SetSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  live_index::TreeChanged();  // the update order follows the tree
  // Position and rotation only: the local scale stays, so the world scale can change under a
  // scaled parent.
  if (keepWorldPose) {
    transform.SetPosition(pos);
    transform.SetRotation(rot);
  }
  RefreshLiveState();
}

void Object::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void Object::Attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  components_.push_back(std::move(c));
  ++componentsVersion_;
  RefreshLiveState();
}

void Object::RefreshLiveState() {
  // Index loop and a fresh look at the state for each component: a component may add
  // components, or hide its object, from OnCreate or OnEnable.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    bool active = scene_ && scene_->IsLoaded() && ActiveInHierarchy();
    if (active && !c->created_) {
      // Set first, so a refresh started from within OnCreate does not run it again. A disabled
      // component gets OnCreate too, just no OnEnable.
      c->created_ = true;
      c->OnCreate();
      active = ActiveInHierarchy();
    }
    c->SetLive(active && c->enabled_);
    // active leaves out enabled_, so disabling only the component lets its routines run on; hiding
    // the object stops them.
    if (!active) Component::GetScheduler().StopRoutines(c);
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshLiveState();
}

void Object::MarkDestroyed() {
  if (!IsAlive()) return;
  // Set before the hooks, so ActiveInHierarchy is already false in them and StartRoutine refuses.
  // The first loop switches off all components before the second runs any OnDestroy.
  pendingDestroy_ = true;
  for (auto& c : components_) {
    c->SetLive(false);
    c->destroyed_ = true;
  }
  for (auto& c : components_) {
    if (c->created_) c->OnDestroy();
    Component::GetScheduler().DropOwner(c.get());
    c->MarkDead();
  }
  for (auto& ch : children_) ch->MarkDestroyed();
  MarkDead();
}

// ---- Component ----

Component::~Component() {
  // Keeps the live index from holding a freed pointer when a component goes while still live;
  // OnDisable is not run here.
  if (live_) live_index::Leave(this);
}

Scheduler& Component::GetScheduler() { return Engine::Get().GetScheduler(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) object_->RefreshLiveState();
}

void Component::SetLive(bool live) {
  if (live_ == live) return;
  // Stored before the hook: if OnEnable hides its own object, the nested call finds live_ true and
  // runs OnDisable before OnEnable returns.
  live_ = live;
  if (live) {
    live_index::Join(this);
    OnEnable();
  } else {
    live_index::Leave(this);
    OnDisable();
  }
}

int Component::StartRoutine(Routine routine) {
  if (!object_ || !object_->ActiveInHierarchy()) {
    Log::Warning("StartRoutine on hidden object '" + (object_ ? object_->name : std::string("?")) + "' ignored");
    return 0;
  }
  return GetScheduler().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(int id) { GetScheduler().StopRoutine(id); }

void Component::StopAllRoutines() { GetScheduler().StopRoutines(this); }

}  // namespace engine
