/*
 * Builds a centred row of buttons, one per colour, by copying a template button. OnCreate makes
 * the copies, tints them and ties their clicks to OnColorChanged, which sends the colour out on
 * the event channels. OnStart hands the panel's raycaster to the spray controller.
 */
#include "game/minigames/colouring/color_panel_controller.h"

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/colouring/coloring_objects_controller.h"
#include "game/minigames/spray/spray_controller.h"

namespace game {

using namespace engine;

namespace {

// Copies field by field, so a layout field not listed here stays at its default in the copy. A
// source without a RectTransform adds none.
void CopyRect(const Object& from, Object& to) {
  const auto* a = from.GetComponent<RectTransform>();
  if (!a) return;
  auto* b = to.AddComponent<RectTransform>();
  b->anchorMin = a->anchorMin;
  b->anchorMax = a->anchorMax;
  b->pivot = a->pivot;
  b->anchoredPosition = a->anchoredPosition;
  b->sizeDelta = a->sizeDelta;
}

void CopyImage(const Object& from, Object& to) {
  const auto* a = from.GetComponent<Image>();
  if (!a) return;
  auto* b = to.AddComponent<Image>();
  b->sprite = a->sprite;
  b->type = a->type;
  b->preserveAspect = a->preserveAspect;
  b->sliceScale = a->sliceScale;
  b->color = a->color;
  b->raycastTarget = a->raycastTarget;
}

// The template's look: rect and image of it and of each of its children, in order.
Object* CopyLook(const Object& from, Object* parent) {
  Object* to = parent->CreateChild(from.name);
  CopyRect(from, *to);
  CopyImage(from, *to);
  for (auto& child : from.Children()) CopyLook(*child, to);
  return to;
}

// Finds the copy's counterpart of a template object by name, so the names of the parts the view
// refers to must be unique within the template. The root is matched by identity because
// CopyTemplate has already renamed its copy.
Object* Same(const Object* inTemplate, const Object& templateRoot, Object* copyRoot) {
  if (!inTemplate || inTemplate == &templateRoot) return copyRoot;
  return copyRoot->FindDescendant(inTemplate->name);
}

}  // namespace

void ColorButtonView::Initialize(Color color) {
  m_ButtonColor = color;
  if (buttonImage) buttonImage->color = color;
}

// CopyLook carries over rects and images alone, so the view and its button are added here and
// pointed at the copied children. Without this the view would have nothing to tint or click.
ColorButtonView* ColorPanelController::CopyTemplate(int index) {
  const ColorButtonView& t = *colorButtonTemplate;
  const Object& from = *t.object();
  Object* to = CopyLook(from, object());
  to->name = from.name + std::to_string(index);
  auto* view = to->AddComponent<ColorButtonView>();
  if (t.buttonImage)
    if (Object* o = Same(t.buttonImage->object(), from, to)) view->buttonImage = o->GetComponent<Image>();
  if (t.button) {
    Object* o = Same(t.button->object(), from, to);
    // The new button takes over pressScale but none of the template's click listeners; OnCreate
    // adds the one it needs.
    auto* b = o ? o->AddComponent<engine::Button>() : nullptr;
    if (b) b->pressScale = t.button->pressScale;
    view->button = b;
  }
  to->SetActive(true);
  return view;
}

void ColorPanelController::OnCreate() {
  if (!colorButtonTemplate) {
    Log::Warning("ColorPanelController '" + object()->name + "': no button template; the panel stays empty");
    return;
  }
  const auto* rect = colorButtonTemplate->object()->GetComponent<RectTransform>();
  // A template without a RectTransform counts as 100 wide.
  float step = (rect ? rect->sizeDelta.x : 100) + spacing;
  for (size_t i = 0; i < colors.size(); ++i) {
    ColorButtonView* view = CopyTemplate(static_cast<int>(i));
    view->Initialize(colors[i]);
    // Offsets are centred on 0: 4 colours at a step of 120 sit at -180, -60, 60 and 180. The y
    // copied from the template is kept.
    if (auto* r = view->object()->GetComponent<RectTransform>())
      r->anchoredPosition.x = (static_cast<float>(i) - (colors.size() - 1) * 0.5f) * step;
    // The listener holds plain pointers to the panel and the view, so both must live as long as
    // the button can be clicked.
    if (engine::Button* b = view->Button()) b->onClick.Add([this, view](const Payload*) { OnColorChanged(view); });
    buttons_.push_back(view);
  }
}

void ColorPanelController::OnStart() {
  if (raycaster) SprayController::AddRaycaster(raycaster.Get());
}

void ColorPanelController::OnColorChanged(ColorButtonView* button) {
  if (!button) return;
  Payload colour{Value(button->ButtonColor())};
  ColoringObjectsController* c = coloringObjectsController.Get();
  ColoringObjectsLevelSettings* level = c ? c->CurrentLevel() : nullptr;
  // The colouring channel is raised for TypeC levels alone. The spray channel gets the colour
  // whatever the level, even when there is no controller or current level.
  if (level && level->levelVar == LevelVariation::TypeC && onColorChanged) onColorChanged->Raise(colour);
  if (onChangeSprayColor) onChangeSprayColor->Raise(colour);
}

}  // namespace game
