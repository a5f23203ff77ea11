// The colouring level's own UI: the paint slider at the top, the colour panel and the continue
// button at the bottom. One canvas and one ray caster, which the panel registers with the spray
// tool, so no touch on any of it paints.
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/colouring/colouring_build.h"
#include "game/core/palette.h"
#include "game/core/ui_kit.h"

namespace game::colouring {

using namespace engine;

namespace {

constexpr int kSortOrder = 5;  // over the world, under the HUD's panels

Slider* PaintSlider(Object* canvas) {
  Object* bar = ui::Node(canvas, "PaintSlider", ui::kTop, {0, -330}, {640, 56});
  ui::AddPicture(bar, ui::Builtin(BuiltinSprite::Pill), palette::kDim);
  Object* fill = ui::Fill(bar, "Fill", 8);
  ui::AddPicture(fill, ui::Builtin(BuiltinSprite::Pill), palette::kGreen);
  return ui::FillSlider(bar, fill->GetComponent<RectTransform>());
}

// The button every colour button is copied from: a white disc (tinted with the colour) in a ring.
ColorButtonView* ButtonTemplate(Object* panel) {
  Object* t = ui::Node(panel, "ColorButton", ui::kCenter, {0, 10}, {132, 132});
  ui::AddPicture(t, ui::Builtin(BuiltinSprite::Ring), Color::White(), {.takesTaps = true, .keepAspect = false});
  Object* swatch = ui::Node(t, "Swatch", ui::kCenter, {}, {104, 104});
  ui::AddPicture(swatch, ui::Builtin(BuiltinSprite::Circle), Color::White(), {.keepAspect = false});
  auto* view = t->AddComponent<ColorButtonView>();
  view->buttonImage = swatch->GetComponent<Image>();
  view->button = t->AddComponent<engine::Button>();
  t->SetActive(false);  // a pattern, never tapped itself
  return view;
}

ColorPanelController* Panel(Object* canvas, const ColouringContent& content) {
  Object* panel = ui::Node(canvas, "ColorPickerPanel", ui::kBottom, {0, 430}, {1000, 190});
  ui::AddPicture(panel, ui::Builtin(BuiltinSprite::Panel), palette::kDim, {.takesTaps = true});
  auto* c = panel->AddComponent<ColorPanelController>();
  c->colorButtonTemplate = ButtonTemplate(panel);
  for (const PanelColour& p : content.panel) c->colors.push_back(p.color);
  c->raycaster = canvas->GetComponent<GraphicRaycaster>();
  return c;
}

}  // namespace

LevelUi BuildUi(Scene& scene, Object* parent, const ColouringContent& content) {
  LevelUi ui;
  ui.canvas = ui::AddCanvas(parent, "ColoringCanvas", kSortOrder);
  Object* playBar = scene.CreateObject("PlayBar", ui.canvas);  // the slider's own switch for the start screen
  playBar->AddComponent<RectTransform>()->Stretch();
  ui.paintSlider = PaintSlider(playBar);
  ui.panel = Panel(ui.canvas, content);
  ui.continueBtn = ui::MakeButton(ui.canvas, "ContinueBtn", ui::kBottom, {0, 210}, {560, 170},
                                  {palette::kGreen, "CONTINUE", 76, nullptr, ui::ButtonLayout::FullFace})
                       ->object();
  ui.continueBtn->SetActive(false);
  ui.stickHint = ui::Node(ui.canvas, "StickHint", ui::kBottom, {0, 330}, {900, 140});
  ui::Label(ui.stickHint, "Text", "TAP TO STICK", 84, Color::White(), true, ui::TextFit::Keep);
  ui.stickHint->SetActive(false);
  return ui;
}

}  // namespace game::colouring
