/*
 * Puts a slider, when asked for, and a confirm button on a canvas of their own, then lets two
 * event channels switch them. OnPaintDone shows the button, and OnLevelComplete turns off the
 * whole canvas. The returned struct hands out plain pointers to the parts, so a caller can fill
 * the slider while the listeners handle visibility.
 */
#include "game/minigames/spray/spray_hud.h"

#include "engine/assets/event_channel.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/core/play_ui.h"
#include "game/core/ui_kit.h"

namespace game::spray {

using namespace engine;
using namespace game::ui;

namespace {

constexpr int kSortOrder = 11;  // over the level HUD, so the button takes its press

Slider* ProgressSlider(Object* canvas) {
  // The bar hangs 250 units below its top anchor. The fill is 20 units narrower and 18 lower than
  // its backing, which leaves a rim.
  Object* bar = Node(canvas, "PaintSlider", kTop, {0, -250}, {760, 64});
  return FillSlider(bar, AddPillBar(bar, {0, 0}, {760, 56}, {740, 38}, palette::kDim, palette::kYellow).fill);
}

}  // namespace

SprayHud BuildSprayHud(Scene& scene, AssetRegistry& assets, SprayTool& tool, bool withSlider, const std::string& buttonText,
                       std::function<void()> onPress, const std::string& where) {
  SprayHud hud;
  hud.canvas = AddCanvas(scene, "SprayHud", kSortOrder);
  KeepOffUi(tool, hud.canvas->GetComponent<GraphicRaycaster>());
  ShowDuringPlay(scene, hud.canvas, assets, true);  // its slider would sit in the world-progress panel
  Object* content = Fill(hud.canvas, "Content");
  if (withSlider) hud.slider = ProgressSlider(content);
  ButtonLook look;
  look.text = buttonText;
  look.icon = Builtin(BuiltinSprite::IconCheck);
  Button* button = MakeButton(content, "ContinueBtn", kBottom, {0, 330}, {560, 170}, look, std::move(onPress));
  AddPulse(button->object(), 0.05f, 0.9f);
  hud.button = button->object();
  hud.button->SetActive(false);
  // Plain pointers are copied for the lambdas to hold by value, because a reference to the local
  // hud would dangle once this function returns.
  Object* shown = hud.button;
  Object* canvas = hud.canvas;
  if (auto* done = assets.Require<EventObject>("OnPaintDone", where + "OnPaintDone"))
    hud.canvas->AddComponent<EventListener>(done)->Response.Add([shown](const Payload*) { shown->SetActive(true); });
  if (auto* complete = assets.Require<EventObject>("OnLevelComplete", where + "OnLevelComplete"))
    hud.canvas->AddComponent<EventListener>(complete)->Response.Add([canvas](const Payload*) { canvas->SetActive(false); });
  return hud;
}

}  // namespace game::spray
