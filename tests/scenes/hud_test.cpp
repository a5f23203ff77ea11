// The Main scene driven headless: the real asset files, a stand-in world scene that announces its
// level the way the world does, scripted taps on the HUD, and a surviving probe that records every
// channel the HUD raises (it registers first, so it hears each raise after the Main scene).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/assets/event_channel.h"
#include "engine/assets/registry.h"
#include "engine/assets/variables.h"
#include "engine/audio/audio_system.h"
#include "engine/core/haptics.h"
#include "engine/sdk/sdks.h"
#include "engine/ui/ui_system.h"
#include "game/hud/hud_art.h"
#include "game/hud/multiplier_trigger.h"
#include "game/hud/settings_panel.h"
#include "game/core/level_files.h"
#include "game/scenes/hud_scenes.h"
#include "game/shop/shop_data.h"
#include "tests/unit/test_support.h"

namespace {

using namespace engine;
using game::MainController;

using testing_support::SourceDir;

// Only says whether a rewarded video is there; the test pays rewards through OnRvReward.
class Ads : public AdsSdk {
 public:
  bool available = false;
  void SetEvents(AdsEvents) override {}
  void ValidateIntegration() override {}
  void LoadBanner(BannerPosition) override {}
  void LoadInterstitial() override {}
  void ShowInterstitial() override {}
  bool IsRewardedVideoAvailable() const override { return available; }
  void ShowRewardedVideo(const std::string&) override {}
  bool showing = false;  // a video on screen
  bool IsShowingAd() const override { return showing; }
  void OnApplicationPause(bool) override {}
};

// What the stand-in world does at creation: writes the world's length and, unless the level is
// still to come (van arriving) or the world is done, announces the level kind.
struct WorldStub {
  int length = 3;
  int kind = 0;
  bool announce = true;
};

const char* kHeard[] = {"OnLevelStart", "OnShowInter", "OnCrossPromoSetActive", "OnShop", "OnNextWorld",
                        "OnRequestReviewbox", "OnRvRequest", "OnUnlockDecor"};

class HudTest : public ::testing::Test {
 protected:
  AssetRegistry assets;  // outlives the engine's scenes
  testing_support::EngineFixture f;
  UiSystem ui;
  Ads ads;
  LogCapture log;
  WorldStub world;
  game::MainSwitches switches;
  game::LevelFiles levels;
  std::vector<std::pair<std::string, Payload>> heard;

  HudTest() {
    std::string error;
    EXPECT_TRUE(assets.LoadFolder(SourceDir() + "/assets", error)) << error;
    EXPECT_TRUE(assets.Finish(error)) << error;
    game::RegisterLevelFiles(levels);
    std::vector<std::string> problems;
    EXPECT_TRUE(levels.LoadAll(SourceDir() + "/assets", problems)) << problems.front();
    switches.shop = &levels.Get<game::ShopContent>();
    switches.flow = &levels.Get<game::FlowContent>();
    f.engine.AddSystem(&ui);
    Sdks::Install(nullptr, &ads, nullptr);
    auto& scenes = f.engine.Scenes();
    scenes.Register("Main", [this](Scene& s) { EXPECT_NE(game::BuildMainScene(s, assets, switches), nullptr); });
    scenes.Register("Office", [](Scene& s) { s.CreateObject("OfficeMarker"); });
    for (int w = 1; w <= 4; ++w) scenes.Register("World" + std::to_string(w), [this](Scene& s) { BuildWorld(s); });
    f.Load("Probe", [this](Scene& s) { BuildProbe(s); });
  }
  ~HudTest() override {
    Sdks::Uninstall();
    f.engine.Scenes().UnloadAll();
    f.engine.RemoveSystem(&ui);
  }

  class WorldAtCreate : public Component {
   public:
    HudTest* test = nullptr;
    void OnCreate() override { test->AnnounceWorld(); }
  };
  // Survives loads from its creation on, as the services manager does.
  class Survive : public Component {
   public:
    void OnCreate() override { Engine::Get().Scenes().MarkSurviveLoads(object()); }
  };
  void BuildWorld(Scene& s) { s.CreateObject("WorldStub")->AddComponent<WorldAtCreate>()->test = this; }
  void AnnounceWorld() {
    Int("intLevelListLength") = world.length;
    if (!world.announce) return;
    Raise("OnLevelLoad", Payload{world.kind});
    Raise("OnWorldLoad", Payload{world.length});
  }
  void BuildProbe(Scene& s) {
    Object* o = s.CreateObject("Probe");
    for (const char* id : kHeard)
      o->AddComponent<EventListener>(assets.Find<EventObject>(id))->Response.Add([this, id](const Payload* p) {
        heard.push_back({id, p ? *p : Payload{}});
      });
    o->AddComponent<Survive>();
  }

  int& Int(const std::string& id) {
    static int missing = 0;
    auto* v = assets.Find<IntVariableObject>(id);
    if (!v) ADD_FAILURE() << "no variable " << id;
    return v ? v->value : missing;
  }
  int Stored(const std::string& key) { return f.store.GetInt(key); }
  void Raise(const std::string& id, const Payload& p) { assets.Find<EventObject>(id)->Raise(p); }
  void Raise(const std::string& id) { assets.Find<EventObject>(id)->Raise(); }
  int Heard(const std::string& id) const {
    return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](auto& h) { return h.first == id; }));
  }
  Payload LastHeard(const std::string& id) const {
    for (auto it = heard.rbegin(); it != heard.rend(); ++it)
      if (it->first == id) return it->second;
    return {};
  }

  // Main, then the world it loads (which announces its level).
  MainController* StartMain() {
    f.engine.Scenes().LoadScene("Main");
    f.Step(2);
    return Controller();
  }
  MainController* Controller() {
    Scene* main = f.engine.Scenes().GetScene("Main");
    Object* o = main ? main->Find("MainController") : nullptr;
    return o ? o->GetComponent<MainController>() : nullptr;
  }
  Object* Find(const std::string& name) {
    Scene* main = f.engine.Scenes().GetScene("Main");
    Object* o = main ? main->Find(name) : nullptr;
    if (!o) ADD_FAILURE() << "no object " << name;
    return o;
  }
  bool Shown(const std::string& name) {
    Object* o = Find(name);
    return o && o->ActiveInHierarchy();
  }
  std::string TextOf(const std::string& name) {
    Object* o = Find(name);
    auto* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "";
  }
  std::string ButtonText(const std::string& button) {
    Object* o = Find(button);
    Object* label = o ? o->FindChild("Label") : nullptr;
    return label ? label->GetComponent<Text>()->text : "";
  }
  void Seconds(float s) { f.Step(static_cast<int>(s * 60 + 0.5f)); }
  // Steps until the condition holds (false after maxSeconds).
  bool WaitFor(const std::function<bool()>& condition, float maxSeconds = 10) {
    for (int frame = 0; frame < maxSeconds * 60; ++frame) {
      if (condition()) return true;
      f.Step();
    }
    return condition();
  }
  // A press and release at a screen point (pixels, origin bottom-left).
  void Tap(Vec2 at = {540, 300}) {
    f.engine.GetInput().QueuePointerDown(at);
    f.Step();
    f.engine.GetInput().QueuePointerUp(at);
    f.Step();
  }
  void TapOn(const std::string& name) {
    Object* o = Find(name);
    ASSERT_TRUE(o && o->ActiveInHierarchy()) << name << " is not shown";
    Rect2D r = FrameOf(o).rect;
    Tap({r.x + r.width / 2, r.y + r.height / 2});
  }
  // Started and won; the earnings and the skin progress follow.
  void WinLevel() {
    Tap();
    Raise("OnLevelComplete");
  }
  // Wins and takes the plain payout, up to the skin-progress card.
  void WinAndTakePlainPayout() {
    WinLevel();
    Seconds(1.8f + 0.6f + 0.1f);
    if (ads.available) {
      Seconds(2.0f);
      TapOn("BtnNothanks");
    } else {
      Tap();
    }
    // The roll ends in the skin progress, or in the interstitial when there is none to show.
    EXPECT_TRUE(WaitFor([this] { return Shown("SkinProgObj") || Heard("OnShowInter") > 0; }));
  }
};

// ---- Content ----

TEST_F(HudTest, MainBuildsFromTheGameDataWithEveryReward) {
  MainController* c = StartMain();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(assets.ContentErrors(), std::vector<std::string>{});
  ASSERT_EQ(c->skinSpritesList.size(), 8u);
  int decor = 0;
  for (auto& r : c->skinSpritesList) {
    decor += r.decor;
    EXPECT_TRUE(r.skin && r.skinOutline && r.intVar);
    EXPECT_EQ(r.perWorld.size(), r.decor ? 4u : 0u);
  }
  EXPECT_EQ(decor, 3);
}

TEST(HudRewards, RewardsTheGameCannotGiveAreLeftOut) {
  testing_support::EngineFixture f;
  AssetRegistry assets;
  std::string error;
  ASSERT_TRUE(assets.LoadText("rewards.json", R"({"assets": [
    {"type": "IntVariableObject", "id": "mintUnlocked"},
    {"type": "IntVariableObject", "id": "intSkin"},
    {"type": "IntVariableObject", "id": "benchUnlocked"}]})", error)) << error;
  ASSERT_TRUE(assets.Finish(error)) << error;
  game::ShopContent shop;
  shop.skins.resize(3);
  shop.skins[1].unlock = "mintUnlocked";
  shop.skins[2].unlock = "gone";  // the start-up check names it
  game::FlowContent flow;
  flow.worlds = {{{{"bench", {}, "benchUnlocked", ""}}}};
  shop.rewards = {{false, 1}, {false, 2}, {true, 0}, {true, 1}};
  LogCapture log;
  auto rewards = game::LoadSkinSprites(assets, shop, flow, "test, field ");
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_FALSE(rewards[0].decor);
  EXPECT_EQ(rewards[0].intVar, assets.Find<IntVariableObject>("mintUnlocked"));
  EXPECT_EQ(rewards[0].intCurrent, assets.Find<IntVariableObject>("intSkin"));
  EXPECT_TRUE(rewards[1].decor);
  EXPECT_EQ(rewards[1].In(5).skin, game::hud_art::DecorPicture("bench"));  // worlds wrap
  EXPECT_EQ(rewards[1].In(5).intVar, assets.Find<IntVariableObject>("benchUnlocked"));
  EXPECT_EQ(log.Count("test, field rewards: decor reward 1: world 1 has 1 decor items"), 1);
}

// ---- Level start ----

TEST_F(HudTest, LevelKindPicksTheStartPromptAndTheTapArea) {
  const struct {
    int kind;
    const char* prompt;
    bool tapArea;
    const char* hint;  // of the prompt shown
  } cases[] = {{0, "TapToStartUI", true, "Hold to spray, lift to stop"},
               {1, "LoopTutoUI", true, "Spray the sign through the stencil"},
               {2, "LoopTutoMove", false, "Blow every leaf away"},
               {3, "LoopTutoPaint", false, "Cover the whole surface"},
               {4, "LoopTutoPaint", false, "Spray the wall to bring out the picture"},
               {5, "TapToStartUI", true, "Pick a colour on the panel, then spray"}};
  for (auto& c : cases) {
    world.kind = c.kind;
    StartMain();
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    for (const char* p : {"TapToStartUI", "LoopTutoUI", "LoopTutoMove", "LoopTutoPaint"})
      EXPECT_EQ(Shown(p), std::string(p) == c.prompt) << p;
    EXPECT_EQ(Shown("TapArea"), c.tapArea);
    EXPECT_EQ(Find(c.prompt)->FindChild("Hint")->GetComponent<engine::Text>()->text, c.hint);
    EXPECT_TRUE(Shown("BtnShop"));
    EXPECT_TRUE(Shown("MilestoneObj"));
    EXPECT_FALSE(Shown("CashObj"));
    EXPECT_EQ(LastHeard("OnCrossPromoSetActive"), Payload{1});
  }
}

// Kinds share prompts: a level after another kind's shows its own hint, not the one before.
TEST_F(HudTest, EachLevelGivesASharedPromptItsOwnHint) {
  const struct {
    int before, kind;
    const char* prompt;
    const char* hint;
  } cases[] = {{4, 3, "LoopTutoPaint", "Cover the whole surface"},
               {5, 0, "TapToStartUI", "Hold to spray, lift to stop"}};
  for (auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " after " + std::to_string(c.before));
    world.kind = c.before;
    StartMain();
    Raise("OnLevelLoad", Payload{c.kind});
    f.Step();
    EXPECT_TRUE(Shown(c.prompt));
    EXPECT_EQ(Find(c.prompt)->FindChild("Hint")->GetComponent<engine::Text>()->text, c.hint);
  }
}

TEST_F(HudTest, NewWorldWaitsForTheVanThenOneTapStartsTheLevelOnce) {
  Int("intLevel") = 0;
  Int("intVanArrived") = 0;
  world.announce = false;  // the van is still arriving
  MainController* c = StartMain();
  Tap();
  EXPECT_FALSE(c->StartedGame());
  EXPECT_EQ(Heard("OnLevelStart"), 0);

  Raise("OnLevelLoad", Payload{0});  // the arrival has ended and loaded the level
  Tap();
  Tap();
  EXPECT_TRUE(c->StartedGame());
  EXPECT_EQ(Heard("OnLevelStart"), 1);
  EXPECT_EQ(LastHeard("OnCrossPromoSetActive"), Payload{0});
  for (const char* hidden : {"TapToStartUI", "TapArea", "BtnShop", "MilestoneObj"}) EXPECT_FALSE(Shown(hidden)) << hidden;
}

// A later level of the world may start at once, but not before the world has loaded it: a tap
// meanwhile would start nothing, and the prompt would then stand over a started level.
TEST_F(HudTest, ATapWhileTheLevelIsStillLoadingStartsNothing) {
  Int("intLevel") = 1;
  world.announce = false;
  MainController* c = StartMain();
  Tap();
  EXPECT_FALSE(c->StartedGame());
  Raise("OnLevelLoad", Payload{3});
  EXPECT_TRUE(Shown("LoopTutoPaint"));
  Tap();
  EXPECT_TRUE(c->StartedGame());
  EXPECT_EQ(Heard("OnLevelStart"), 1);
  EXPECT_FALSE(Shown("LoopTutoPaint"));
}

TEST_F(HudTest, ShopOpensOverThePromptAndClosesBackToIt) {
  StartMain();
  TapOn("BtnShop");
  EXPECT_TRUE(Shown("CustomizePanel"));
  EXPECT_TRUE(Shown("CashObj"));
  EXPECT_FALSE(Shown("TapToStartUI"));
  EXPECT_EQ(LastHeard("OnShop"), Payload{1});
  EXPECT_EQ(LastHeard("OnCrossPromoSetActive"), Payload{0});  // it would cover the sheet
  EXPECT_FALSE(Controller()->StartedGame());  // the sheet takes the tap, not the tap area
  TapOn("BtnCloseShop");
  EXPECT_TRUE(Shown("TapToStartUI"));
  EXPECT_FALSE(Shown("CashObj"));
  EXPECT_EQ(LastHeard("OnShop"), Payload{0});
  EXPECT_EQ(LastHeard("OnCrossPromoSetActive"), Payload{1});
  EXPECT_FALSE(Controller()->StartedGame());
}

TEST_F(HudTest, GaLevelPadsToThreeDigits) {
  const std::pair<int, const char*> cases[] = {{0, "000"},   {7, "007"},   {10, "010"}, {99, "099"},
                                               {100, "100"}, {999, "999"}, {1000, ""}};
  for (auto& [level, text] : cases) EXPECT_EQ(MainController::GetGaLevel(level), text) << level;
}

// ---- Level end ----

TEST_F(HudTest, WonLevelLogsAdvancesAndSavesTheCounters) {
  Int("intLevel") = 1;
  Int("intLevelUI") = 6;
  StartMain();
  EXPECT_EQ(TextOf("LevelLabel"), "LEVEL 7");
  WinLevel();
  EXPECT_TRUE(log.Contains("Level Complete: 007"));
  EXPECT_EQ(Stored("intLevel"), 2);
  EXPECT_EQ(Stored("intLevelUI"), 7);
  EXPECT_TRUE(Shown("LevelCompleteObj"));
  EXPECT_EQ(Controller()->MilestoneList()[1]->sprite, game::hud_art::MilestoneDot(true));
  Seconds(0.6f);
  EXPECT_TRUE(Shown("LevelCompleteFX"));

  StartMain();
  EXPECT_EQ(TextOf("LevelLabel"), "LEVEL 8");
}

TEST_F(HudTest, KeepSameLevelLeavesTheCounters) {
  switches.keepSameLevel = true;
  Int("intLevel") = 1;
  Int("intLevelUI") = 4;
  StartMain();
  WinLevel();
  EXPECT_TRUE(log.Contains("Level Complete: 005"));
  EXPECT_EQ(Int("intLevel"), 1);
  EXPECT_EQ(Int("intLevelUI"), 4);
}

TEST_F(HudTest, CountersAtTheTopOfAnIntStayThere) {
  constexpr int kMax = std::numeric_limits<int>::max();
  Int("intFeedbacksActive") = 0;
  Int("intLevel") = 1;
  Int("intLevelUI") = kMax;
  Int("intCash") = kMax - 5;
  StartMain();
  EXPECT_EQ(TextOf("LevelLabel"), "LEVEL " + std::to_string(kMax));
  WinLevel();
  EXPECT_EQ(Stored("intLevelUI"), kMax);
  Seconds(2.5f);
  Tap();
  Seconds(3);
  EXPECT_EQ(Stored("intCash"), kMax);
}

TEST_F(HudTest, FailedLevelWaitsThenEachTapAsksForTheInterstitial) {
  Int("intLevel") = 1;
  Int("intLevelUI") = 3;
  StartMain();
  Tap();
  Raise("OnLevelFailed");
  EXPECT_TRUE(log.Contains("Level Failed: 004"));
  EXPECT_TRUE(Shown("LevelFailedObj"));
  Tap();
  EXPECT_EQ(Heard("OnShowInter"), 0);  // the prompt comes after 2 seconds
  Seconds(2);
  EXPECT_TRUE(Shown("TapToContinueFailed"));
  Tap();
  Tap();
  EXPECT_EQ(Heard("OnShowInter"), 2);
  EXPECT_EQ(Int("intLevel"), 1);
  EXPECT_EQ(Int("intLevelUI"), 3);
}

// The line says how close the score came to the pass mark (above 25); no score, no claim.
TEST_F(HudTest, FailedLineTellsHowCloseTheScoreCame) {
  const struct {
    bool scored;
    float score;
    const char* text;
  } cases[] = {{true, 25, "So close! Try again"},  {true, 18, "So close! Try again"},
               {true, 17.9f, "Getting there! Try again"}, {true, 8, "Getting there! Try again"},
               {true, 3, "Hold on the lines, lift between them"}, {true, 0, "Hold on the lines, lift between them"},
               {false, 0, "Try again!"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.scored ? std::to_string(c.score) : "no score");
    StartMain();
    Tap();
    if (c.scored) Raise("OnScoreSet", Payload{c.score});
    Raise("OnLevelFailed");
    EXPECT_TRUE(Shown("FailedText"));
    EXPECT_EQ(TextOf("FailedText"), c.text);
  }
}

TEST_F(HudTest, EitherInterstitialAnswerLoadsTheOffice) {
  for (const char* answer : {"OnInterClosed", "OnInterNotReady"}) {
    StartMain();
    Raise(answer);
    f.Step();
    EXPECT_EQ(f.engine.Scenes().GetScene("Main"), nullptr) << answer;
    EXPECT_NE(f.engine.Scenes().GetScene("Office"), nullptr) << answer;
  }
}

TEST_F(HudTest, WithoutTheWorldTheLabelAndBlendsStayAsBuilt) {
  switches.dontLoadWorld = true;
  Int("intLevelUI") = 4;
  MainController* c = StartMain();
  EXPECT_EQ(f.engine.Scenes().GetScene("World1"), nullptr);
  EXPECT_EQ(TextOf("LevelLabel"), "LEVEL 1");
  EXPECT_EQ(c->cameraBrain->CustomBlends(), nullptr);
  EXPECT_FALSE(c->GrowsSkin());
}

// ---- Earnings ----

TEST_F(HudTest, ThreeStarsCountUpToThirtyAndTheTapRollsTheCash) {
  Int("intFeedbacksActive") = 1;
  Int("intStars") = 3;
  Int("intCash") = 9990;
  StartMain();
  WinLevel();
  int starsAt[3] = {-1, -1, -1};
  std::vector<std::string> earn;
  for (int frame = 0; frame < 240; ++frame) {
    f.Step();
    for (int i = 0; i < 3; ++i)
      if (starsAt[i] < 0 && Find("StarObj")->GetChild(i)->FindChild("Star")->ActiveSelf()) starsAt[i] = frame;
    if (Shown("EarnObj") && (earn.empty() || earn.back() != TextOf("Earn"))) earn.push_back(TextOf("Earn"));
  }
  EXPECT_EQ(starsAt[0], 107);  // 1.8 seconds after the win
  EXPECT_EQ(starsAt[1] - starsAt[0], 12);  // 0.2 seconds apart
  EXPECT_EQ(starsAt[2] - starsAt[1], 12);
  ASSERT_EQ(earn.size(), 30u);  // "+0" is replaced before a frame shows it
  EXPECT_EQ(earn.front(), "+1");
  EXPECT_EQ(earn.back(), "+30");
  EXPECT_TRUE(Shown("BtnNoVideo"));
  EXPECT_TRUE(Shown("TapToContinue"));

  Tap();
  EXPECT_TRUE(Shown("FlyingDollars"));
  EXPECT_FALSE(Shown("TapToContinue"));
  std::vector<std::string> cash;
  for (int frame = 0; frame < 240; ++frame) {
    f.Step();
    if (cash.empty() || cash.back() != TextOf("Dollars")) cash.push_back(TextOf("Dollars"));
  }
  ASSERT_GE(cash.size(), 31u);
  EXPECT_EQ(cash[cash.size() - 31], "$9,990");
  EXPECT_EQ(cash[cash.size() - 30], "$9,991");
  EXPECT_EQ(cash.back(), "$10,020");
  EXPECT_EQ(Stored("intCash"), 10020);
  EXPECT_TRUE(Shown("SkinProgObj"));
}

TEST_F(HudTest, FeedbackOffShowsNoStarsAndPaysTen) {
  Int("intFeedbacksActive") = 0;
  Int("intStars") = 3;
  Int("intCash") = 50;
  StartMain();
  WinLevel();
  Seconds(1.8f);
  EXPECT_TRUE(Shown("EarnObj"));
  EXPECT_EQ(TextOf("Earn"), "+10");
  EXPECT_FALSE(Shown("StarObj"));
  EXPECT_EQ(Int("intStars"), 1);
  Seconds(0.5f);
  EXPECT_FALSE(Shown("BtnNoVideo"));
  Seconds(0.2f);
  EXPECT_TRUE(Shown("BtnNoVideo"));
  Tap();
  Seconds(3);
  EXPECT_EQ(Stored("intCash"), 60);
}

TEST_F(HudTest, VideoPaysTheMultiplierTheNeedleStoppedOn) {
  ads.available = true;
  Int("intFeedbacksActive") = 1;
  Int("intStars") = 2;
  Int("intCash") = 100;
  StartMain();
  WinLevel();
  Seconds(1.8f + 1.0f + 0.5f);
  ASSERT_TRUE(Shown("BtnDouble"));
  EXPECT_FALSE(Shown("BtnNothanks"));
  TapOn("Claim");  // stops the needle and asks for the video
  EXPECT_EQ(LastHeard("OnRvRequest"), Payload{std::string("End_Level_Winnings")});
  Find("BtnDouble")->GetComponent<game::MultiplierTrigger>()->ToFour();
  EXPECT_EQ(Find("Claim")->FindChild("Label")->GetComponent<Text>()->text, "+80");
  Seconds(2.5f);
  EXPECT_FALSE(Shown("BtnNothanks"));  // the press cancelled its late appearance
  EXPECT_EQ(Int("intMultiplier"), 4);  // the stopped needle no longer changes it

  Raise("OnRvReward", Payload{std::string("End_Level_Winnings")});
  EXPECT_EQ(TextOf("Earn"), "+80");
  EXPECT_FALSE(Shown("BtnDouble"));
  auto& list = Controller()->flyingDollarsList;
  std::vector<bool> sent(list.size(), false);
  for (int frame = 0; frame < 180; ++frame) {
    f.Step();
    for (size_t i = 0; i < list.size(); ++i) sent[i] = sent[i] || list[i]->ActiveSelf();
  }
  EXPECT_EQ(std::count(sent.begin(), sent.end(), true), 8);
  EXPECT_TRUE(sent[7] && !sent[8]);
  Seconds(3);
  EXPECT_EQ(Stored("intCash"), 180);
  EXPECT_TRUE(Shown("SkinProgObj"));
}

// Without its way on, an offer whose video never pays would hold the player for good.
TEST_F(HudTest, ATapThatClosesAnAdDoesNotAlsoMoveTheScreenOn) {
  Int("intFeedbacksActive") = 1;
  Int("intStars") = 3;
  StartMain();
  WinLevel();
  Seconds(5);
  ASSERT_TRUE(Shown("TapToContinue"));
  ads.showing = true;  // an ad is on screen; the player presses its close button
  f.engine.GetInput().QueuePointerDown({540, 300});
  f.Step();
  ads.showing = false;  // the press closed it
  f.engine.GetInput().QueuePointerUp({540, 300});
  f.Step();
  EXPECT_TRUE(Shown("TapToContinue"));
  EXPECT_FALSE(Shown("FlyingDollars"));
  Tap();  // the next tap is meant for the game
  EXPECT_TRUE(Shown("FlyingDollars"));
}

TEST_F(HudTest, AVideoThatNeverPaysBringsTheWayOnBackOnceTheAdIsGone) {
  ads.available = true;
  const struct {
    int progress;
    const char* offer;
    const char* wayOn;
  } cases[] = {{10, "Claim", "BtnNothanks"}, {10, "BtnDoubleSkinProgress", "BtnNoThanksSkinDouble"},
               {80, "BtnGetSkin", "BtnSkipSkin"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.offer);
    Int("intSkinProgress") = c.progress;
    StartMain();
    if (std::string(c.offer) == "Claim") {
      WinLevel();
      Seconds(1.8f + 0.7f);
    } else {
      WinAndTakePlainPayout();
      Seconds(2.5f);
    }
    TapOn(c.offer);
    ads.showing = true;
    Seconds(6);
    EXPECT_FALSE(Shown(c.wayOn));
    ads.showing = false;  // closed early: no reward
    Seconds(2.9f);
    EXPECT_FALSE(Shown(c.wayOn));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(c.wayOn));
    EXPECT_TRUE(Shown(std::string(c.offer) == "Claim" ? "BtnDouble" : c.offer));
  }
}

TEST_F(HudTest, ReviewIsAskedAfterTheSecondAndNineteenthWin) {
  const std::pair<int, int> cases[] = {{1, 1}, {18, 1}, {2, 0}, {0, 0}};
  for (auto& [before, asks] : cases) {
    heard.clear();
    Int("intLevelUI") = before;
    Int("intLevel") = 0;
    Int("intVanArrived") = 1;
    StartMain();
    WinLevel();
    Seconds(1.9f);
    EXPECT_EQ(Heard("OnRequestReviewbox"), asks) << "levels won before: " << before;
  }
}

// The bar counts from the world's share done before the win to the share done with it.
TEST_F(HudTest, WorldProgressCountsTheLevelJustWon) {
  const struct {
    int length, level;
    const char *from, *to;
  } cases[] = {{3, 0, "0%", "33%"}, {3, 1, "33%", "66%"}, {3, 2, "66%", "100%"},
               {2, 0, "0%", "50%"}, {14, 13, "92%", "100%"}, {14, 0, "0%", "7%"}};
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.length));
    world.length = c.length;
    Int("intLevel") = c.level;
    StartMain();
    WinLevel();
    std::vector<std::string> shown;
    for (int frame = 0; frame < 6 * 60; ++frame) {
      f.Step();
      if (Shown("ProgressBar") && (shown.empty() || shown.back() != TextOf("Percent"))) shown.push_back(TextOf("Percent"));
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), c.from);
    EXPECT_EQ(shown.back(), c.to);
  }
}

// ---- Skin progress ----

TEST_F(HudTest, ProgressFillsByItsIncreaseThenADoubleFillsTheBar) {
  ads.available = true;
  Int("intSkinProgress") = 50;
  StartMain();
  WinAndTakePlainPayout();
  EXPECT_TRUE(Shown("SkinProgObj"));
  std::vector<std::string> percent;
  int offerAt = -1, noThanksAt = -1;
  for (int frame = 0; frame < 120; ++frame) {
    f.Step();
    if (percent.empty() || percent.back() != TextOf("SkinPercent")) percent.push_back(TextOf("SkinPercent"));
    if (offerAt < 0 && Shown("BtnDoubleSkinProgress")) offerAt = frame;
    if (noThanksAt < 0 && Shown("BtnNoThanksSkinDouble")) noThanksAt = frame;
  }
  EXPECT_EQ(percent.front(), "50%");
  EXPECT_EQ(percent.back(), "75%");
  EXPECT_GE(percent.size(), 20u);  // every step of the fill is shown
  EXPECT_EQ(Stored("intSkinProgress"), 75);
  EXPECT_EQ(noThanksAt - offerAt, 60);
  TapOn("BtnDoubleSkinProgress");
  EXPECT_EQ(LastHeard("OnRvRequest"), Payload{std::string("Skin_Progress_Double")});
  EXPECT_FALSE(Shown("BtnNoThanksSkinDouble"));
  Raise("OnRvReward", Payload{std::string("Skin_Progress_Double")});
  EXPECT_FALSE(Shown("BtnDoubleSkinProgress"));  // doubled once per level
  Seconds(1);
  EXPECT_EQ(Stored("intSkinProgress"), 0);  // full at 100, and reset
  EXPECT_TRUE(Shown("BtnGetSkin"));
  EXPECT_TRUE(Shown("RayObj"));
  Seconds(1);
  EXPECT_TRUE(Shown("BtnSkipSkin"));
}

TEST_F(HudTest, AFullBarWithoutVideoPassesTheRewardOver) {
  const struct {
    int progress;
    int shownPercent;
  } cases[] = {{74, 99}, {90, 100}, {100, 100}};
  for (auto& c : cases) {
    SCOPED_TRACE("progress " + std::to_string(c.progress));
    heard.clear();
    Int("intSkinProgress") = c.progress;
    Int("intCurrentSkinProgressIndex") = 2;
    StartMain();
    WinAndTakePlainPayout();
    Seconds(1);
    EXPECT_EQ(Stored("intSkinProgress"), 0);
    EXPECT_EQ(Stored("intCurrentSkinProgressIndex"), 3);
    EXPECT_TRUE(Shown("BtnNovideoSkin"));
    EXPECT_TRUE(Shown("TapToContinueSkinProg"));
    EXPECT_EQ(TextOf("SkinPercent"), std::to_string(c.shownPercent) + "%");
    Tap();
    EXPECT_EQ(Heard("OnShowInter"), 1);
  }
}

TEST_F(HudTest, SkinRewardIsUnlockedWornAndGoesStraightToTheOffice) {
  ads.available = true;
  Int("intSkinProgress") = 75;
  Int("intCurrentSkinProgressIndex") = 0;  // the first skin
  StartMain();
  WinAndTakePlainPayout();
  Seconds(1);
  ASSERT_TRUE(Shown("BtnGetSkin"));
  TapOn("BtnGetSkin");
  EXPECT_EQ(LastHeard("OnRvRequest"), Payload{std::string("Skin_Progress")});
  Raise("OnRvReward", Payload{std::string("Skin_Progress")});
  f.Step();
  EXPECT_EQ(Stored("intSkin1Unlocked"), 1);
  EXPECT_EQ(Stored("intSkin"), 1);
  EXPECT_EQ(Stored("intCurrentSkinProgressIndex"), 1);
  EXPECT_EQ(Stored("intSkinProgress"), 0);
  EXPECT_NE(f.engine.Scenes().GetScene("Office"), nullptr);
  EXPECT_EQ(Heard("OnShowInter"), 0);
}

TEST_F(HudTest, DecorRewardIsTheItemOfTheWorldBeingPlayed) {
  ads.available = true;
  Int("intSkinProgress") = 75;
  Int("intCurrentSkinProgressIndex") = 3;  // the second decor item of each world
  Int("intWorld") = 2;
  StartMain();
  WinAndTakePlainPayout();
  Seconds(1);
  EXPECT_EQ(Find("SkinFill")->GetComponent<Image>()->sprite, game::hud_art::DecorPicture("flowerBaskets"));
  Raise("OnRvReward", Payload{std::string("Skin_Progress")});
  EXPECT_EQ(LastHeard("OnUnlockDecor"), (Payload{1, 0}));
  EXPECT_EQ(Stored("intWorld3Decor1"), 1);
  EXPECT_EQ(Stored("intWorld1Decor1"), 0);
  EXPECT_FALSE(Shown("SkinProgObj"));
  EXPECT_FALSE(Shown("LevelCompleteObj"));
  EXPECT_FALSE(Shown("StarPoof"));
  Seconds(1.05f);
  EXPECT_TRUE(Shown("StarPoof"));
  EXPECT_EQ(Heard("OnShowInter"), 0);
  EXPECT_NE(f.engine.Scenes().GetScene("Main"), nullptr);
  Tap();  // the reveal is still on
  EXPECT_EQ(Heard("OnShowInter"), 0);
  Seconds(2);
  EXPECT_TRUE(Shown("TapToContinueDecor"));
  Tap();  // and then a tap leads on
  EXPECT_EQ(Heard("OnShowInter"), 1);
}

TEST_F(HudTest, NoRewardLeftOrProgressOffGoesStraightToTheInterstitial) {
  const std::pair<int, int> cases[] = {{8, 1}, {0, 0}};  // index at the list's end; switch off
  for (auto& [index, active] : cases) {
    heard.clear();
    Int("intCurrentSkinProgressIndex") = index;
    Int("intSkinProgressActive") = active;
    Int("intSkinProgress") = 10;
    StartMain();
    WinAndTakePlainPayout();
    EXPECT_EQ(Heard("OnShowInter"), 1) << index << " " << active;
    EXPECT_FALSE(Shown("SkinProgObj"));
    EXPECT_EQ(Int("intSkinProgress"), 10);
  }
}

// ---- Milestone map ----

TEST_F(HudTest, MapShowsTheWorldsDotsGreenDoneAndThePinOverTheCurrentLevel) {
  world.length = 5;
  Int("intLevel") = 2;
  Int("intWorld") = 3;
  MainController* c = StartMain();
  Object* dots = Find("Dots");
  for (int i = 1; i < dots->ChildCount() - 1; ++i) EXPECT_EQ(dots->GetChild(i)->ActiveSelf(), i <= 5) << "child " << i;
  const auto& list = c->MilestoneList();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list[i]->sprite, game::hud_art::MilestoneDot(i < 2)) << "dot " << i;
  EXPECT_EQ(c->milestonePin->object()->Parent(), list[2]->object());
  EXPECT_EQ(c->milestonePin->anchoredPosition, (Vec2{0, 60}));
  EXPECT_EQ(c->imgMilestoneFrom->sprite, game::hud_art::WorldBadge(3));
  EXPECT_EQ(c->imgMilestoneTo->sprite, game::hud_art::WorldBadge(0));
}

TEST_F(HudTest, PinHopsToTheNextDotOrToTheNextWorldAfterTheLast) {
  const std::pair<int, const char*> cases[] = {{1, "pinMoveNext"}, {2, "pinMoveFinal"}};
  for (auto& [level, state] : cases) {
    Int("intLevel") = level;
    MainController* c = StartMain();
    WinLevel();
    EXPECT_FALSE(c->milestonePin->object()->ActiveSelf());
    Seconds(1.05f);
    EXPECT_TRUE(c->milestonePin->object()->ActiveSelf());
    Seconds(0.5f);
    EXPECT_EQ(c->milestonePinAnim->CurrentState(), state) << level;
  }
}

// ---- Score feedback ----

TEST_F(HudTest, EachGradeFlashesItsWordColourAndEmojiForOneSecond) {
  Int("intFeedbacksActive") = 1;
  MainController* c = StartMain();
  for (int grade = 0; grade < 3; ++grade) {
    Raise("OnScoreFeedback", Payload{grade});
    EXPECT_TRUE(Shown("FeedbackObj"));
    EXPECT_EQ(TextOf("Word"), c->wordList[grade]);
    EXPECT_EQ(Find("Word")->GetComponent<Text>()->color, c->colorList[grade]);
    EXPECT_EQ(c->imgEmoji->sprite, c->emojiList[grade]);
    Seconds(1.02f);
    EXPECT_FALSE(Shown("FeedbackObj")) << grade;
  }
  EXPECT_EQ(c->wordList, (std::vector<std::string>{"OOPS!", "GOOD!", "PERFECT!"}));
}

TEST_F(HudTest, ASecondGradeRestartsThePanelButTheFirstHideStillComes) {
  Int("intFeedbacksActive") = 1;
  StartMain();
  Raise("OnScoreFeedback", Payload{0});
  Seconds(0.4f);
  Raise("OnScoreFeedback", Payload{2});
  EXPECT_EQ(TextOf("Word"), "PERFECT!");
  Seconds(0.62f);
  EXPECT_FALSE(Shown("FeedbackObj"));
}

TEST_F(HudTest, FeedbackSwitchOffShowsNothing) {
  Int("intFeedbacksActive") = 0;
  StartMain();
  Raise("OnScoreFeedback", Payload{2});
  EXPECT_FALSE(Shown("FeedbackObj"));
  EXPECT_EQ(TextOf("Word"), "");
}

// ---- Settings and vibrations ----

// Records the game's vibrations; the switch starts on, as for a new player.
struct Buzzes {
  std::vector<int> ms;
  Buzzes() {
    Haptics::SetEnabled(true);
    Haptics::Connect([this](int m) { ms.push_back(m); });
  }
  ~Buzzes() {
    Haptics::Connect({});
    Haptics::SetEnabled(true);
  }
};

TEST_F(HudTest, SettingsSwitchSoundAndVibrationAndKeepThem) {
  AudioSystem audio;
  Buzzes buzzes;
  StartMain();
  TapOn("BtnSettings");
  EXPECT_TRUE(Shown("SettingsPanel"));
  EXPECT_EQ(LastHeard("OnCrossPromoSetActive"), Payload{0});  // it would cover the panel
  EXPECT_EQ(ButtonText("BtnSound"), "SOUND: ON");
  TapOn("BtnSound");
  EXPECT_EQ(Stored("intSoundOff"), 1);
  EXPECT_TRUE(audio.GetMixer().Muted());
  EXPECT_EQ(ButtonText("BtnSound"), "SOUND: OFF");
  TapOn("BtnVibration");
  EXPECT_EQ(Stored("intVibrationOff"), 1);
  EXPECT_FALSE(Haptics::Enabled());
  EXPECT_EQ(ButtonText("BtnVibration"), "VIBRATION: OFF");
  TapOn("BtnCloseSettings");
  EXPECT_FALSE(Shown("SettingsPanel"));
  EXPECT_EQ(LastHeard("OnCrossPromoSetActive"), Payload{1});
  EXPECT_TRUE(Shown("TapToStartUI"));
  EXPECT_FALSE(Controller()->StartedGame());  // the panel's taps never start the level

  StartMain();  // the next level shows what was chosen
  TapOn("BtnSettings");
  EXPECT_EQ(ButtonText("BtnSound"), "SOUND: OFF");
  TapOn("BtnSound");
  EXPECT_FALSE(audio.GetMixer().Muted());
  EXPECT_EQ(Stored("intSoundOff"), 0);
  TapOn("BtnCloseSettings");
  Tap();
  EXPECT_FALSE(Shown("BtnSettings"));  // playing: no settings
}

TEST_F(HudTest, StoredSettingsApplyAtLaunch) {
  AudioSystem audio;
  const struct {
    int soundOff, vibrationOff;
    bool muted, vibrates;
  } cases[] = {{0, 0, false, true}, {1, 0, true, true}, {0, 1, false, false}, {1, 1, true, false}};
  for (auto& c : cases) {
    Int("intSoundOff") = c.soundOff;
    Int("intVibrationOff") = c.vibrationOff;
    game::ApplySettings(assets);
    EXPECT_EQ(audio.GetMixer().Muted(), c.muted);
    EXPECT_EQ(Haptics::Enabled(), c.vibrates);
  }
  Haptics::SetEnabled(true);
}

TEST_F(HudTest, GradedStretchesTheWinAndStarsBuzzOnlyWhileVibrationIsOn) {
  Int("intFeedbacksActive") = 1;
  Int("intStars") = 3;
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    Buzzes buzzes;
    Haptics::SetEnabled(on);
    StartMain();
    Tap();
    Raise("OnScoreFeedback", Payload{2});
    Raise("OnScoreFeedback", Payload{0});
    Raise("OnLevelComplete");
    Seconds(2.5f);
    // two graded stretches, the win's pattern, a buzz per star
    EXPECT_EQ(buzzes.ms, on ? (std::vector<int>{15, 15, 25, 25, 60, 30, 30, 30}) : std::vector<int>{});
  }
}

TEST_F(HudTest, APurchaseBuzzesOnce) {
  Buzzes buzzes;
  Int("intCash") = 9999;
  StartMain();
  TapOn("BtnShop");
  Object* bought = nullptr;
  for (int i = 0; i < 9 && !bought; ++i) {  // the first item that is for sale
    Object* item = Find("Item" + std::to_string(i));
    if (!item || !item->ActiveInHierarchy()) continue;
    TapOn(item->name);
    if (Shown("BtnUnlock")) bought = item;
  }
  ASSERT_NE(bought, nullptr) << "nothing for sale";
  TapOn("BtnUnlock");
  EXPECT_LT(Int("intCash"), 9999);
  EXPECT_EQ(buzzes.ms, std::vector<int>{45});
}

// ---- World complete ----

TEST_F(HudTest, HandShakeBonusPaysExactlyOneHundredThenGoesToTheNextWorld) {
  world.announce = false;  // the world is done: the hand-shake scene instead of a level
  Int("intLevel") = 3;
  Int("intCash") = 40;
  Int("intSkinProgress") = 20;
  StartMain();
  Raise("OnShakeHands");
  EXPECT_FALSE(Shown("LevelLabel"));
  EXPECT_TRUE(Shown("ParkComplete"));
  EXPECT_EQ(LastHeard("OnCrossPromoSetActive"), Payload{0});
  Tap();  // the tap area starts the screen; it is no level
  EXPECT_EQ(Heard("OnLevelStart"), 0);
  Seconds(3);
  EXPECT_TRUE(Shown("TapToContinueShakeHands"));
  EXPECT_TRUE(Shown("CashObj"));
  // An eager player (or the bot) keeps tapping while the coins fly: the bonus is paid once.
  for (int i = 0; i < 8; ++i) {
    Tap();
    Seconds(0.4f);
  }
  EXPECT_EQ(Int("intMultiplier"), 10);
  Seconds(10);
  EXPECT_EQ(Stored("intCash"), 140);
  EXPECT_EQ(TextOf("Dollars"), "$140");
  EXPECT_EQ(Heard("OnNextWorld"), 1);
  EXPECT_FALSE(Shown("SkinProgObj"));
  EXPECT_EQ(Int("intSkinProgress"), 20);
}

}  // namespace
