// Screen places of UI elements: where an element's pivot is on screen, moving an element so its
// pivot lands on a screen point, and moving it under another parent without a jump on screen.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace game {

// The pivot of the object's rect in screen pixels (the rect's centre without a RectTransform).
engine::Vec2 ScreenPivot(const engine::Object* object);
// Sets anchoredPosition so the pivot sits on the screen point (parent scales of 0 are skipped).
void PlacePivotAt(engine::RectTransform& rect, engine::Vec2 screen);
// Reparents, keeping the pivot where it is on screen.
void AttachKeepingScreenPlace(engine::Object* child, engine::Object* parent);

}  // namespace game
