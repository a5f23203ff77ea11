/*
 * Follows one press from pointer down to release. Down sets held_ and over_, drags refresh over_,
 * and release or disabling clears both. StateColor reads the flags, and OnUpdate moves the tint
 * towards its answer.
 */
#include "engine/ui/selectable.h"

#include "engine/core/engine.h"

namespace engine {

void Selectable::HandlePointerDown(const PointerEventData& e) {
  if (!IsInteractable()) {
    if (IsActiveAndEnabled()) OnRefusedPress(e);
    return;
  }
  held_ = over_ = true;
  OnPointerDown(e);
}

void Selectable::HandlePointerDrag(const PointerEventData& e, bool over) {
  if (!held_) return;
  over_ = over;
  if (IsInteractable()) OnPointerDrag(e);
}

void Selectable::HandlePointerUp(const PointerEventData& e, bool over) {
  if (!held_) return;
  held_ = over_ = false;
  // Sent even if the element stopped being interactable during the press; the click below checks
  // that again after this handler has run.
  OnPointerUp(e);
  if (over && IsInteractable()) OnPointerClick(e);
}

void Selectable::OnCreate() {
  if (!targetGraphic) targetGraphic = object()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  if (Graphic* g = targetGraphic.Get()) g->SetTint(StateColor());
}

void Selectable::OnDisable() { held_ = over_ = false; }

Color Selectable::StateColor() const {
  if (!interactable) return disabledColor;
  return ShowsPressed() ? pressedColor : normalColor;
}

void Selectable::OnUpdate() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  Color target = StateColor(), now = g->Tint();
  // With fadeDuration 0.08 and a 0.016 s frame the step is 0.2 per channel: alpha 1 to 0.6 takes
  // two frames.
  float step = fadeDuration > 0 ? Engine::Get().DeltaTime() / fadeDuration : 1;
  g->SetTint({MoveTowards(now.r, target.r, step), MoveTowards(now.g, target.g, step),
              MoveTowards(now.b, target.b, step), MoveTowards(now.a, target.a, step)});
}

}  // namespace engine
