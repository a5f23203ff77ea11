// The Main scene's waiting screen: tap area, level label, cash counter, the start prompt of each
// level kind, the milestone map and the score feedback.
#include <algorithm>
#include <memory>

#include "engine/ui/canvas.h"
#include "game/core/game_facts.h"
#include "game/flow/world_content.h"
#include "game/hud/hud_art.h"
#include "game/hud/hud_motion.h"
#include "game/core/ui_kit.h"
#include "game/scenes/hud_main_parts.h"

namespace game::main_ui {

using namespace game::ui;
using engine::BuiltinSprite;
using engine::Object;

namespace {

// Builds the widgets seen before and between runs and stores pointers to them in MainController,
// which drives them afterwards. TopBarAndPrompts makes the tap area, the level and cash displays
// and four prompts, each from one PromptLook; MilestoneMap makes the row of dots with its animated
// pin; Feedback makes the score word and face. A touch on the tap area or on a prompt ends in
// StartGame. The prompts, the map and the feedback are built inactive. The variables of the
// controller must be resolved first, since the map's pin copies one of them.
struct PromptLook {
  const char* name;
  const char* title;
  const char* hint;  // set by each level's kind
  bool slide;  // the hand slides (drag kinds) instead of tapping
};

// A start prompt: the whole screen is its button, so a touch anywhere starts the level, and the
// same touch plays it (StartGame hides the prompt on the press).
Object* StartPrompt(Build& b, const PromptLook& look) {
  // The callback captures the controller and not b, because the Build struct is a local of
  // BuildMainScene and is gone by the time anyone taps.
  MainController* c = &b.c;
  engine::Button* catcher = PressCatcher(b.content, look.name, [c] { c->StartGame(); });
  Object* o = catcher->object();
  Object* hand = Node(o, "Hand", kBottom, {look.slide ? -160.0f : 40.0f, 430}, {190, 190});
  Picture(hand, "Icon", Builtin(BuiltinSprite::IconHand), kCenter, {0, 0}, {190, 190});
  // A sliding hand travels from (-160, 430) to (200, 470), which is 360 across and 40 up. Point a
  // equals the position the node was created at, so the hand does not jump when the loop starts.
  // The other kinds pulse in place.
  if (look.slide) {
    auto* hint = hand->AddComponent<LoopHint>();
    hint->a = {-160, 430};
    hint->b = {200, 470};
  } else {
    AddPulse(hand, 0.12f, 0.8f);
  }
  // The pulse goes on this wrapper node and carries the text with it; the hint below is a separate
  // child of the prompt and keeps still.
  Object* title = Node(o, "Title", kBottom, {0, 270}, {960, 140});
  Label(title, "Text", look.title, kCenter, {0, 0}, {960, 140}, 96);
  AddPulse(title, 0.05f, 1.1f);
  Label(o, "Hint", look.hint, kBottom, {0, 175}, {960, 70}, 46);
  o->SetActive(false);  // shown for its level kind
  return o;
}

// The most levels a world's list holds: the map has a dot for each.
int LongestWorld(engine::AssetRegistry& assets) {
  // Starts at 1 so that the result is never 0: MilestoneMap divides by it.
  size_t longest = 1;
  // Looks through both sets of level lists. Find lets an absent list be skipped, so lists of 10
  // and 12 levels with a third one missing give 12.
  for (bool alternative : {false, true})
    for (const std::string& id : LevelListIds(alternative))
      if (auto* list = assets.Find<engine::IntListObject>(id)) longest = std::max(longest, list->list.size());
  return static_cast<int>(longest);
}

}  // namespace

void TopBarAndPrompts(Build& b) {
  MainController& c = b.c;
  MainController* cp = &c;
  c.tapArea = PressCatcher(b.content, "TapArea", [cp] { cp->StartGame(); })->object();

  Object* level = Node(b.content, "LevelLabel", kTop, {0, -60}, {320, 116});
  AddPicture(level, Builtin(BuiltinSprite::Pill), palette::kBlue);
  auto* text = level->AddComponent<engine::Text>();
  text->text = "LEVEL 1";
  text->fontSize = 60;
  text->outline = text->shadow = true;
  // The label must not catch touches, so that a tap on it can still start the level.
  text->raycastTarget = false;
  c.txtLevel = text;

  Object* cash = Node(b.content, "CashObj", kTopRight, {-24, -66}, {270, 104});
  AddPicture(cash, Builtin(BuiltinSprite::Pill), palette::kDim);
  Object* coin = Picture(cash, "Coin", Builtin(BuiltinSprite::Coin), {0, 0.5f}, {48, 0}, {116, 116})->object();
  // Moves the pivot to the coin's middle, so that a change of scale grows it evenly instead of
  // from one side.
  coin->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
  AddPop(coin, 0, 0.7f);
  // The shop's PlusFifty reads this as the target of its flying dollars, so the top bar has to be
  // built before the shop.
  b.cashCoin = coin;
  c.txtDollars = Label(cash, "Dollars", "$0", kCenter, {42, 2}, {176, 84}, 56, palette::kYellow);
  c.cashObj = cash;

  c.tapToStartUI = StartPrompt(b, {"TapToStartUI", "TAP TO START", "", false});
  // This is the one prompt whose hint text the controller keeps. StartPrompt names that child
  // "Hint", and the lookup here depends on the name.
  c.txtTapToStartHint = c.tapToStartUI->FindChild("Hint")->GetComponent<engine::Text>();
  c.loopTutoUI = StartPrompt(b, {"LoopTutoUI", "HOLD TO SPRAY", "", false});
  c.loopTutoMove = StartPrompt(b, {"LoopTutoMove", "DRAG TO MOVE", "", true});
  c.loopTutoPaint = StartPrompt(b, {"LoopTutoPaint", "DRAG TO PAINT", "", true});
}

// Builds the row "current world, dots, next world" over a track, then the pin that hops along it.
// The dots and both pictures are created without sprites; the dot sprites and world badges are
// left on the controller for filling them in.
void MilestoneMap(Build& b) {
  MainController& c = b.c;
  Object* map = Node(b.content, "MilestoneObj", kTop, {0, -200}, {1000, 190});
  Panel(map, "Back", kCenter, {0, 0}, {1000, 190}, palette::kDim, false);
  auto* track = Picture(map, "Track", Builtin(BuiltinSprite::Pill), kCenter, {0, 0}, {700, 16}, engine::Color(1, 1, 1, 0.55f));

  Object* dots = Node(map, "Dots", kCenter, {0, 0}, {960, 150});
  auto* row = dots->AddComponent<RowLayout>();
  row->spacing = 34;
  row->maxWidth = 940;
  row->track = track->object()->GetComponent<engine::RectTransform>();
  c.imgMilestoneFrom = Picture(dots, "FromWorld", nullptr, kCenter, {0, 0}, {124, 124});
  // Dots shrink so that a long world still fits between the two world pictures.
  const int count = LongestWorld(b.assets);
  // Room for the dots is 940 less two pictures of 124 and a gap of at least 8 on each side of
  // every dot. With 10 levels that is (940 - 248 - 88) / 10 = 60.4, capped to 58; with 12 it is
  // (940 - 248 - 104) / 12 = 49. The numbers 124 must match the sizes of the two world pictures.
  const float dot = std::min(58.0f, (row->maxWidth - 2 * 124 - 8.0f * (count + 1)) / count);
  // The dots are created between the two world pictures, so the order of the children is the order
  // of the row.
  for (int i = 0; i < count; ++i) Picture(dots, "Dot" + std::to_string(i), nullptr, kCenter, {0, 0}, {dot, dot});
  c.imgMilestoneTo = Picture(dots, "ToWorld", nullptr, kCenter, {0, 0}, {124, 124});
  c.milestoneParent = dots;
  c.milestoneWhite = hud_art::MilestoneDot(false);
  c.milestoneGreen = hud_art::MilestoneDot(true);
  // Pushed in world order, so the badge of world w sits at index w.
  for (int w = 0; w < kWorldCount; ++w) c.milestoneWorldList.push_back(hud_art::WorldBadge(w));

  auto* mapAnim = map->AddComponent<engine::Animator>();
  auto still = std::make_shared<engine::AnimationClip>("mapIdle", 0.5f, true);
  // A single key at full size gives the map a resting state to come back to after the completion
  // pop.
  still->Scale("", 0, {1, 1, 1});
  auto pop = std::make_shared<engine::AnimationClip>("milestoneComplete", 0.5f, false);
  pop->Scale("", 0, {1, 1, 1}).Scale("", 0.2f, {1.08f, 1.08f, 1}).Scale("", 0.5f, {1, 1, 1});
  mapAnim->AddState("mapIdle", still);
  mapAnim->AddState("milestoneComplete", pop);
  mapAnim->SetDefaultState("mapIdle");
  // The way back needs no trigger: the pop plays to its end and then gives way to the idle state.
  mapAnim->AddTransition("milestoneComplete", "mapIdle").hasExitTime = true;
  c.milestoneAnim = mapAnim;

  Object* pin = Picture(map, "MilestonePin", Builtin(BuiltinSprite::Pin), kCenter, {0, 60}, {64, 80})->object();
  auto* hop = pin->AddComponent<PinHop>();
  hop->dotsParent = dots;
  // The final target is the next world's picture, which must exist by now; that is why the pin is
  // built after the row.
  hop->finalTarget = c.imgMilestoneTo->object();
  hop->intLevel = c.intLevel;
  auto* pinAnim = pin->AddComponent<engine::Animator>();
  auto idle = std::make_shared<engine::AnimationClip>("pinIdle", 1.2f, true);
  idle->Scale("", 0, {1, 1, 1}).Scale("", 0.6f, {1.08f, 1.08f, 1}).Scale("", 1.2f, {1, 1, 1});
  auto next = std::make_shared<engine::AnimationClip>("pinMoveNext", 0.7f, false);
  next->Scale("", 0, {1.2f, 0.8f, 1}).Scale("", 0.35f, {0.9f, 1.2f, 1}).Scale("", 0.7f, {1, 1, 1});
  // The event at time 0 starts the hop together with the squash, so playing the state is enough to
  // move the pin.
  next->AddEvent(0, "hop", [hop] { hop->HopNext(0.6f); });
  auto final = std::make_shared<engine::AnimationClip>("pinMoveFinal", 1.0f, false);
  // This clip ends at scale 1.25 and its state has no transition out, so the pin stays enlarged at
  // the next world. Only pinMoveNext goes back to idle by itself.
  final->Scale("", 0, {1.2f, 0.8f, 1}).Scale("", 0.45f, {1.3f, 1.5f, 1}).Scale("", 1.0f, {1.25f, 1.25f, 1});
  final->AddEvent(0, "hop", [hop] { hop->HopFinal(0.8f); });
  pinAnim->AddState("pinIdle", idle);
  pinAnim->AddState("pinMoveNext", next);
  pinAnim->AddState("pinMoveFinal", final);
  pinAnim->SetDefaultState("pinIdle");
  pinAnim->AddTransition("pinMoveNext", "pinIdle").hasExitTime = true;
  c.milestonePinAnim = pinAnim;
  c.milestonePin = pin->GetComponent<engine::RectTransform>();
  map->SetActive(false);  // shown with the start prompt
  c.milestoneObj = map;
}

void Feedback(Build& b) {
  MainController& c = b.c;
  Object* panel = Node(b.content, "FeedbackObj", kTop, {0, -560}, {900, 340});
  AddPop(panel, 0, 0.3f);
  c.imgEmoji = Picture(panel, "Emoji", nullptr, kCenter, {0, 80}, {180, 180});
  c.txtFeedback = Label(panel, "Word", "", kCenter, {0, -95}, {900, 150}, 124);
  // The three lists run in parallel: index 0 is "OOPS!" in red with the sad face, index 2 is
  // "PERFECT!" in green with the great one. Add or reorder entries in all three together.
  c.wordList = {"OOPS!", "GOOD!", "PERFECT!"};
  c.colorList = {palette::kRed, engine::Color::Hex(0xffb020), palette::kGreen};
  c.emojiList = {Builtin(BuiltinSprite::FaceSad), Builtin(BuiltinSprite::FaceHappy), Builtin(BuiltinSprite::FaceGreat)};
  panel->SetActive(false);
  c.feedbackObj = panel;
}

}  // namespace game::main_ui
