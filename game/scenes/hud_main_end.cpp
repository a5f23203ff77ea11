// The Main scene's end screens: the failed panel, the complete panel (ribbon, world progress,
// stars, earnings, the video multiplier offer) and the world-complete bonus.
#include <functional>
#include <memory>

#include "engine/ui/slider.h"
#include "game/hud/hud_fx.h"
#include "game/hud/hud_motion.h"
#include "game/core/ui_kit.h"
#include "game/hud/multiplier_trigger.h"
#include "game/scenes/hud_main_parts.h"

namespace game::main_ui {

using namespace game::ui;
using engine::BuiltinSprite;
using engine::Object;

namespace {

// The ribbon's back and text are children of one node, so they pop as a unit. onShown is passed on
// to that pop; left empty, the ribbon has nothing to start.
Object* Ribbon(Object* parent, const std::string& name, const std::string& text, engine::Color color, float y,
               std::function<void()> onShown = {}) {
  Object* o = Node(parent, name, kTop, {0, y}, {900, 170});
  Panel(o, "Back", kCenter, {0, 0}, {900, 170}, color);
  Label(o, "Text", text, kCenter, {0, 8}, {840, 140}, 92);
  AddPop(o, 0, 0.2f, std::move(onShown));
  return o;
}

// The world's progress bar under the ribbon; the panel's pop starts its count.
void ProgressBar(Build& b, Object* panel) {
  Object* bar = Node(panel, "ProgressBar", kTop, {0, -640}, {700, 56});
  // The fill is 12 units smaller than the track both ways, which leaves a rim of 6 around it. The
  // slider sits on the track's back and drives the fill.
  PillBar track = AddPillBar(bar, {-60, 0}, {560, 44}, {548, 32}, palette::kDim, palette::kYellow);
  b.c.progressSlider = FillSlider(track.back->object(), track.fill);
  b.c.txtPercent = Label(bar, "Percent", "0%", kCenter, {290, 0}, {150, 64}, 50);
  Label(bar, "Caption", "LEVELS OF THIS WORLD DONE", kCenter, {-60, 52}, {560, 46}, 36);
  auto* anim = AddPulse(bar, 0.04f, 0.6f);
  anim->SetEnabled(false);  // switched on when the count starts
  b.c.progressAnim = anim;
  bar->SetActive(false);
}

// Each slot holds a faint flat star that shows with the row and a bright one over it that starts
// hidden, so a star not won stays visible as an empty place. The middle slot is larger and 40
// units higher than its neighbours; with centres 250 apart and half widths of 125 and 100, 25
// units stay free between them. starList runs from left to right.
void Stars(Build& b, Object* panel) {
  Object* row = Node(panel, "StarObj", kTop, {0, -720}, {800, 260});
  const float xs[] = {-250, 0, 250}, ys[] = {-20, 20, -20}, sizes[] = {200, 250, 200};
  for (int i = 0; i < 3; ++i) {
    Object* slot = Node(row, "Slot" + std::to_string(i), kCenter, {xs[i], ys[i]}, {sizes[i], sizes[i]});
    Picture(slot, "Empty", Builtin(BuiltinSprite::StarFlat), kCenter, {0, 0}, {sizes[i], sizes[i]},
            engine::Color::Hex(0x1d2b4a, 0.35f));
    Object* star = Picture(slot, "Star", Builtin(BuiltinSprite::Star), kCenter, {0, 0}, {sizes[i], sizes[i]})->object();
    AddPop(star, 0, 0.1f);
    star->SetActive(false);
    b.c.starList.push_back(star);
  }
  row->SetActive(false);
  b.c.starObj = row;
}

void Earnings(Build& b, Object* panel) {
  Object* earn = Node(panel, "EarnObj", kTop, {0, -1000}, {560, 150});
  Object* coin = Picture(earn, "Coin", Builtin(BuiltinSprite::Coin), kCenter, {-170, 0}, {130, 130})->object();
  // Effects copies this pointer into the coins' flights, so LevelEnd has to run before it.
  b.earnCoin = coin;
  b.c.txtEarn = Label(earn, "Earn", "+10", kCenter, {70, 4}, {340, 140}, 120, palette::kYellow);
  AddPop(earn);
  earn->SetActive(false);
  b.c.earnObj = earn;
}

// The needle sweeps over x2..x5 zones; the button pays the zone it stops on.
void DoubleOffer(Build& b, Object* panel) {
  // The button's handler captures this pointer and not b, since it runs long after the building is
  // done: the controller must outlive the button, while Build need not.
  MainController* c = &b.c;
  Object* offer = Node(panel, "BtnDouble", kTop, {0, -1190}, {800, 330});
  auto* trigger = offer->AddComponent<MultiplierTrigger>();
  trigger->intMultiplier = c->intMultiplier;
  trigger->intStars = c->intStars;
  Object* bar = Node(offer, "Multiplier", kTop, {0, 0}, {770, 120});
  // The values mirror around the middle, and the colours follow them, so equal multipliers look
  // alike on both sides. Both arrays need one entry for each of the seven zones.
  const int multipliers[] = {2, 3, 4, 5, 4, 3, 2};
  const engine::Color colours[] = {palette::kBlue, palette::kGreen, palette::kOrange, palette::kRed,
                                   palette::kOrange, palette::kGreen, palette::kBlue};
  auto* sweep = bar->AddComponent<MultiplierSweep>();
  // Distance from the middle of the bar to the middle of an outer zone: 385 - 55 = 330. The bar's
  // width and the zone count are written out here and again in the loop, so they have to change
  // together.
  sweep->halfWidth = 770.0f / 2 - 770.0f / 14;
  for (int i = 0; i < 7; ++i) {
    // Zones are 110 apart, a seventh of the bar: i = 0 gives -330, i = 3 gives 0 and i = 6 gives
    // 330. At 104 wide they leave gaps of 6.
    float x = -385 + 110 * i + 55;
    auto* zone = Panel(bar, "Zone" + std::to_string(i), kCenter, {x, 0}, {104, 96}, colours[i], false);
    Label(zone->object(), "Text", "x" + std::to_string(multipliers[i]), kCenter, {0, 4}, {100, 80}, 54);
    int n = multipliers[i];
    // One response is added per zone, from left to right, so the index in zones matches the zone
    // on the bar. Each carries its own multiplier as a fixed argument.
    sweep->zones.emplace_back();
    sweep->zones.back().Add(trigger, &MultiplierTrigger::SetMultiplier, n);
  }
  // A white bar with a dark rim, standing across the zones.
  auto* needle = Picture(bar, "Needle", Builtin(BuiltinSprite::Pill), kCenter, {0, 0}, {30, 150}, palette::kInk);
  Picture(needle->object(), "Core", Builtin(BuiltinSprite::Pill), kCenter, {0, 0}, {16, 136});
  sweep->needle = needle->object()->GetComponent<engine::RectTransform>();
  ButtonLook look{palette::kGreen, "+20", 78, Builtin(BuiltinSprite::IconVideo)};
  // The sweep stops before the request is made, so the needle cannot move on to another zone while
  // the request is being handled.
  engine::Button* button = MakeButton(offer, "Claim", kTop, {0, -150}, {640, 170}, look, [c, sweep] {
    sweep->Stop();
    c->RequestDouble();
  });
  // The trigger works on the button's own caption, which is found by name: MakeButton has to call
  // that child "Label".
  trigger->txtMultiplier = button->object()->FindChild("Label")->GetComponent<engine::Text>();
  AddPulse(button->object(), 0.04f, 0.9f);
  offer->SetActive(false);
  b.c.btnDouble = offer;
}

void PlainChoices(Build& b, Object* panel) {
  MainController* c = &b.c;
  ButtonLook plain{engine::Color(1, 1, 1, 0), "No, thanks", 54};
  // Built without a press action; the one added below hides both choices before it starts the
  // payout, so neither can be pressed again during it.
  engine::Button* no = MakeButton(panel, "BtnNothanks", kTop, {0, -1545}, {460, 100}, plain, {});
  // Taking the plain payout closes the offer, so a video cannot pay on top of it.
  AddCall(no->onClick, [c] {
    SetShown(c->btnDouble, false);
    SetShown(c->btnNothanks, false);
    c->ShowFlyingDollarsDefault();
  });
  no->object()->SetActive(false);
  c->btnNothanks = no->object();

  // Lies within the area of the double offer, so the two are meant to take turns and not to show
  // together.
  Object* notice = Node(panel, "BtnNoVideo", kTop, {0, -1220}, {780, 130});
  Panel(notice, "Back", kCenter, {0, 0}, {780, 130}, palette::kDim, false);
  Picture(notice, "Icon", Builtin(BuiltinSprite::IconVideo), kCenter, {-300, 0}, {90, 90}, engine::Color(1, 1, 1, 0.8f));
  Label(notice, "Text", "No video right now", kCenter, {50, 0}, {600, 100}, 54);
  notice->SetActive(false);
  c->btnNoVideo = notice;
  Object* tap = TapPrompt(panel, "TapToContinue", "TAP TO CONTINUE");
  tap->SetActive(false);
  c->tapToContinue = tap;
}

}  // namespace

// Builds both panels in full and leaves them hidden. The failed panel's words run from the highest
// threshold to the lowest, and the last one, -1e9, lies below any real score. Taking the first
// threshold under the score, 20 gives "So close!", 10 gives "Getting there!" and 3 gives the hint
// about the lines.
void LevelEnd(Build& b) {
  Object* failed = Fill(b.content, "LevelFailedObj");
  Ribbon(failed, "Ribbon", "LEVEL FAILED", palette::kRed, -430);
  Object* face = Picture(failed, "Face", Builtin(BuiltinSprite::FaceSad), kTop, {0, -700}, {320, 320})->object();
  AddPop(face, 0.2f);
  b.c.txtFailed = Label(failed, "FailedText", "Try again!", kTop, {0, -1060}, {900, 110}, 76);
  // A level passes above 25: "so close" only near that mark.
  b.c.failedWordsList = {{18, "So close! Try again"}, {8, "Getting there! Try again"},
                         {-1e9f, "Hold on the lines, lift between them"}};
  Object* again = TapPrompt(failed, "TapToContinueFailed", "TAP TO TRY AGAIN");
  again->SetActive(false);
  b.c.tapToContinueFailed = again;
  failed->SetActive(false);
  b.c.levelFailedObj = failed;

  Object* complete = Fill(b.content, "LevelCompleteObj");
  MainController* c = &b.c;
  // The world's progress count starts as the ribbon lands.
  Ribbon(complete, "Ribbon", "LEVEL COMPLETE!", palette::kGreen, -430, [c] { c->StartRollProgress(); });
  // The ribbon's callback counts on the slider and label made here. It is safe to build them after
  // the ribbon, as the callback waits for the pop.
  ProgressBar(b, complete);
  Stars(b, complete);
  Earnings(b, complete);
  DoubleOffer(b, complete);
  PlainChoices(b, complete);
  // The parts below the ribbon each start hidden too, so showing the panel brings up just the
  // ribbon and the rest can follow step by step.
  complete->SetActive(false);
  b.c.levelCompleteObj = complete;
}

void WorldComplete(Build& b) {
  Object* park = Fill(b.content, "ParkComplete");
  // The confetti sits on the screen object itself, so it is switched on and off together with the
  // screen.
  park->AddComponent<ConfettiBurst>();
  Ribbon(park, "Ribbon", "WORLD COMPLETE!", palette::kOrange, -200);
  Label(park, "Subtitle", "The customer loves it!", kTop, {0, -385}, {900, 90}, 62);
  // Under the title, so the two shaking hands in the lower half stay in view.
  Object* card = Node(park, "Bonus", kTop, {0, -640}, {600, 300});
  Panel(card, "Back", kCenter, {0, 0}, {600, 300}, engine::Color::White());
  Label(card, "Title", "BONUS", kCenter, {0, 90}, {500, 80}, 58, palette::kInk, false);
  // The start of the bonus coins' flight; like earnCoin, it must be set before Effects runs.
  b.bonusCoin = Picture(card, "Coin", Builtin(BuiltinSprite::Coin), kCenter, {-150, -30}, {150, 150})->object();
  // A fixed text with no handle kept for the controller: a change to the bonus paid has to be
  // repeated here.
  Label(card, "Amount", "+$100", kCenter, {70, -30}, {320, 140}, 110, palette::kYellow);
  AddPop(card, 0.3f);
  Object* collect = TapPrompt(park, "TapToContinueShakeHands", "TAP TO COLLECT");
  collect->SetActive(false);
  b.c.tapToContinueShakeHands = collect;
  park->SetActive(false);
  b.c.parkComplete = park;
}

}  // namespace game::main_ui
