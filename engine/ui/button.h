// Button: runs onClick when pressed and released over it while interactable (onRefused when
// pressed while it is not, so the game can say why nothing happens), and pops (a
// quick squash while held, a springy return on release) through its RectTransform's
// visualScale, which leaves any animated local scale alone.
#pragma once

#include <functional>

#include "engine/assets/event_channel.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Response onClick;
  Response onRefused;
  // onClick runs on the press itself, not the release: a catcher that hides on the press lets the
  // same touch go on into what lies under it.
  bool clickOnPress = false;
  float pressScale = 0.93f;  // 1: no pop

  void OnUpdate() override;
  void OnDisable() override;

  // Runs before onClick on every button's press (the game's click sound); empty: none.
  static void SetClickHook(std::function<void()> hook);

 protected:
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerClick(const PointerEventData&) override;
  void OnRefusedPress(const PointerEventData&) override { onRefused.Invoke(nullptr); }

 private:
  void Click();
  float scaleVelocity_ = 0;
};

}  // namespace engine
