// Selectable: the part buttons and sliders share. The event system hands it pointer
// presses, drags, releases and clicks; it ignores them while not interactable (or hidden),
// and tints its target graphic for the normal, pressed and disabled states, fading briefly
// between them. Pressed shows only while the pointer that pressed is still over it.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // defaults to a graphic on the same object
  Color normalColor = Color::White();
  Color pressedColor = Color(0.82f, 0.82f, 0.82f, 1);
  Color disabledColor = Color(0.72f, 0.72f, 0.72f, 0.6f);
  float fadeDuration = 0.08f;

  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
  bool IsHeld() const { return held_; }
  bool ShowsPressed() const { return held_ && over_ && IsInteractable(); }

  // Event system side: pointer over says whether the pointer is still over this element.
  void HandlePointerDown(const PointerEventData& e);
  void HandlePointerDrag(const PointerEventData& e, bool over);
  void HandlePointerUp(const PointerEventData& e, bool over);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 protected:
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerDrag(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnRefusedPress(const PointerEventData&) {}  // pressed while shown but not interactable
  Color StateColor() const;

 private:
  bool held_ = false, over_ = false;
};

}  // namespace engine
