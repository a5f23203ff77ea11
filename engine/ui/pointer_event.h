// What a pointer hit test carries: the pointer event built for an event system at a screen
// point (pixels, origin bottom-left), and one hit of a ray caster.
#pragma once

#include "engine/math/math.h"

namespace engine {

class EventSystem;
class Graphic;
class GraphicRaycaster;
class Object;

struct PointerEventData {
  explicit PointerEventData(EventSystem* system = nullptr) : eventSystem(system) {}
  EventSystem* eventSystem;
  Vec2 position;
  Vec2 pressPosition;  // where the current press began
};

struct RaycastResult {
  Graphic* graphic = nullptr;
  Object* object = nullptr;
  GraphicRaycaster* module = nullptr;
  int sortOrder = 0;  // of the canvas
  int depth = 0;  // draw position within the canvas: higher is in front
  Vec2 screenPosition;
};

}  // namespace engine
