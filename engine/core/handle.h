// Weak handles: a Ref to a destroyed object or component reads as none.
#pragma once

#include <memory>

namespace engine {

struct Liveness {
  bool alive = true;
};

// Base of everything a Ref can point at.
class Tracked {
 public:
  Tracked() : life_(std::make_shared<Liveness>()) {}
  Tracked(const Tracked&) : life_(std::make_shared<Liveness>()) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { life_->alive = false; }
  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<Liveness>& Life() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<Liveness> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = p->Life();
  }
  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Liveness> life_;
};

}  // namespace engine
