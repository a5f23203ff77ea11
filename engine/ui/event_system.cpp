/*
 * Turns one frame's pointer state into down, drag and up calls on a Selectable. Process picks the
 * target once, on press, through TargetAt and RaycastAll, and keeps it in pressed_ until release,
 * so later events go to that element wherever the pointer moves. Enabled systems share one list
 * whose front is the current one.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> live;
  return live;
}

}  // namespace

EventSystem* EventSystem::Current() { return Systems().empty() ? nullptr : Systems().front(); }

void EventSystem::OnEnable() { Systems().push_back(this); }

void EventSystem::OnDisable() {
  auto& live = Systems();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // Forgets the press, so a release after re-enabling reaches nothing.
  pressed_ = nullptr;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  std::vector<Canvas*> order = Canvas::DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    for (GraphicRaycaster* r : GraphicRaycaster::Live())
      if (r->GetCanvas() == *it) {
        r->Raycast(eventData, results);
        break;  // one ray caster per canvas
      }
}

Selectable* EventSystem::TargetAt(Vec2 screenPoint) const {
  PointerEventData e(const_cast<EventSystem*>(this));
  e.position = screenPoint;
  std::vector<RaycastResult> hits;
  RaycastAll(e, hits);
  // Climbing from the top hit lets a label or icon child pass the press to the button above it;
  // disabled selectables are skipped and the climb goes on.
  if (hits.empty()) return nullptr;
  // The top hit decides; what lies behind it is blocked.
  for (const Object* o = hits.front().object; o; o = o->Parent())
    for (auto& c : o->Components())
      if (auto* s = ComponentCast<Selectable>(c.get()); s && s->IsActiveAndEnabled()) return s;
  return nullptr;
}

void EventSystem::Process(const Input& input) {
  pointer_.position = input.PointerPosition();
  if (input.PointerPressed()) {
    pointer_.pressPosition = pointer_.position;
    pressed_ = TargetAt(pointer_.position);
    if (Selectable* s = pressed_.Get()) s->HandlePointerDown(pointer_);
  } else if (input.PointerHeld()) {
    if (Selectable* s = pressed_.Get()) s->HandlePointerDrag(pointer_, TargetAt(pointer_.position) == s);
  }
  // Not an else branch: a press and release within one frame must deliver both down and up.
  if (input.PointerReleased()) {
    if (Selectable* s = pressed_.Get()) s->HandlePointerUp(pointer_, TargetAt(pointer_.position) == s);
    pressed_ = nullptr;
  }
}

}  // namespace engine
