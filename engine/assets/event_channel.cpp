/*
 * Delivers raised events to listeners and reads typed elements from their payloads. An
 * EventListener joins its channel in OnEnable and leaves it in OnDisable; Raise calls
 * OnEventRaised on listeners, which runs the calls bound in their Response. The channel keeps
 * plain pointers, so a listener has to leave before it is destroyed.
 */
#include "engine/assets/event_channel.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

template <class T>
T Element(const Payload* o, size_t index, const char* what) {
  if (!o || index >= o->size()) {
    Log::Error(std::string("Event payload has no element ") + std::to_string(index) + " (" + what + " expected)");
    return T{};
  }
  if (const T* v = std::get_if<T>(&(*o)[index])) return *v;
  // Numbers convert between integer and float, as boxed numbers would.
  if constexpr (std::is_same_v<T, float>)
    if (const int* i = std::get_if<int>(&(*o)[index])) return static_cast<float>(*i);
  // The cast drops the fraction, so 2.9 reads as 2. Flags and texts are never converted.
  if constexpr (std::is_same_v<T, int>)
    if (const float* f = std::get_if<float>(&(*o)[index])) return static_cast<int>(*f);
  Log::Error(std::string("Event payload element ") + std::to_string(index) + " is not " + what);
  return T{};
}

}  // namespace

int PayloadInt(const Payload* o, size_t index) { return Element<int>(o, index, "an integer"); }
float PayloadFloat(const Payload* o, size_t index) { return Element<float>(o, index, "a float"); }
bool PayloadBool(const Payload* o, size_t index) { return Element<bool>(o, index, "a flag"); }
std::string PayloadText(const Payload* o, size_t index) { return Element<std::string>(o, index, "a text"); }
Color PayloadColor(const Payload* o, size_t index) { return Element<Color>(o, index, "a colour"); }

void Response::Invoke(const Payload* o) const {
  // Copy: a call may bind more calls to this response.
  std::vector<Call> calls = calls_;
  for (auto& c : calls)
    if (!c.life || c.life->alive) c.fn(o);
}

void EventObject::RegisterListener(EventListener* listener) {
  // A second registration is ignored, so a single UnregisterListener is enough to leave.
  if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) _listeners.push_back(listener);
}

void EventObject::UnregisterListener(EventListener* listener) {
  auto it = std::find(_listeners.begin(), _listeners.end(), listener);
  if (it != _listeners.end()) _listeners.erase(it);
}

void EventObject::Raise(const Payload* parameter) {
  int n = static_cast<int>(_listeners.size());
  if (n == 0) return;
  std::vector<EventListener*> called;
  called.reserve(static_cast<size_t>(n));
  bool shrunk = false;
  for (int k = n - 1; k >= 0; --k) {
    // Read again at each step because a listener may register or unregister others while it runs.
    int size = static_cast<int>(_listeners.size());
    if (k >= size) {
      // Listeners below k left during this raise: go on from the end of the shorter list, never
      // reading outside it, and never calling one listener twice.
      shrunk = true;
      // The loop's --k follows, so the next index is size - 1, the last valid one; with an empty
      // list the loop ends.
      k = size;
      continue;
    }
    EventListener* l = _listeners[k];
    if (shrunk && std::find(called.begin(), called.end(), l) != called.end()) continue;
    called.push_back(l);
    l->OnEventRaised(parameter);
  }
}

void EventListener::OnEnable() {
  if (!Event) {
    Log::Error("EventListener on '" + object()->name + "' has no channel set");
    return;
  }
  Event->RegisterListener(this);
  // Event is public and may be changed while enabled, so the channel actually joined is remembered
  // for OnDisable.
  registered_ = Ref<EventObject>(Event);
}

void EventListener::OnDisable() {
  if (EventObject* e = registered_.Get()) e->UnregisterListener(this);
  registered_ = nullptr;
}

}  // namespace engine
