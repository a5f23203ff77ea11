/*
 * Lays out a settings panel from a table of rows and connects it to the manager it is given.
 * Button presses go straight to the manager's methods; the manager's labels report back through
 * their change callbacks, so the panel keeps no values of its own. The table and the manager's
 * button list are matched by position alone, so a change in the order or number of either needs
 * the same change in the other.
 */
#include "game/services/ui/debug_room_panel.h"

#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "game/services/ui/hold_button.h"
#include "game/core/ui_kit.h"
#include "game/services/ui/services_screens.h"
#include "game/core/replay_saver.h"
#include "game/core/screen_areas.h"

namespace game::svcui {
namespace {

using namespace ::game::ui;
using engine::BuiltinSprite;
using engine::Object;
using namespace palette;

// One setting of the panel. The label is a pointer to a member, so the table can be constant and
// is applied to a manager only when the row is built.
struct Row {
  engine::Ref<DebugLabel> PellamManager::*label;
  const char* title;
  const char* hint;
  BuiltinSprite icon;
  Color color;  // the icon's disc; white icons sit on it, coloured ones on a light disc
  bool whiteIcon;
};

// In the order of the manager's buttons.
const Row kRows[] = {
    {&PellamManager::txtTimer, "Ad cooldown", "seconds between ads", BuiltinSprite::IconVideo, kPurple, true},
    {&PellamManager::txtFirstLevel, "First ad level", "ads from this level on", BuiltinSprite::Pin, kCloud, false},
    {&PellamManager::txtGameplayVar, "Gameplay", "1 feedback \xE2\x80\xA2 2 colouring", BuiltinSprite::IconGear, kOrange, true},
    {&PellamManager::txtJumpToLevel, "Jump to level", "counted over all worlds", BuiltinSprite::IconArrow, kBlue, true},
    {&PellamManager::txtCash, "Cash", "0 to 9999", BuiltinSprite::Coin, kCloud, false},
    {&PellamManager::txtSkinProgress, "Skin progress", "towards the next reward", BuiltinSprite::Star, kCloud, false},
};

// Shows the manager's label text now and whenever it changes.
void Mirror(DebugLabel* label, engine::Text* value) {
  // A missing label leaves the value box empty, and the row's buttons still work.
  if (!label || !value) return;
  // Copied once by hand because the callback reports only later changes.
  value->text = label->text;
  // The callback holds a reference that it checks on each call, since the label can outlive the
  // panel's text.
  engine::Ref<engine::Text> shown(value);
  label->onChanged = [shown](const std::string& t) {
    if (engine::Text* v = shown.Get()) v->text = t;
  };
}

// Plus and minus drawn as bars: the font's minus is a short dash beside its plus.
void AddStepButton(Object* card, const PellamManager::DebugButton& b, PellamManager& m, float x, Color face,
                   bool plus) {
  // The look has no text or icon, since the sign is drawn below from bars: a plus is the minus bar
  // with an upright of the same size turned on end.
  ButtonLook look;
  look.face = face;
  auto* button = MakeButton<HoldButton>(card, b.label, {1, 0.5f}, {x, 0}, {116, 116}, look);
  button->onClick.Add(&m, b.press);
  Pill(button->object(), "Bar", kCenter, {0, 5}, {54, 16}, Color::White());
  if (plus) Pill(button->object(), "Upright", kCenter, {0, 5}, {16, 54}, Color::White());
}

// Row i uses buttons 2i for plus and 2i + 1 for minus: row 3, the level jump, takes buttons 6 and
// 7.
void AddRow(Object* canvas, int index, const Row& row, PellamManager& m) {
  const auto& buttons = PellamManager::DebugRoomButtons();
  // Rows are 172 tall and 196 apart, leaving gaps of 24; the sixth starts at 300 + 5 * 196 = 1280
  // below the top.
  Object* card = Card(canvas, std::string("Row") + std::to_string(index), kTop, {0, -300.0f - index * 196.0f},
                      {940, 172});
  Object* disc = Picture(card, "Disc", Builtin(BuiltinSprite::Circle), {0, 0.5f}, {26, 0}, {100, 100}, row.color)->object();
  Picture(disc, "Icon", Builtin(row.icon), kCenter, {0, 0}, row.whiteIcon ? Vec2{62, 62} : Vec2{74, 74}, Color::White());
  engine::Text* title = Label(Node(card, "Title", {0, 0.5f}, {144, 26}, {340, 64}), "Text", row.title, 44, kInk, false);
  engine::Text* hint = Label(Node(card, "Hint", {0, 0.5f}, {144, -34}, {340, 46}), "Text", row.hint, 29, kMuted, false);
  title->horizontalAlign = hint->horizontalAlign = engine::HAlign::Left;
  // Minus, value and plus are measured from the card's right edge. The value box covers 140 to
  // 326, between plus, which ends at 138, and minus, which starts at 336.
  AddStepButton(card, buttons[2 * index + 1], m, -336, kRed, false);
  Object* box = Pill(card, "Value", {1, 0.5f}, {-140, 0}, {186, 106}, kCloud)->object();
  engine::Text* value = Label(box, "Text", "", 54, kBlue, false);
  AddStepButton(card, buttons[2 * index], m, -22, kGreen, true);
  Mirror((m.*row.label).Get(), value);
}

// The backdrop fills the canvas; the rest goes in the returned content area.
Object* AddBackdropAndTitle(Object* screen) {
  // On the screen itself, so the colour also fills the margins outside the content area.
  AddPicture(Fill(screen, "Backdrop"), Builtin(BuiltinSprite::White), Color::Hex(0x4f9dff), {.keepAspect = false});
  Object* canvas = ui::ContentArea(screen);
  Picture(canvas, "Shine", Builtin(BuiltinSprite::Glow), kTop, {0, 300}, {1500, 1000}, Color(1, 1, 1, 0.35f));
  Object* header = Pill(canvas, "Header", kTop, {0, -64}, {720, 136}, kOrange)->object();
  Picture(header, "Gear", Builtin(BuiltinSprite::IconGear), {0, 0.5f}, {34, 0}, {84, 84}, Color::White());
  Label(Node(header, "Title", {0.5f, 0.5f}, {44, 4}, {560, 110}), "Text", "DEBUG ROOM", 70, Color::White(), true);
  Label(Node(canvas, "Subtitle", kTop, {0, -214}, {900, 56}), "Text",
        "Hold + or - to count fast \xE2\x80\xA2 saved when you press Play", 34, Color::White(), true)
      ->wordWrap = false;
  return canvas;
}

}  // namespace

void BuildDebugRoomWidgets(Object* panel, PellamManager& m) {
  const auto& buttons = PellamManager::DebugRoomButtons();
  const int rows = static_cast<int>(std::size(kRows));
  // Six rows need 2 * 6 + 1 = 13 buttons. With any other count the indexes in AddRow could pair a
  // row with the wrong operation or run past the list, so nothing is built.
  if (!panel || static_cast<int>(buttons.size()) != 2 * rows + 1) {
    engine::Log::Error("Debug room: " + std::to_string(buttons.size()) + " buttons for " + std::to_string(rows) +
                       " rows; the panel is left empty");
    return;
  }
  panel->CreateChild("EventSystem")->AddComponent<engine::EventSystem>();  // the start scene has no other
  Object* canvas = AddBackdropAndTitle(AddCanvas(panel, "Canvas", 10));
  for (int r = 0; r < rows; ++r) AddRow(canvas, r, kRows[r], m);
  ButtonLook look{kGreen, "PLAY", 84, Builtin(BuiltinSprite::IconPlay), ButtonLayout::Centred};
  // Play is the last entry of the list. It is made without HoldButton, so holding it does not
  // repeat.
  MakeButton(canvas, buttons.back().label, kBottom, {-150, 50}, {600, 190}, look)->onClick.Add(&m, buttons.back().press);
  // The session so far as a journal, for a tester to send with a fault.
  ButtonLook save{kBlue, "Save replay", 40, nullptr, ButtonLayout::Centred};
  // The one button here that is not in the manager's list, so the count check above leaves it out.
  MakeButton(canvas, "SaveReplay", kBottom, {330, 90}, {320, 110}, save)->onClick.Add([](const engine::Payload*) { SaveReplay(); });
}

}  // namespace game::svcui
