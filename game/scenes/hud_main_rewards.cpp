// The Main scene's reward screens: the skin-progress card with its buttons, the effects
// (confetti, win rays, the decor poof), the flying dollars, and the shop button.
#include "game/hud/hud_art.h"
#include "game/hud/hud_fx.h"
#include "game/hud/hud_motion.h"
#include "game/core/ui_kit.h"
#include "game/scenes/hud_main_parts.h"
#include "game/scenes/shop_scene.h"
#include "game/core/screen_areas.h"

namespace game::main_ui {

using namespace game::ui;
using engine::BuiltinSprite;
using engine::Object;

namespace {

// Returns its argument, so an object can be built, hidden and stored in one expression.
Object* Hidden(Object* o) {
  o->SetActive(false);
  return o;
}

// The glow is a child at 80% of the rays' size, so 760 gives a glow of 608. The object is returned
// active; both callers wrap it in Hidden.
Object* Rays(Object* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos, float size,
             engine::Color color) {
  Object* o = Node(parent, name, anchor, pos, {size, size});
  o->AddComponent<SunRays>()->color = color;
  Picture(o, "Glow", Builtin(BuiltinSprite::Glow), kCenter, {0, 0}, {size * 0.8f, size * 0.8f},
          engine::Color(1, 1, 0.85f, 0.75f));
  return o;
}

void SkinButtons(Build& b, Object* panel) {
  MainController* c = &b.c;
  // Every button made here starts hidden. The two offers share y -520 and the two ways out share
  // -705, so only one pair can be on show at a time. At 160 high, an offer ends at -600 and the
  // way out begins at -625, which leaves 25 units for the pulse.
  auto button = [&](const char* name, float y, ButtonLook look, std::function<void()> press) {
    engine::Button* btn = MakeButton(panel, name, kCenter, {0, y}, {680, 160}, look, std::move(press));
    return Hidden(btn->object());
  };
  const engine::Color clear(1, 1, 1, 0);
  // Offer above, way out below, apart enough that the offer's pulse never reaches it.
  c->btnDoubleSkinProgress = button("BtnDoubleSkinProgress", -520, {palette::kOrange, "x2 PROGRESS", 66,
                                    Builtin(BuiltinSprite::IconVideo)}, [c] { c->RequestDoubleProgress(); });
  AddPulse(c->btnDoubleSkinProgress.Get(), 0.04f, 0.9f);
  c->btnNoThanksSkinDouble = button("BtnNoThanksSkinDouble", -705, {clear, "No, thanks", 54},
                                    [c] { c->NoThanksDoubleSkinProgress(); });
  c->btnGetSkin = button("BtnGetSkin", -520, {palette::kGreen, "GET IT!", 72, Builtin(BuiltinSprite::IconVideo)},
                         [c] { c->GetSkin(); });
  AddPulse(c->btnGetSkin.Get(), 0.05f, 0.8f);
  c->btnSkipSkin = button("BtnSkipSkin", -705, {clear, "Lose it", 54}, [c] { c->SkipSkin(); });
  // Takes the place of the offers at the same height, so it belongs on screen only when they are
  // hidden.
  Object* notice = Hidden(Node(panel, "BtnNovideoSkin", kCenter, {0, -520}, {820, 130}));
  Panel(notice, "Back", kCenter, {0, 0}, {820, 130}, palette::kDim, false);
  Label(notice, "Text", "No video right now: item skipped", kCenter, {0, 0}, {760, 100}, 48);
  c->btnNovideoSkin = notice;
  c->tapToContinueSkinProg = Hidden(TapPrompt(panel, "TapToContinueSkinProg", "TAP TO CONTINUE", 150));
}

void FlyingCoins(Build& b) {
  MainController* c = &b.c;
  // Copies of the pointers as they are now: the top bar, LevelEnd and WorldComplete must have set
  // the three coins before this runs. Both starting places go into every flight, as the same coins
  // serve more than one screen.
  std::vector<engine::Ref<Object>> sources{b.earnCoin, b.bonusCoin};
  Object* cashCoin = b.cashCoin;
  auto coin = [&](Object* parent, const std::string& name, int i) {
    Object* o = Picture(parent, name, Builtin(BuiltinSprite::Coin), kCenter, {0, 0}, {96, 96})->object();
    auto* flight = o->AddComponent<UiFlight>();
    flight->from = sources;
    flight->to = cashCoin;
    // A scatter worked out from the index, so it is the same in every run. x stays within -60 to
    // 59 and y within -45 to 44; coin 1 gets 37 - 60 = -23 and 53 - 45 = 8. The arc varies in the
    // same way, from 120 to 199.
    flight->spread = {float((i * 37) % 120 - 60), float((i * 53) % 90 - 45)};
    flight->arc = 120 + float((i * 29) % 80);
    AddCall(flight->onArrive, [cashCoin] { Restart(cashCoin); });
    return o;
  };
  // The plain payout: a handful of coins; the first to land starts the roll.
  Object* plain = Hidden(Fill(b.canvas, "FlyingDollars"));
  // The coins are active under a hidden parent, so showing the parent releases all of them; the
  // delays run from 0 to 0.49 seconds.
  for (int i = 0; i < 8; ++i) {
    Object* o = coin(plain, "Coin" + std::to_string(i), i);
    o->GetComponent<UiFlight>()->delay = 0.07f * i;
    // Only the coin without a delay carries this call, so a payout starts the roll once and not
    // eight times.
    if (i == 0) AddCall(o->GetComponent<UiFlight>()->onArrive, [c] { c->StartRoll(); });
  }
  c->flyingDollars = plain;
  // One coin per entry for the doubled earnings and the bonus, sent one by one by the controller.
  Object* list = Fill(b.canvas, "FlyingDollarsList");
  for (int i = 0; i < 16; ++i) {
    // The other way round from the plain payout: the parent stays active and each coin is hidden,
    // so that coins can be shown singly.
    Object* o = Hidden(coin(list, "Dollar" + std::to_string(i), i));
    auto& arrive = o->GetComponent<UiFlight>()->onArrive;
    // Every coin carries both calls, as any of them may be the last one sent. The roll is started
    // before the check for the last coin, so that the check finds it under way even when a single
    // coin flies.
    arrive.Add(c, &MainController::StartRollParkingLot);
    arrive.Add(c, &MainController::CheckLastFlyingDollar);
    c->flyingDollarsList.push_back(o);
  }
}

}  // namespace

void SkinProgress(Build& b) {
  MainController& c = b.c;
  Object* screen = Hidden(Fill(b.canvas, "SkinProgObj"));
  AddPicture(screen, nullptr, palette::kDim, {.takesTaps = true});  // also keeps taps off what lies under the card
  // The dim layer covers the whole canvas, while the card and its buttons keep to the content
  // area.
  Object* panel = ContentArea(screen, "SkinProgContent");
  Object* card = Node(panel, "Card", kCenter, {0, 150}, {820, 860});
  Panel(card, "Back", kCenter, {0, 0}, {820, 860}, engine::Color::White());
  AddPop(card);
  Object* title = Node(card, "Title", kTop, {0, 50}, {600, 130});
  Panel(title, "Back", kCenter, {0, 0}, {600, 130}, palette::kPurple, false);
  Label(title, "Text", "NEW ITEM", kCenter, {0, 6}, {560, 110}, 76);
  // Created before the two item pictures, so the rays are drawn behind them.
  c.rayObj = Hidden(Rays(card, "RayObj", kCenter, {0, 20}, 760, engine::Color::Hex(0xffd23f, 0.45f)));
  c.imgSkinBackground = Picture(card, "SkinOutline", nullptr, kCenter, {0, 20}, {470, 470});
  // Same size and place as the outline, and drawn over it: the item fills up from the bottom, so a
  // fillAmount of 0.4 shows its lower 40% and the outline shows above that. Neither picture has a
  // sprite yet; both are handed to the controller. Changing the size or position of one means
  // changing the other.
  engine::Image* fill = Picture(card, "SkinFill", nullptr, kCenter, {0, 20}, {470, 470});
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Vertical;
  fill->fillOrigin = engine::FillOrigin::Bottom;
  fill->fillAmount = 0;
  c.imgSkinProg = fill;
  c.txtSkinPercent = Label(card, "SkinPercent", "0%", kCenter, {0, -310}, {400, 130}, 110, palette::kOrange);
  SkinButtons(b, panel);
  c.skinProgObj = screen;
}

// Shares b.content with the complete panel, so it has to be built before LevelEnd to be drawn
// behind it.
void WinRays(Build& b) {
  b.c.youwinFx = Hidden(Rays(b.content, "YouwinFx", kTop, {0, -380}, 1000, engine::Color::Hex(0xfff2a8, 0.28f)));
}

// Comes after the parts that set the cash, earnings and bonus coins, because FlyingCoins reads
// them at once. It also puts the confetti, the poof and the coins on the canvas itself, over what
// was added there earlier.
void Effects(Build& b) {
  MainController& c = b.c;
  Object* confetti = Hidden(Fill(b.canvas, "LevelCompleteFX"));
  confetti->AddComponent<ConfettiBurst>();
  c.levelCompleteFX = confetti;
  Object* poof = Hidden(Node(b.canvas, "StarPoof", kCenter, {0, 0}, {1080, 1200}));
  auto* burst = poof->AddComponent<ConfettiBurst>();
  burst->count = 70;
  burst->duration = 2.2f;
  c.starPoof = poof;
  c.tapToContinueDecor = Hidden(TapPrompt(b.content, "TapToContinueDecor", "TAP TO CONTINUE", 150));
  FlyingCoins(b);
}

// The shop button; it opens the customize shop (when the scene has a price list).
void ShopButton(Build& b) {
  MainController* c = &b.c;
  ButtonLook look{palette::kPurple, "", 0, Builtin(BuiltinSprite::IconShop)};
  // Made without a press action, since opening the shop is left to CustomizeShop, which is given
  // the button. With no price list the button is still created and stored, so btnShop is set
  // either way.
  engine::Button* shop = MakeButton(b.content, "BtnShop", {0, 0}, {50, 560}, {180, 180}, look, {});
  CenterIcon(shop->object(), 110);
  c->btnShop = Hidden(shop->object());
  if (b.shop) CustomizeShop(b, shop, *b.shop);
}

}  // namespace game::main_ui
