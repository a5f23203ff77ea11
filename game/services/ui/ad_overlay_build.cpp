// The ad overlay's widgets: the full-screen card and its close question, and the banner strip.
#include <string>

#include "engine/ui/canvas.h"
#include "game/services/ui/ad_overlay.h"
#include "game/core/ui_kit.h"
#include "game/services/ui/services_screens.h"
#include "game/core/level_touch.h"
#include "game/core/screen_areas.h"

namespace game::svcui {
namespace {

using namespace ::game::ui;
using engine::BuiltinSprite;
using engine::Object;
using namespace palette;

// The playing "video": a sunny sky over hills with paint blobs drifting across it.
void BuildVideo(Object* card, AdOverlay& ad) {
  // The parts are created from back to front: sky and sun, hills, blobs, then the two badges and
  // the caption. Only the blobs and the badges are handed to the overlay, because the rest never
  // changes.
  Object* video = Node(card, "Video", kTop, {0, -150}, {820, 620});
  AddPicture(video, Builtin(BuiltinSprite::Panel), kGreen);
  Picture(video, "Sky", Builtin(BuiltinSprite::Panel), kTop, {0, 0}, {820, 450}, Color::Hex(0x5fb4ff));
  Picture(video, "Sun", Builtin(BuiltinSprite::Glow), {1, 1}, {-10, 0}, {260, 260}, Color::Hex(0xfff3b0, 0.9f));
  Picture(video, "SunDisc", Builtin(BuiltinSprite::Circle), {1, 1}, {-65, -55}, {150, 150}, kYellow);
  Pill(video, "HillBack", {0, 0}, {24, 120}, {420, 150}, Color::Hex(0x7ddc8c));
  Pill(video, "Hill", {1, 0}, {-20, 100}, {500, 170}, Color::Hex(0x34b84f));
  const Color blobColors[3] = {kPink, kOrange, kPurple};
  const float blobSizes[3] = {150, 115, 130};
  // The blobs start at the centre only until the first Refresh. Animate then sets their positions
  // around its own three home points, which are offsets from this same centre anchor, so changing
  // the anchor here would shift the whole drift.
  for (int i = 0; i < 3; ++i)
    ad.blobs[i] = Picture(video, "Blob" + std::to_string(i), Builtin(BuiltinSprite::Circle), kCenter, {0, 0},
                          {blobSizes[i], blobSizes[i]}, blobColors[i])->object();
  Object* play = Picture(video, "PlayBadge", Builtin(BuiltinSprite::Circle), kCenter, {0, 10}, {200, 200},
                         Color(1, 1, 1, 0.93f))->object();
  Picture(play, "Icon", Builtin(BuiltinSprite::IconPlay), kCenter, {8, 0}, {110, 110}, kBlue);
  ad.playBadge = play;
  // Shares the play badge's spot. Refresh shows exactly one of the two, depending on whether the
  // video has finished.
  Object* done = Picture(video, "EndBadge", Builtin(BuiltinSprite::Circle), kCenter, {0, 10}, {220, 220}, kGreen)->object();
  Picture(done, "Icon", Builtin(BuiltinSprite::IconCheck), kCenter, {0, 0}, {130, 130}, Color::White());
  done->SetActive(false);
  ad.endBadge = done;
  Label(Node(video, "Caption", kBottom, {0, 36}, {760, 96}), "Text", "Splash into colour!", 64, Color::White(), true);
}

void BuildCard(Object* screen, AdOverlay& ad) {
  // The parts hang from the card's top edge, each placed below the one before. The video starts at
  // 150 and is 620 tall, so it ends at 770; the bar follows at 812, the countdown at 884 and the
  // hint at 994, ending at 1058 of the card's 1130. Making one part taller means moving those
  // under it.
  Object* card = Card(screen, "AdCard", kCenter, {0, 30}, {900, 1130});
  ad.card = card;
  Object* badge = Pill(card, "Badge", {0, 1}, {36, -36}, {124, 70}, kYellow)->object();
  Label(badge, "Text", "AD", 42, kInk, false);
  Label(Node(card, "Title", kTop, {0, -38}, {560, 90}), "Text", "Sponsored video", 56, kInk, false);
  BuildVideo(card, ad);
  Object* bar = Pill(card, "Progress", kTop, {0, -812}, {760, 46}, kCloud)->object();
  // The inset of 7 on each side leaves 46 - 2 * 7 = 32 of the bar's height, the same number
  // RoundEnds gets below.
  Object* fill = Fill(bar, "Fill", 7);
  RoundEnds(*AddPicture(fill, Builtin(BuiltinSprite::Pill), kOrange), 32);
  // Refresh moves only the right anchor, so the fill grows from the left: 3 s into a 12 s video
  // puts it at 0.25 of the bar.
  ad.progressFill = fill->GetComponent<engine::RectTransform>();
  // Both texts start empty because Show calls Refresh, which writes them before the ad is first
  // seen.
  ad.countdown = Label(Node(card, "Countdown", kTop, {0, -884}, {800, 100}), "Text", "", 66, kInk, false);
  ad.hint = Label(Node(card, "Hint", kTop, {0, -994}, {800, 64}), "Text", "", 40, kMuted, false);
}

// Builds the countdown pill and the close button in the same corner, where Refresh shows at most
// one of them, and the question that PressClose raises for an unfinished rewarded video.
void BuildCloseControls(Object* screen, AdOverlay& ad) {
  Object* corner = ui::SafeArea(screen);  // the close button stays clear of a notch
  Object* wait = Pill(corner, "AdCloseWait", {1, 1}, {-40, -56}, {250, 96},
                         Color::Hex(0x1d2b4a, 0.75f))->object();
  ad.closeWaitText = Label(wait, "Text", "", 40, Color::White(), false);
  ad.closeWait = wait;
  ButtonLook x{.face = kInk,
               .fontSize = 0,
               .icon = Builtin(BuiltinSprite::IconClose),
               .layout = ButtonLayout::Centred,
               .shape = BuiltinSprite::Circle};
  auto* close = MakeButton(corner, "AdClose", {1, 1}, {-40, -40}, {130, 130}, x);
  close->onClick.Add(&ad, &AdOverlay::PressClose);
  ad.closeButton = close->object();

  // Placed on the screen and not in the safe area, so its dimming reaches the edges. Its picture
  // takes taps, which keeps the card behind it from being pressed while the question is up.
  Object* ask = Fill(screen, "AdConfirm");
  AddPicture(ask, Builtin(BuiltinSprite::White), Color::Hex(0x0b1020, 0.55f), {.takesTaps = true, .keepAspect = false});
  Object* box = Card(ask, "Box", kCenter, {0, 0}, {820, 560});
  Label(Node(box, "Title", kTop, {0, -60}, {740, 96}), "Text", "Close the video?", 62, kInk, false);
  // This wording fits every case in which the question appears: an interstitial never raises it,
  // and neither does a finished video.
  Label(Node(box, "Body", kTop, {0, -170}, {740, 70}), "Text", "You will lose your reward.", 44, kMuted, false);
  MakeButton(box, "AdKeepWatching", kBottom, {-188, 60}, {350, 150}, {kGreen, "Keep watching", 44, nullptr, ButtonLayout::Centred})
      ->onClick.Add(&ad, &AdOverlay::KeepWatching);
  MakeButton(box, "AdCloseAnyway", kBottom, {188, 60}, {350, 150}, {.face = Color::Hex(0xe3e8f0), .text = "Close", .fontSize = 50, .layout = ButtonLayout::Centred, .textColor = kInk})
      ->onClick.Add(&ad, &AdOverlay::CloseAnyway);
  // Hidden to match confirming_, which starts false.
  ask->SetActive(false);
  ad.confirm = ask;
}

// A strip along the bottom of the safe area of any screen, above a home bar.
void BuildBanner(Object* root, AdOverlay& ad) {
  // The banner has a canvas of its own beside the ad screen, so SetBannerShown can switch it
  // without touching the full-screen ad, and Hide leaves it as it is.
  Object* canvas = AddCanvas(root, "AdBanner", kBannerSortOrder);
  Object* strip = ui::SafeArea(canvas)->CreateChild("Strip");
  auto* rt = strip->AddComponent<engine::RectTransform>();
  // Anchored to both bottom corners with a width delta of 0, the strip is as wide as the safe
  // area; the pivot at the bottom makes its height grow upwards.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0};
  rt->pivot = {0.5f, 0};
  rt->sizeDelta = {0, ui::kBannerHeight};
  AddPicture(strip, Builtin(BuiltinSprite::White), Color::White(), {.takesTaps = true, .keepAspect = false});  // the game below never gets a tap on it
  Object* line = strip->CreateChild("Edge");
  auto* lrt = line->AddComponent<engine::RectTransform>();
  // Stretched along the strip's top edge with the pivot at the top, so the 5 units of line lie
  // inside the strip and add nothing to its height.
  lrt->anchorMin = {0, 1};
  lrt->anchorMax = {1, 1};
  lrt->pivot = {0.5f, 1};
  lrt->sizeDelta = {0, 5};
  AddPicture(line, Builtin(BuiltinSprite::White), Color::Hex(0x1d2b4a, 0.15f), {.keepAspect = false});
  Object* badge = Pill(strip, "Badge", {0, 0.5f}, {22, 0}, {80, 50}, kYellow)->object();
  Label(badge, "Text", "AD", 28, kInk, false);
  Object* icon = Picture(strip, "Icon", Builtin(BuiltinSprite::Panel), {0, 0.5f}, {118, 0}, {112, 112}, kPink)->object();
  Picture(icon, "Glyph", Builtin(BuiltinSprite::IconPlay), kCenter, {4, 0}, {60, 60}, Color::White());
  // The side insets clear the neighbours. The icon ends at 118 + 112 = 230, so text from 252
  // leaves 22; the green pill takes 28 + 210 = 238 from the right, so 262 leaves 24.
  engine::Text* head = Label(HSpan(strip, "Head", 252, 262, 20, 60), "Text", "Splash into colour!", 42, kInk, false);
  engine::Text* sub =
      Label(HSpan(strip, "Sub", 252, 262, -32, 44), "Text", "Sponsored \xE2\x80\xA2 test ad", 30, kMuted, false);
  // One line each, starting at the same left edge, however narrow the strip gets.
  head->horizontalAlign = sub->horizontalAlign = engine::HAlign::Left;
  head->wordWrap = sub->wordWrap = false;
  Object* cta = Pill(strip, "Open", {1, 0.5f}, {-28, 0}, {210, 92}, kGreen)->object();
  Label(cta, "Text", "OPEN", 40, Color::White(), true);
  canvas->SetActive(false);
  // The canvas is kept, not the strip, so one switch hides everything in the banner.
  ad.banner = canvas;
}

}  // namespace

// The component sits on the root, which stays active, while the screen and the banner are separate
// children switched on and off. Both start hidden, and the overlay is returned with all its widget
// references set.
AdOverlay* BuildAdOverlay(Object* parent) {
  Object* root = parent->CreateChild("AdOverlay");
  auto* ad = root->AddComponent<AdOverlay>();
  Object* screen = AddCanvas(root, "AdScreen", kAdSortOrder);
  screen->AddComponent<CoversLevel>();
  // Covers the whole screen and takes taps, so a touch beside the card does not reach the game.
  AddPicture(Fill(screen, "AdBackdrop"), Builtin(BuiltinSprite::White), Color::Hex(0x0b1020, 0.86f),
             {.takesTaps = true, .keepAspect = false});
  BuildCard(screen, *ad);
  BuildCloseControls(screen, *ad);
  screen->SetActive(false);
  ad->screen = screen;
  BuildBanner(root, *ad);
  return ad;
}

}  // namespace game::svcui
