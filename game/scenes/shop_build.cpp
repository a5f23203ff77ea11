// The customize shop's panel: the wallet's plus-fifty button, a bottom sheet with the tabs, a
// page of item squares per tab, the buy and video buttons, and the close button. The top of the
// screen stays open for the turntable.
#include "engine/audio/audio_source.h"
#include "game/core/dollar_string.h"
#include "game/core/game_sounds.h"
#include "game/hud/hud_fx.h"
#include "game/hud/hud_motion.h"
#include "game/core/ui_kit.h"
#include "game/scenes/shop_parts.h"
#include "game/scenes/shop_scene.h"
#include "game/shop/shop_art.h"
#include "game/core/level_touch.h"
#include "game/core/screen_areas.h"

namespace game::main_ui {

using namespace game::ui;
using engine::BuiltinSprite;
using engine::Object;
using shop_ui::ItemContent;
using shop_ui::TabContent;

namespace {

// Builds the customize shop, closed and ready to open. CustomizeShop creates the controller on an
// inactive object and copies the HUD's wallet and channels into it; Panel then makes the overlay
// and its sheet, and Tab and Square turn the shop's content into the containers the controller
// works on. The close button, the effects, the affordable dot, the opening callbacks and the
// previews follow, and the controller is activated last. Widgets report to the controller through
// captured pointers, and the controller keeps pointers to the widgets it changes.
const Color kPlateLocked = Color::Hex(0xc9d1e0);
constexpr float kSheetHeight = 1040;

// Returns its argument, so an object can be switched off in the same expression that creates it.
Object* Hidden(Object* o) {
  o->SetActive(false);
  return o;
}

// None of the parts catch touches, so a tap on the badge still counts for the item's button behind
// it. With an icon the text moves 22 to the right and its box narrows from 190 to 130.
Object* Badge(Object* parent, const std::string& name, Color back, const engine::Sprite* icon, const std::string& text) {
  Object* o = Node(parent, name, kBottom, {0, 12}, {200, 64});
  auto* pill = Picture(o, "Back", Builtin(BuiltinSprite::Pill), kCenter, {0, 0}, {200, 64}, back);
  pill->raycastTarget = false;
  if (icon) Picture(o, "Icon", icon, kCenter, {-62, 0}, {52, 52})->raycastTarget = false;
  Label(o, "Text", text, kCenter, {icon ? 22.0f : 0.0f, 2}, {icon ? 130.0f : 190.0f, 56}, 40)->raycastTarget = false;
  return o;
}

// One item: the frame (a button), its plate (first child), icon, price or video badge and poof.
ItemSquare Square(Object* area, CustomizeController* c, const ItemContent& item, int index, Vec2 at) {
  // Works on a copy, so the content passed in stays as it was; the caller stores the finished
  // square.
  ItemSquare s = item.square;
  s.spriteLocked = item.outline;
  s.spriteUnlocked = item.picture;
  Object* o = Node(area, "Item" + std::to_string(index), kTop, at, {270, 270});
  // Frame, plate, icon and badge all follow from whether the item is locked at this moment.
  // Nothing here updates them later; that goes through the pointers kept in the square.
  engine::Image* frame = AddPicture(o, shop_art::ItemFrame(s.Locked() ? shop_art::Frame::Locked : shop_art::Frame::Slot),
                                    Color::White(), {.takesTaps = true, .keepAspect = false});
  // The index counts within one tab and starts again at 0 in the next, so SelectItem has to be
  // read together with the tab that is open.
  AddCall(o->AddComponent<engine::Button>()->onClick, [c, index] { c->SelectItem(index); });
  auto* plate = Picture(o, "Plate", Builtin(BuiltinSprite::Panel), kCenter, {0, 0}, {236, 236},
                        s.Locked() ? kPlateLocked : Color::White());
  plate->raycastTarget = false;
  s.imgRect = frame;
  s.imgSprite = Picture(o, "Icon", s.Locked() ? s.spriteLocked : s.spriteUnlocked, kCenter, {0, 18}, {190, 190});
  s.imgSprite->raycastTarget = false;
  // Video and progress items get the "FREE" badge whether locked or not. Other items show a price
  // only while locked, so an unlocked cash item has no badge at all.
  bool video = s.rv || s.progress;
  if (video)
    s.rvObj = Badge(o, "Video", palette::kOrange, Builtin(BuiltinSprite::IconVideo), "FREE");
  else if (s.Locked())
    s.priceTag = Badge(o, "Price", palette::kInk, Builtin(BuiltinSprite::IconLock), DollarString::Get(s.price));
  Object* poof = Hidden(Node(o, "Poof", kCenter, {0, 0}, {300, 300}));
  auto* burst = poof->AddComponent<ConfettiBurst>();
  burst->count = 30;
  burst->duration = 1.2f;
  burst->speed = 1400;
  s.poof = poof;
  return s;
}

// Builds one tab: its button, its page of items and its burst effect. The index must equal the
// tab's place in itemContainerList, because ChangeTab receives it.
ItemContainer Tab(Build& b, Object* sheet, CustomizeController* c, const TabContent& content, int index) {
  ItemContainer tab;
  tab.decor = content.decor;
  tab.intSelected = content.selected;
  tab.OnSelect = content.onSelect;
  // Tabs 0, 1 and 2 land at -340, 0 and 340. At 320 wide they leave gaps of 20 and fill the span
  // from -500 to 500, inside the sheet's 1080.
  float x = -340.0f + 340 * index;
  ButtonLook look{Color::White(), content.name, 30, content.icon};
  engine::Button* button = MakeButton(sheet, "Tab" + content.name, kTop, {x, -40}, {320, 150}, look,
                                      [c, index] { c->ChangeTab(index); });
  tab.imgTab = button->object()->GetComponent<engine::Image>();
  // All pages lie in the same spot and start hidden, so no two may be shown at once.
  Object* area = Hidden(Node(sheet, "Area" + content.name, kTop, {0, -215}, {1040, 590}));
  for (size_t i = 0; i < content.items.size(); ++i) {
    // Three to a row, using whole-number division for the row: item 4 gets column 1 and row 1,
    // which is x = 0 and y = -305. Two rows need 10 + 295 + 270 = 575 of the page's 590, so six
    // items fill a page.
    Vec2 at{-340.0f + 340 * (i % 3), -10.0f - 295 * (i / 3)};
    tab.itemSquareList.push_back(Square(area, c, content.items[i], static_cast<int>(i), at));
  }
  tab.area = area;
  // Hangs on the canvas and not in the page, so hiding the page does not cut the burst short.
  Object* poof = Hidden(Node(b.canvas, "PoofFx" + content.name, kTop, {0, -420}, {760, 700}));
  poof->AddComponent<ConfettiBurst>()->count = 45;
  tab.poofFx = poof;
  return tab;
}

// The buy button, the video button and the hint text share the same place at the sheet's bottom.
// Only the buy button starts active.
void Buttons(Object* sheet, CustomizeController* c) {
  engine::Button* buy = MakeButton(sheet, "BtnUnlock", kBottom, {0, 30}, {640, 170},
                                   {palette::kGreen, "$0", 76, Builtin(BuiltinSprite::Coin)}, [c] { c->Unlock(0); });
  c->btnUnlock = buy;
  c->txtCost = buy->object()->FindChild("Label")->GetComponent<engine::Text>();
  // Remembers the label's original color while it is still untouched, so that it can be put back
  // after a change.
  c->priceColor = c->txtCost->color;
  // A refused press has its own callback, separate from the purchase given to MakeButton.
  AddCall(buy->onRefused, [c] { c->RefusePurchase(); });
  engine::Button* video = MakeButton(sheet, "BtnUnlockRv", kBottom, {0, 30}, {640, 170},
                                     {palette::kOrange, "UNLOCK", 70, Builtin(BuiltinSprite::IconVideo)},
                                     [c] { c->RVUnlock(); });
  video->interactable = false;  // until the first video check
  c->btnUnlockRv = Hidden(video->object())->GetComponent<engine::Button>();
  c->txtUnlockAt = Label(sheet, "TxtUnlockAt", "Pick an item", kBottom, {0, 60}, {640, 120}, 54, palette::kInk, false);
  c->txtUnlockAt->object()->SetActive(false);
}

// Reads videoCash for the caption, so CustomizeShop must set it before it calls Panel; a value of
// 50 gives "+50".
void PlusFifty(Build& b, Object* panel, CustomizeController* c) {
  engine::Button* plus = MakeButton(panel, "BtnPlusFifty", kTopRight, {-30, -190}, {300, 120},
                                    {palette::kOrange, "+" + std::to_string(c->videoCash), 56,
                                     Builtin(BuiltinSprite::IconVideo)},
                                    [c] { c->GetPlusFifty(); });
  plus->interactable = false;  // until the first video check
  c->btnRV = plus;
  engine::Animator* pulse = AddPulse(plus->object(), 0.05f, 0.9f);
  // The pulse is created switched off and kept in plu50Anim, through which the controller can
  // start it.
  pulse->SetEnabled(false);
  c->plu50Anim = pulse;
  // The paid dollars fly from the button to the wallet; the first to land starts the roll.
  Object* coins = Fill(b.canvas, "ShopFlyingDollars");
  Object* wallet = b.cashCoin;
  for (int i = 0; i < 6; ++i) {
    Object* o = Picture(coins, "ShopDollar" + std::to_string(i), Builtin(BuiltinSprite::Coin), kCenter, {0, 0}, {96, 96})->object();
    auto* flight = o->AddComponent<UiFlight>();
    flight->from = {plus->object()};
    flight->to = wallet;
    // A fixed scatter computed from the index, the same on each run: coin 0 gets (-50, -30) and
    // coin 3 gets (123 % 100 - 50, 69 % 60 - 30) = (-27, -21).
    flight->spread = {float((i * 41) % 100 - 50), float((i * 23) % 60 - 30)};
    AddCall(flight->onArrive, [wallet] { Restart(wallet); });
    // Only coin 0 carries this call, so six arrivals start one roll, while each arrival restarts
    // the wallet's coin.
    if (i == 0) AddCall(flight->onArrive, [c] { c->StartRollDollars(); });
    c->flyingDollarsList.push_back(Hidden(o));
  }
}

// The panel takes every tap while open; its widgets keep to the content area (clear of a notch
// and above the banner), and the sheet's backdrop runs on down to the screen's edge.
Object* Panel(Build& b, CustomizeController* c) {
  Object* panel = Hidden(Fill(b.canvas, "CustomizePanel"));
  // Fully transparent, but still a target for taps, so the scene stays visible behind it.
  AddPicture(panel, nullptr, Color(1, 1, 1, 0), {.takesTaps = true});
  panel->AddComponent<CoversLevel>();
  c->customizePanel = panel;
  Object* content = ui::ContentArea(panel, "ShopContent");
  c->txtItemName = Label(content, "ItemName", "", kTop, {0, -90}, {640, 130}, 84);
  auto* noCash = Picture(content, "NotEnoughCash", Builtin(BuiltinSprite::Pill), kTop, {0, -205}, {420, 84}, palette::kRed);
  Label(noCash->object(), "Text", "NOT ENOUGH CASH", kCenter, {0, 2}, {380, 64}, 44);
  c->notEnoughCash = Hidden(noCash->object());
  PlusFifty(b, content, c);
  Object* sheet = Node(content, "Sheet", kBottom, {0, 0}, {1080, kSheetHeight});
  // The backdrop is 1640 high and centred 300 below the sheet's middle. Its top is at 820 - 300 =
  // 520, level with the sheet's own top at 1040 / 2, and its bottom lies 600 below the sheet's.
  // The two numbers 300 and 600 must change together.
  ui::Panel(sheet, "Back", kCenter, {0, -300}, {1080, kSheetHeight + 600}, Color::Hex(0xf4f7fc));
  Buttons(sheet, c);
  // The sheet is returned and not the panel, because the tabs and the close button are attached to
  // it.
  return sheet;
}

// The positive y places the button above the sheet's top edge, clear of the tabs. Closing runs in
// the reverse order of the opening in Wire: the customize screen, the shop's controller, then the
// main controller.
void CloseButton(Object* sheet, CustomizeController* c, MainController* main) {
  engine::Button* close = MakeButton(sheet, "BtnCloseShop", kTopRight, {-30, 170}, {140, 140},
                                     {palette::kRed, "", 0, Builtin(BuiltinSprite::IconClose)}, [c, main] {
                                       c->CloseCustomizeScreen();
                                       c->CloseShop();
                                       main->CloseShop();
                                     });
  // The icon is moved and enlarged only if MakeButton produced a child of that name.
  if (Object* icon = close->object()->FindChild("Icon")) {
    auto* rt = icon->GetComponent<engine::RectTransform>();
    rt->anchoredPosition = {0, 8};
    rt->sizeDelta = {84, 84};
  }
}

void Effects(Build& b, CustomizeController* c) {
  Object* block = Hidden(Fill(b.canvas, "ShopBlockArea"));
  // An invisible full-screen picture that swallows taps while it is active.
  AddPicture(block, nullptr, Color(1, 1, 1, 0), {.takesTaps = true});
  c->blockArea = block;
  c->starPoof = b.c.starPoof;
  Object* sound = Hidden(b.scene.CreateObject("UnlockSoundFx"));
  auto* audio = sound->AddComponent<engine::AudioSource>();
  audio->clip = SoundClip(GameSound::Unlock);
  audio->volume = SoundVolume(GameSound::Unlock);
  // The sound plays when its object is activated, so the object is hidden before the source is
  // added and stays silent during the build.
  audio->playOnAwake = true;
  c->unlockSoundFx = sound;
}

// A dot on the shop button while a locked cash item is affordable.
void Notification(CustomizeController* c, engine::Button* shopButton) {
  Object* dot = Picture(shopButton->object(), "Notification", Builtin(BuiltinSprite::Circle), kTopRight, {-10, -10},
                        {56, 56}, palette::kRed)->object();
  bool affordable = false;
  // Reads the finished containers, so it must run after all tabs are built. Video and progress
  // items do not count, and an exact match does: with 200 coins a locked item priced at 200 lights
  // the dot.
  for (ItemContainer& tab : c->itemContainerList)
    for (ItemSquare& item : tab.itemSquareList)
      affordable |= item.Locked() && !item.rv && !item.progress && item.price <= c->intCurrentCoins->value;
  dot->SetActive(affordable);
  c->notification = dot;
}

void Wire(Build& b, CustomizeController* c, engine::Button* shopButton) {
  MainController* main = &b.c;
  // Copies the pointers as they are now, so the milestone map and the shop button must already be
  // stored in the controller.
  c->objsToHide = {main->milestoneObj, main->btnShop};
  if (engine::Text* level = main->txtLevel.Get()) c->objsToHide.push_back(level->object());
  // The main controller opens first, then the shop's controller, and the customize screen last.
  AddCall(shopButton->onClick, [c, main] {
    main->OpenShop();
    c->OpenShop();
    c->OpenCustomizeScreen();
  });
  // A missing channel is recorded as a content error and the shop is built without this listener.
  if (auto* reward = b.assets.Require<engine::EventObject>("OnRvReward", "Main scene, object CustomizeController, listener OnRvReward"))
    c->object()->AddComponent<engine::EventListener>(reward)->Response.Add(c, &CustomizeController::OnRVReward);
}

}  // namespace

// Entry point of the shop. The steps depend on each other: the wallet and video amount come before
// the panel, the panel before the tabs, and the tabs before the dot and the previews.
CustomizeController* CustomizeShop(Build& b, engine::Button* shopButton, const ShopContent& shop) {
  const std::string where = b.scene.Name() + " scene, object CustomizeController, field ";
  Object* o = Hidden(b.scene.CreateObject("CustomizeController", b.canvas));
  auto* c = o->AddComponent<CustomizeController>();
  // Both fields point to the HUD's own cash variable, so the shop and the HUD work on one amount.
  c->intCurrentCoins = c->intCash = b.c.intCash;
  c->intDecorActive = b.assets.Require<engine::IntVariableObject>("intDecorsActive", where + "intDecorActive");
  c->OnRVRequest = b.assets.Require<engine::EventObject>("OnRvRequest", where + "OnRVRequest");
  c->OnDecorUnlock = b.assets.Require<engine::EventObject>("OnDecorUnlock", where + "OnDecorUnlock");
  c->OnCrossPromoSetActive = b.c.OnCrossPromoSetActive;
  c->spriteSlot = shop_art::ItemFrame(shop_art::Frame::Slot);
  c->spriteHighlight = shop_art::ItemFrame(shop_art::Frame::Highlight);
  c->spriteLocked = shop_art::ItemFrame(shop_art::Frame::Locked);
  c->lockedSelection = shop_art::ItemFrame(shop_art::Frame::LockedSelection);
  c->txtCoins = b.c.txtDollars;  // the HUD's cash counter is the wallet while the shop is open
  c->videoCash = shop.videoCash;
  Object* sheet = Panel(b, c);
  // Stands in when no flow content was given, since ShopTabs is passed a reference. Being static,
  // it outlives the call.
  static const FlowContent kNoDecor;
  std::vector<TabContent> tabs = shop_ui::ShopTabs(b.assets, shop, b.flow ? *b.flow : kNoDecor, b.c.intWorld->value, where);
  // Pushed in order, so a tab's place in this list equals the index its button sends.
  for (size_t t = 0; t < tabs.size(); ++t) c->itemContainerList.push_back(Tab(b, sheet, c, tabs[t], static_cast<int>(t)));
  // Only the last tab is tested, so a decor tab has to come last in the list. It is found by the
  // name Tab gave its button, "Tab" plus the content's name.
  if (!tabs.empty() && tabs.back().decor) c->decorTab = sheet->FindChild("Tab" + tabs.back().name);
  CloseButton(sheet, c, &b.c);
  Effects(b, c);
  Notification(c, shopButton);
  Wire(b, c, shopButton);
  shop_ui::BuildPreviews(b.scene, *c, tabs);
  // Activated only now, so the controller first comes alive with its fields, tabs and previews in
  // place.
  o->SetActive(true);
  return c;
}

}  // namespace game::main_ui
