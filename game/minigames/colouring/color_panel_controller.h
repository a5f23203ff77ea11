// The colour panel of a colouring level: one button per colour, each a copy of a template button
// tinted with its colour. A click changes the spray colour in every variation, and in the
// sticker level (TypeC) also tells the level, which colours the gate sign and the sticker. Its
// ray caster is registered with the spray tool before the first frame, so touches on the panel
// never paint.
#pragma once

#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"

namespace game {

class ColoringObjectsController;

class ColorButtonView : public engine::Component {
 public:
  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::Button> button;

  void Initialize(engine::Color color);
  engine::Color ButtonColor() const { return m_ButtonColor; }
  engine::Button* Button() const { return button.Get(); }

 private:
  engine::Color m_ButtonColor = engine::Color::White();
};

class ColorPanelController : public engine::Component {
 public:
  float spacing = 24;  // canvas units between buttons

  engine::Ref<ColoringObjectsController> coloringObjectsController;
  engine::Ref<ColorButtonView> colorButtonTemplate;
  std::vector<engine::Color> colors;
  engine::EventObject* onChangeSprayColor = nullptr;
  engine::EventObject* onColorChanged = nullptr;
  engine::Ref<engine::GraphicRaycaster> raycaster;

  void OnCreate() override;
  void OnStart() override;
  void OnColorChanged(ColorButtonView* button);

  const std::vector<engine::Ref<ColorButtonView>>& Buttons() const { return buttons_; }

 private:
  ColorButtonView* CopyTemplate(int index);

  std::vector<engine::Ref<ColorButtonView>> buttons_;
};

}  // namespace game
