#include "game/services/ui/cross_promo_card.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/services/ui/services_ui_kit.h"
#include "game/core/screen_areas.h"

namespace game::svcui {

using engine::BuiltinSprite;
using engine::Object;
using namespace palette;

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
  bubbleLeft_ = bubbleSeconds;
  SetShown(bubble, true);
}

CrossPromoCard* BuildCrossPromoCard(Object* widget) {
  Object* canvas = ui::ContentArea(AddCanvas(widget, "CrossPromoCanvas", kCrossPromoSortOrder));
  auto* card = widget->AddComponent<CrossPromoCard>();
  Picture(canvas, "CrossPromoShadow", BuiltinSprite::PanelShadow, {1, 0}, {-4, 530}, {260, 304}, Color(0, 0, 0, 0.28f));
  Object* face = ButtonFace(canvas, "CrossPromoCard", {1, 0}, {-34, 560}, {200, 244},
                            {Color::White(), "", 0, BuiltinSprite::Panel});
  face->AddComponent<engine::Button>()->onClick.Add(card, &CrossPromoCard::Open);
  Object* tile = Picture(face, "Icon", BuiltinSprite::Panel, kTop, {0, -18}, {164, 164}, kPurple)->object();
  Picture(tile, "Glow", BuiltinSprite::Glow, kCenter, {0, 0}, {170, 170}, Color(1, 1, 1, 0.35f));
  Picture(tile, "Splash", BuiltinSprite::Circle, kCenter, {-26, -24}, {92, 92}, kYellow);
  Picture(tile, "Drop", BuiltinSprite::Circle, kCenter, {36, 30}, {56, 56}, kPink);
  Picture(tile, "Star", BuiltinSprite::Star, kCenter, {30, -34}, {62, 62}, Color::White());
  card->icon = tile;
  Label(face, "Caption", "MORE GAMES", kBottom, {0, 12}, {190, 56}, 34, kInk, false);
  Object* badge = Picture(face, "New", BuiltinSprite::Pill, {1, 1}, {18, 22}, {100, 52}, kRed)->object();
  Label(badge, "Text", "NEW", 30, Color::White(), false);
  Object* bubble = Picture(canvas, "CrossPromoBubble", BuiltinSprite::Pill, {1, 0}, {-250, 650}, {420, 110},
                           Color::Hex(0x1d2b4a, 0.88f))->object();
  Label(bubble, "Text", "More games coming soon!", 38, Color::White(), false);
  bubble->SetActive(false);
  card->bubble = bubble;
  return card;
}

}  // namespace game::svcui
