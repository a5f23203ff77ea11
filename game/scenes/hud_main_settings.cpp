// The Main scene's settings: a gear button beside the start prompt and the panel it opens, with a
// switch each for sound, music and vibration.
#include "game/core/ui_kit.h"
#include "game/hud/settings_panel.h"
#include "game/scenes/hud_main_parts.h"
#include "game/core/level_touch.h"
#include "game/core/screen_areas.h"

namespace game::main_ui {

using namespace game::ui;
using engine::BuiltinSprite;
using engine::Object;

namespace {

// Builds the settings overlay in its closed state, together with the gear that opens it. One
// SettingsPanel component on the overlay's root holds the state variables, the cross-promo channel
// and the three switch texts, and the buttons' callbacks call straight into it. SettingsButton
// needs a controller whose channels are already resolved, and it leaves both overlay and gear
// inactive, handing the gear to the controller.
engine::Text* Switch(Object* card, const std::string& name, float y, std::function<void()> press) {
  engine::Button* b = MakeButton(card, name, kCenter, {0, y}, {620, 150}, {palette::kBlue, "-", 58}, std::move(press));
  return b->object()->FindChild("Label")->GetComponent<engine::Text>();
}

}  // namespace

void SettingsButton(Build& b) {
  MainController& c = b.c;
  Object* screen = Fill(b.canvas, "SettingsPanel");
  AddPicture(screen, nullptr, palette::kDim, {.takesTaps = true});  // taps stop here while the panel is open
  screen->AddComponent<CoversLevel>();
  auto* s = screen->AddComponent<SettingsPanel>();
  s->panel = screen;
  s->intSoundOff = b.assets.Require<engine::IntVariableObject>("intSoundOff", "Main scene, SettingsPanel, intSoundOff");
  s->intVibrationOff =
      b.assets.Require<engine::IntVariableObject>("intVibrationOff", "Main scene, SettingsPanel, intVibrationOff");
  s->intMusicOff = b.assets.Require<engine::IntVariableObject>("intMusicOff", "Main scene, SettingsPanel, intMusicOff");
  // Copies the pointer the controller holds at this moment, so ResolveAssets must have filled it
  // before this runs.
  s->OnCrossPromoSetActive = c.OnCrossPromoSetActive;

  Object* content = ContentArea(screen, "SettingsContent");
  Object* card = Node(content, "Card", kCenter, {0, 40}, {800, 860});
  Panel(card, "Back", kCenter, {0, 0}, {800, 860}, engine::Color::White());
  AddPop(card);
  Label(card, "Title", "SETTINGS", kTop, {0, -50}, {560, 110}, 76, palette::kPurple, false);
  // The rows are 180 apart and 150 high, which leaves a gap of 30: this one ends at 130 - 75 = 55
  // and the next begins at -50 + 75 = 25.
  s->txtSound = Switch(card, "BtnSound", 130, [s] { s->ToggleSound(); });
  s->txtMusic = Switch(card, "BtnMusic", -50, [s] { s->ToggleMusic(); });
  s->txtVibration = Switch(card, "BtnVibration", -230, [s] { s->ToggleVibration(); });
  ButtonLook closeLook{palette::kRed, "", 0, Builtin(BuiltinSprite::IconClose)};
  engine::Button* close = MakeButton(card, "BtnCloseSettings", {1, 1}, {-24, -24}, {120, 120}, closeLook, [s] { s->Close(); });
  CenterIcon(close->object(), 70);
  screen->SetActive(false);

  ButtonLook gearLook{palette::kDim, "", 0, Builtin(BuiltinSprite::IconGear)};
  // The gear hangs in the HUD's content, not under the panel, yet its callback keeps a bare
  // pointer to the panel's component. The panel must therefore live as long as the gear.
  engine::Button* gear = MakeButton(b.content, "BtnSettings", kTopLeft, {36, -36}, {130, 130}, gearLook, [s] { s->Open(); });
  CenterIcon(gear->object(), 80);
  gear->object()->SetActive(false);
  c.btnSettings = gear->object();
}

}  // namespace game::main_ui
