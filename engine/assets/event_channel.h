// Event channels: a channel is a shared data asset; a component raises it and listener components
// in any loaded scene forward each raise to the responses bound to them.
// A raise runs the listeners from the last registered to the first, so listeners that join during
// a raise are not called by it and listeners that leave do not disturb the remaining calls.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/assets/data_asset.h"
#include "engine/core/object.h"

namespace engine {

// One element of a payload.
using Value = std::variant<int, float, bool, std::string, Color>;
// The payload of a raise; a raise without parameters hands listeners a null pointer.
using Payload = std::vector<Value>;

// Typed reads of a payload element; a missing or mistyped element logs and gives a default.
int PayloadInt(const Payload* o, size_t index);
float PayloadFloat(const Payload* o, size_t index);
bool PayloadBool(const Payload* o, size_t index);
std::string PayloadText(const Payload* o, size_t index);
Color PayloadColor(const Payload* o, size_t index);

// The calls bound to a listener, run in the order they were bound. A call whose target has been
// destroyed is skipped.
class Response {
 public:
  using Fn = std::function<void(const Payload*)>;
  void Add(Fn fn) { calls_.push_back({nullptr, std::move(fn)}); }
  // A method that takes the payload.
  template <class T>
  void Add(T* target, void (T::*method)(const Payload*)) {
    Bind(target, [target, method](const Payload* o) { (target->*method)(o); });
  }
  // A method called with no argument (the payload is dropped).
  template <class T>
  void Add(T* target, void (T::*method)()) {
    Bind(target, [target, method](const Payload*) { (target->*method)(); });
  }
  // A method called with an argument fixed in the scene.
  template <class T, class A, class V>
  void Add(T* target, void (T::*method)(A), V fixed) {
    Bind(target, [target, method, fixed](const Payload*) { (target->*method)(fixed); });
  }
  void Invoke(const Payload* o) const;
  size_t Count() const { return calls_.size(); }

 private:
  struct Call {
    std::shared_ptr<Liveness> life;  // null: always alive
    Fn fn;
  };
  template <class T>
  void Bind(T* target, Fn fn) {
    std::shared_ptr<Liveness> life;
    if constexpr (std::is_base_of_v<Tracked, T>) life = target->Life();
    calls_.push_back({life, std::move(fn)});
  }
  std::vector<Call> calls_;
};

class EventListener;

class EventObject : public DataAsset {
 public:
  const char* TypeName() const override { return "EventObject"; }
  void RegisterListener(EventListener* listener);
  void UnregisterListener(EventListener* listener);
  void Raise(const Payload* parameter);
  void Raise(const Payload& parameter) { Raise(&parameter); }
  void Raise() { Raise(static_cast<const Payload*>(nullptr)); }
  const std::vector<EventListener*>& Listeners() const { return _listeners; }

 private:
  std::vector<EventListener*> _listeners;
};

class EventListener : public Component {
 public:
  EventListener() = default;
  EventListener(EventObject* event) : Event(event) {}
  EventObject* Event = nullptr;
  engine::Response Response;

  void OnEnable() override;
  void OnDisable() override;
  void OnEventRaised(const Payload* parameterList) { Response.Invoke(parameterList); }

 private:
  Ref<EventObject> registered_;  // the channel joined at enabling, if it still exists
};

}  // namespace engine
