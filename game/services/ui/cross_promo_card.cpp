/*
 * Builds a small promotion card and runs its two bits of motion: the icon's steady bob and the
 * speech bubble that answers a tap. The button calls Open, which shows the bubble and sets its
 * time left; OnUpdate counts that down by frame time and hides the bubble again. Nothing else
 * happens on a tap.
 */
#include "game/services/ui/cross_promo_card.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/ui_kit.h"
#include "game/services/ui/services_screens.h"
#include "game/core/screen_areas.h"

namespace game::svcui {

using namespace ::game::ui;
using engine::BuiltinSprite;
using engine::Object;
using namespace palette;

// Starting afresh matters when the widget was hidden with its bubble up: the old bubble does not
// come back with the card.
void CrossPromoCard::OnEnable() {
  age_ = bubbleLeft_ = 0;
  SetShown(bubble, false);
}

void CrossPromoCard::OnUpdate() {
  float dt = engine::Engine::Get().DeltaTime();
  age_ += dt;
  if (auto* rt = icon.Get() ? icon.Get()->GetComponent<engine::RectTransform>() : nullptr)
    rt->visualScale = 1 + 0.05f * std::sin(age_ * 3.2f);  // a gentle bob that catches the eye
  if (bubbleLeft_ <= 0) return;
  bubbleLeft_ -= dt;
  if (bubbleLeft_ <= 0) SetShown(bubble, false);
}

void CrossPromoCard::Open() {
  engine::Log::Info("CrossPromo: card tapped");
  // A tap while the bubble is up restarts the full time and does not add to it.
  bubbleLeft_ = bubbleSeconds;
  SetShown(bubble, true);
}

CrossPromoCard* BuildCrossPromoCard(Object* widget) {
  Object* canvas = ui::ContentArea(AddCanvas(widget, "CrossPromoCanvas", kCrossPromoSortOrder));
  auto* card = widget->AddComponent<CrossPromoCard>();
  // Reaches 30 past the card on every side: 200 + 60 = 260 wide, 244 + 60 = 304 tall, with both
  // offsets moved by 30.
  Picture(canvas, "CrossPromoShadow", Builtin(BuiltinSprite::PanelShadow), {1, 0}, {-4, 530}, {260, 304}, Color(0, 0, 0, 0.28f));
  Object* face = ButtonFace(canvas, "CrossPromoCard", {1, 0}, {-34, 560}, {200, 244},
                            {.face = Color::White(), .fontSize = 0, .shape = BuiltinSprite::Panel});
  face->AddComponent<engine::Button>()->onClick.Add(card, &CrossPromoCard::Open);
  Object* tile = Picture(face, "Icon", Builtin(BuiltinSprite::Panel), kTop, {0, -18}, {164, 164}, kPurple)->object();
  Picture(tile, "Glow", Builtin(BuiltinSprite::Glow), kCenter, {0, 0}, {170, 170}, Color(1, 1, 1, 0.35f));
  Picture(tile, "Splash", Builtin(BuiltinSprite::Circle), kCenter, {-26, -24}, {92, 92}, kYellow);
  Picture(tile, "Drop", Builtin(BuiltinSprite::Circle), kCenter, {36, 30}, {56, 56}, kPink);
  Picture(tile, "Star", Builtin(BuiltinSprite::Star), kCenter, {30, -34}, {62, 62}, Color::White());
  card->icon = tile;
  Label(Node(face, "Caption", kBottom, {0, 12}, {190, 56}), "Text", "MORE GAMES", 34, kInk, false);
  Object* badge = Pill(face, "New", {1, 1}, {18, 22}, {100, 52}, kRed)->object();
  Label(badge, "Text", "NEW", 30, Color::White(), false);
  // A child of the canvas, beside the card and outside its button face.
  Object* bubble = Pill(canvas, "CrossPromoBubble", {1, 0}, {-250, 650}, {420, 110},
                           Color::Hex(0x1d2b4a, 0.88f))->object();
  Label(bubble, "Text", "More games coming soon!", 38, Color::White(), false);
  bubble->SetActive(false);
  card->bubble = bubble;
  return card;
}

}  // namespace game::svcui
