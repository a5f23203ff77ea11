// What the engine learns about each component class, once per class, so the per-frame path needs
// no dynamic_cast and no walk of the scene tree:
//   ComponentCast<T>(c)  "is c a T?", answered by dynamic_cast the first time for c's class and
//                        from a small table after that (GetComponent and friends use it);
//   LiveOf<T>()          every live component that is a T (active object, enabled, loaded
//                        scene), in the order they became live. Every component class is
//                        listed without doing anything: the lists follow enable and disable.
//   FirstLive<T>()       the first of them, or null.
//   LiveEpoch()          changes whenever a component becomes live or stops being live, or the
//                        tree is reordered, so a cached walk of the tree knows when it is stale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class LiveListBase;

struct ComponentType {
  std::vector<std::pair<const void*, bool>> isA;  // per asked-for class: the answer
  std::vector<LiveListBase*> lists;                // the live lists this class belongs to
  size_t listsChecked = 0;                         // how many of all live lists were tested
  std::vector<Component*> live;                    // live components of exactly this class
};

class LiveListBase {
 public:
  virtual ~LiveListBase() = default;
  virtual bool Accepts(Component* c) const = 0;
  virtual void Insert(Component* c) = 0;
  virtual void Erase(Component* c) = 0;
};

namespace live_index {
ComponentType& TypeOf(const Component* c);
void Register(LiveListBase* list);  // fills a new list with the live components it accepts
void Join(Component* c);
void Leave(Component* c);
uint64_t Epoch();
void TreeChanged();
}  // namespace live_index

inline uint64_t LiveEpoch() { return live_index::Epoch(); }

template <class T>
T* ComponentCast(Component* c) {
  if constexpr (requires { static_cast<T*>(std::declval<Component*>()); }) {
    if (!c) return nullptr;
    static const char key = 0;
    ComponentType& type = live_index::TypeOf(c);
    for (auto& [k, yes] : type.isA)
      if (k == &key) return yes ? static_cast<T*>(c) : nullptr;
    bool yes = dynamic_cast<T*>(c) != nullptr;
    type.isA.emplace_back(&key, yes);
    return yes ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

template <class T>
class TypedLiveList final : public LiveListBase {
 public:
  bool Accepts(Component* c) const override { return ComponentCast<T>(c) != nullptr; }
  void Insert(Component* c) override { items.push_back(static_cast<T*>(c)); }
  void Erase(Component* c) override {
    T* t = static_cast<T*>(c);
    for (size_t i = items.size(); i-- > 0;)
      if (items[i] == t) {
        items.erase(items.begin() + static_cast<long>(i));
        return;
      }
  }
  std::vector<T*> items;
};

template <class T>
const std::vector<T*>& LiveOf() {
  static TypedLiveList<T>* list = [] {
    auto* l = new TypedLiveList<T>();  // lives as long as the program
    live_index::Register(l);
    return l;
  }();
  return list->items;
}

// The first live T, or null: a level's controller, found without a walk of the tree.
template <class T>
T* FirstLive() {
  const auto& live = LiveOf<T>();
  return live.empty() ? nullptr : live.front();
}

}  // namespace engine
