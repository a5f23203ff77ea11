// The colouring level's own UI: the paint slider at the top, the colour panel and the continue
// button at the bottom. One canvas and one ray caster, which the panel registers with the spray
// tool, so no touch on any of it paints.
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/colouring/colouring_build.h"
#include "game/core/flow_kit.h"
#include "game/core/palette.h"

namespace game::colouring {

using namespace engine;

namespace {

constexpr int kSortOrder = 5;  // over the world, under the HUD's panels

Slider* PaintSlider(Scene& scene, Object* canvas) {
  Object* bar = flowkit::UiBox(scene, "PaintSlider", canvas, {0.5f, 1}, {0, -330}, {640, 56});
  Image* back = flowkit::SpriteImage(bar, BuiltinSprite::Pill, palette::kDim);
  back->raycastTarget = false;
  Object* fill = flowkit::UiBox(scene, "Fill", bar, {0.5f, 0.5f}, {}, {});
  fill->GetComponent<RectTransform>()->Stretch(8);
  flowkit::SpriteImage(fill, BuiltinSprite::Pill, palette::kGreen)->raycastTarget = false;
  auto* slider = bar->AddComponent<Slider>();
  slider->interactable = false;
  slider->fillRect = fill->GetComponent<RectTransform>();
  return slider;
}

// The button every colour button is copied from: a white disc (tinted with the colour) in a ring.
ColorButtonView* ButtonTemplate(Scene& scene, Object* panel) {
  Object* t = flowkit::UiBox(scene, "ColorButton", panel, {0.5f, 0.5f}, {0, 10}, {132, 132});
  flowkit::SpriteImage(t, BuiltinSprite::Ring, Color::White());
  Object* swatch = flowkit::UiBox(scene, "Swatch", t, {0.5f, 0.5f}, {}, {104, 104});
  flowkit::SpriteImage(swatch, BuiltinSprite::Circle, Color::White())->raycastTarget = false;
  auto* view = t->AddComponent<ColorButtonView>();
  view->buttonImage = swatch->GetComponent<Image>();
  view->button = t->AddComponent<engine::Button>();
  t->SetActive(false);  // a pattern, never tapped itself
  return view;
}

ColorPanelController* Panel(Scene& scene, Object* canvas, const ColouringContent& content) {
  Object* panel = flowkit::UiBox(scene, "ColorPickerPanel", canvas, {0.5f, 0}, {0, 430}, {1000, 190});
  flowkit::SpriteImage(panel, BuiltinSprite::Panel, palette::kDim);
  auto* c = panel->AddComponent<ColorPanelController>();
  c->colorButtonTemplate = ButtonTemplate(scene, panel);
  for (const PanelColour& p : content.panel) c->colors.push_back(p.color);
  c->raycaster = canvas->GetComponent<GraphicRaycaster>();
  return c;
}

}  // namespace

LevelUi BuildUi(Scene& scene, Object* parent, const ColouringContent& content) {
  LevelUi ui;
  ui.canvas = flowkit::AddCanvas(scene, "ColoringCanvas", parent, kSortOrder);
  Object* playBar = scene.CreateObject("PlayBar", ui.canvas);  // the slider's own switch for the start screen
  playBar->AddComponent<RectTransform>()->Stretch();
  ui.paintSlider = PaintSlider(scene, playBar);
  ui.panel = Panel(scene, ui.canvas, content);
  ui.continueBtn = flowkit::MakeButton(scene, "ContinueBtn", ui.canvas, {0.5f, 0}, {0, 210}, {560, 170}, palette::kGreen,
                                       "CONTINUE", 76)->object();
  ui.continueBtn->SetActive(false);
  ui.stickHint = flowkit::UiBox(scene, "StickHint", ui.canvas, {0.5f, 0}, {0, 330}, {900, 140});
  flowkit::Label(scene, "Text", ui.stickHint, "TAP TO STICK", 84, Color::White(), true);
  ui.stickHint->SetActive(false);
  return ui;
}

}  // namespace game::colouring
