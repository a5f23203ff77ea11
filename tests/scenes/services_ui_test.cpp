// The services' screens driven headless by taps at screen pixels, on the local SDKs: the ad
// overlay's close rules and pay-out, touches that must not reach the game's UI below, the
// rating dialog, and the debug room's widgets bound to the services manager.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/assets/registry.h"
#include "engine/sdk/local_sdks.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/services/services_scenes.h"
#include "game/services/ui/cross_promo_card.h"
#include "game/services/ui/services_ui.h"
#include "tests/unit/test_support.h"

namespace {

using namespace engine;
using game::svcui::AdOverlay;

// The rewarded test looks for a ready video half a second in, so loading has to end well before
// that; the 5 s lengths match the times its neighbours pass to Show directly.
LocalSdkSettings FastSdks() {
  LocalSdkSettings s;
  s.ads.loadSeconds = 0.2f;
  s.ads.interstitialSeconds = 5;
  s.ads.rewardedSeconds = 5;
  return s;
}

// A phone-sized screen with the services' screens in the survivors, as the app sets them up.
struct ScreensRun {
  // Declared first because sdks is built from its engine, and destroyed last, so the ui, the SDKs
  // and the screens go while the engine still exists.
  testing_support::EngineFixture f;
  UiSystem ui;
  LocalSdks sdks;
  game::svcui::ServicesUi screens;

  explicit ScreensRun(LocalSdkSettings settings = FastSdks()) : sdks(f.engine, settings) {
    f.engine.AddSystem(&ui);
    // Tap positions are in these pixels; the touch test's middle of the screen, 270 by 480, is
    // half of this size and must change with it.
    ui.SetScreenSize({540, 960});
    screens = game::svcui::AddServicesUi(f.engine.Scenes().Survivors(), sdks);
  }
  ~ScreensRun() {
    f.engine.Scenes().UnloadAll();  // the screens hand the SDKs back before they go
    // The engine holds a pointer to ui, which is destroyed before the engine is, so it has to be
    // taken out here.
    f.engine.RemoveSystem(&ui);
  }
  double Now() { return f.engine.TimeSinceStart(); }
  // Runs whole frames until the clock reaches t, so it may stop up to a frame late, and a time
  // already past runs none. The 1e-9 keeps rounding in the summed clock from adding a frame.
  void RunUntil(double t) {
    while (Now() < t - 1e-9) f.Step();
  }
  // Takes the first match in the order of the loaded scenes, inactive objects included, which is
  // how tests can ask whether a closed screen is inactive. A miss fails the test but lets it go on
  // with null.
  Object* Find(const std::string& name) {
    for (Scene* s : f.engine.Scenes().LoadedScenes())
      if (Object* o = s->Find(name)) return o;
    ADD_FAILURE() << "no object " << name;
    return nullptr;
  }
  // A missing object gives an empty rectangle and so the point 0, 0; Find has already recorded the
  // failure by then.
  Vec2 CentreOf(const std::string& name) {
    Object* o = Find(name);
    Rect2D r = o ? FrameOf(o).rect : Rect2D{};
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // Press and release go into separate frames, so a tap moves the clock on by two steps.
  void TapAt(Vec2 p) {
    f.engine.GetInput().QueuePointerDown(p);
    f.Step();
    f.engine.GetInput().QueuePointerUp(p);
    f.Step();
  }
  void Tap(const std::string& name) { TapAt(CentreOf(name)); }
};

// ---- Ad overlay ----

TEST(AdOverlay, CloseRulesAndWhatTheCallbackHears) {
  struct Tap {
    double at;  // seconds after the ad was shown
    const char* button;
  };
  struct Case {
    const char* name;
    AdKind kind;
    std::vector<Tap> taps;
    // Seconds from Show to the callback. Left alone, an ad takes 5 + 1.5 = 6.5; the rewarded ad
    // asked about at 1 and resumed at 3 stands still for 2 of them, giving 8.5.
    double closedAt;
    // The end card comes after the full length, so closing there at 5.5 counts as watched, while
    // leaving at 2.5 or 1.5 does not.
    bool watchedToEnd;
  };
  // 5 s ads, skippable after 2 s, then a 1.5 s end card.
  const Case cases[] = {
      {"interstitial: no close before the delay", AdKind::Interstitial, {{0.5, "AdClose"}}, 6.5, true},
      {"interstitial: skipped", AdKind::Interstitial, {{2.5, "AdClose"}}, 2.5, false},
      {"interstitial: a second tap finds nothing", AdKind::Interstitial, {{2.5, "AdClose"}, {2.6, "AdClose"}}, 2.5, false},
      {"interstitial: closed on the end card", AdKind::Interstitial, {{5.5, "AdClose"}}, 5.5, true},
      {"rewarded: closed early", AdKind::RewardedVideo, {{1, "AdClose"}, {1.5, "AdCloseAnyway"}}, 1.5, false},
      {"rewarded: paused while asked", AdKind::RewardedVideo, {{1, "AdClose"}, {3, "AdKeepWatching"}}, 8.5, true},
      {"rewarded: watched", AdKind::RewardedVideo, {}, 6.5, true},
      {"rewarded: closed on the end card", AdKind::RewardedVideo, {{5.5, "AdClose"}}, 5.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreensRun run;
    AdOverlay& ad = *run.screens.ads;
    // Counted rather than flagged, so that a callback run twice by a close and a later timeout
    // would show.
    int closes = 0;
    bool watched = false;
    // Stays at -1 if the callback is not heard, which no expected time comes near.
    double closedAt = -1, start = run.Now();
    ad.Show(c.kind, 5, [&](bool w) {
      ++closes;
      watched = w;
      closedAt = run.Now() - start;
    });
    // Taps must be listed in rising time, since RunUntil cannot go back.
    for (const Tap& t : c.taps) {
      run.RunUntil(start + t.at);
      run.Tap(t.button);
    }
    // Runs past the latest expected close, 8.5, so a late second callback would still be counted.
    run.RunUntil(start + 10);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(watched, c.watchedToEnd);
    // The slack covers input and time being handled in whole frames.
    EXPECT_NEAR(closedAt, c.closedAt, 0.1);
    EXPECT_FALSE(ad.IsShowing());
    EXPECT_FALSE(run.Find("AdScreen")->ActiveSelf());
  }
}

TEST(AdOverlay, ABrokenLengthIsLoggedOnceAndTheAdEndsAtOnce) {
  ScreensRun run;
  // Starts after the screens are built, so that only what the two shows log is counted.
  LogCapture log;
  int closes = 0;
  for (float seconds : {NAN, -3.0f}) {
    // Adds 1 only for an ad reported as watched, so a total of 2 means both broken lengths ended
    // and both counted as watched to the end.
    run.screens.ads->Show(AdKind::RewardedVideo, seconds, [&](bool watched) { closes += watched; });
    run.RunUntil(run.Now() + 2);
  }
  EXPECT_EQ(closes, 2);
  int warnings = 0;
  for (auto& l : log.Lines()) warnings += l.level == LogLevel::Warning;
  // Both shows use the same overlay, so one warning for two bad lengths proves the second was kept
  // quiet.
  EXPECT_EQ(warnings, 1);
}

// Through the local ads SDK: the overlay is its presenter, and a rewarded video pays only when
// it was watched to the end.
TEST(AdOverlay, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    std::vector<const char*> taps;  // one second into the video
    int rewards;
  };
  const Case cases[] = {
      {"closed early", {"AdClose", "AdCloseAnyway"}, 0},
      {"kept watching", {"AdClose", "AdKeepWatching"}, 1},
      {"watched", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreensRun run;
    int rewards = 0, closed = 0;
    AdsEvents events;
    // Counts a reward only under the placement that was asked for; one paid under another name
    // leaves the count short.
    events.rewardedVideoRewarded = [&](const AdPlacement& p) { rewards += p.name == "Shop_Money"; };
    events.rewardedVideoClosed = [&] { ++closed; };
    run.sdks.Ads().SetEvents(events);
    // Past the 0.2 s load time, so the video is ready to show.
    run.RunUntil(0.5);
    ASSERT_TRUE(run.sdks.Ads().IsRewardedVideoAvailable());
    run.sdks.Ads().ShowRewardedVideo("Shop_Money");
    run.f.Step();
    EXPECT_TRUE(run.screens.ads->IsShowing());
    run.RunUntil(run.Now() + 1);
    for (const char* button : c.taps) run.Tap(button);
    // Covers the four seconds left, the end card and the short pause while the question was up.
    run.RunUntil(run.Now() + 10);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(run.sdks.HeadlessAds().ShowCount(), 0) << "the overlay, not the headless stand-in, showed it";
  }
}

// ---- Touches ----

// A game screen under the services' screens: a full-screen button, the way a HUD catches taps.
struct GameScreen {
  int clicks = 0;
  void Build(Scene& s) {
    Object* canvas = s.CreateObject("GameCanvas");
    // The services' screens are expected to be hit before a canvas at this order.
    canvas->AddComponent<Canvas>()->sortOrder = 10;
    canvas->AddComponent<GraphicRaycaster>();
    Object* area = canvas->CreateChild("TapArea");
    area->AddComponent<RectTransform>()->Stretch();
    // Invisible, yet still a target for the raycast: with nothing above it, the first case expects
    // the tap to land here.
    area->AddComponent<Image>()->color = Color(1, 1, 1, 0);
    // The listener keeps a pointer to this GameScreen, so no click may be delivered after it is
    // gone.
    area->AddComponent<Button>()->onClick.Add([this](const Payload*) { ++clicks; });
  }
};

TEST(ServicesScreens, TouchesOnThemNeverReachTheGameBelow) {
  struct Case {
    const char* name;
    std::function<void(ScreensRun&)> show;
    const char* tapOn;  // null: the middle of the screen
    int gameClicks;
  };
  // Used by two cases: a tap on the strip stops there, while one in the middle of the screen goes
  // through, so the banner must not block more than its strip.
  auto bannerUp = [](ScreensRun& r) { r.screens.ads->SetBannerShown(true); };
  const Case cases[] = {
      {"nothing up", [](ScreensRun&) {}, nullptr, 1},
      {"interstitial", [](ScreensRun& r) { r.screens.ads->Show(AdKind::Interstitial, 5, {}); }, nullptr, 0},
      {"interstitial's close button", [](ScreensRun& r) { r.screens.ads->Show(AdKind::Interstitial, 0, {}); },
       "AdClose", 0},
      {"rewarded video", [](ScreensRun& r) { r.screens.ads->Show(AdKind::RewardedVideo, 5, {}); }, nullptr, 0},
      {"rating dialog", [](ScreensRun& r) { r.screens.rating->Show({}); }, nullptr, 0},
      {"rating dialog's star", [](ScreensRun& r) { r.screens.rating->Show({}); }, "Star4", 0},
      {"banner strip", bannerUp, "Strip", 0},
      {"banner, above the strip", bannerUp, nullptr, 1},
      {"cross-promotion card", [](ScreensRun&) {}, "CrossPromoCard", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreensRun run;
    GameScreen game;
    // The card is in the scene for all the cases, so the first one also shows that it leaves the
    // middle of the screen free.
    run.f.Load("Game", [&](Scene& s) {
      game.Build(s);
      game::svcui::BuildCrossPromoCard(s.CreateObject("CrossPromoWidget"));
    });
    c.show(run);
    run.f.Step();
    Vec2 at = c.tapOn ? run.CentreOf(c.tapOn) : Vec2{270, 480};
    std::vector<RaycastResult> hits;
    PointerEventData e;
    e.position = at;
    // Asks for the hit order directly before tapping, so a failure tells a wrong order apart from
    // a click that went astray.
    EventSystem::Current()->RaycastAll(e, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->name == "TapArea", c.gameClicks == 1) << "UI hit tests see the top screen first";
    run.TapAt(at);
    EXPECT_EQ(game.clicks, c.gameClicks);
  }
}

// ---- Rating dialog ----

TEST(RatingDialog, StarsThenSubmitOrNotNow) {
  struct Case {
    // The last star tapped counts, so 5 then 2 rates 2. Submitting with no star chosen leaves the
    // dialog open, so the third case can still pick a star and submit again.
    std::vector<const char*> taps;
    const char* logged;
  };
  const Case cases[] = {
      {{"Star3", "RatingSubmit"}, "Review: rated 3 stars"},
      {{"Star5", "Star2", "RatingSubmit"}, "Review: rated 2 stars"},
      {{"RatingSubmit", "Star1", "RatingSubmit"}, "Review: rated 1 stars"},
      {{"Star4", "RatingNotNow"}, "Review: dismissed"},
      {{"RatingNotNow"}, "Review: dismissed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    ScreensRun run;
    LogCapture log;
    // The platform's flow as the game drives it: a request, then a launch with its information.
    auto client = run.sdks.Review().CreateClient();
    auto request = client->RequestReviewFlow();
    run.f.Step(2);
    // The launch below uses the request's info, so the request has to be finished first.
    ASSERT_TRUE(request->isDone);
    client->LaunchReviewFlow(request->info);
    run.RunUntil(run.Now() + 0.5);  // the player waits for the dialog to pop in
    ASSERT_TRUE(run.screens.rating->IsShowing());
    for (const char* button : c.taps) run.Tap(button);
    // Sums dismissals and all five ratings, so a total of 1 rules out a second answer of any sort;
    // the logged text then tells which one it was.
    int answers = log.Count("Review: dismissed");
    for (int s = 1; s <= 5; ++s) answers += log.Count("Review: rated " + std::to_string(s) + " stars");
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(log.Contains(c.logged));
    // The dialog stops counting as showing once answered, though its object may stay active for
    // the thanks until the check a second later.
    EXPECT_FALSE(run.screens.rating->IsShowing());
    run.RunUntil(run.Now() + 1);
    EXPECT_FALSE(run.Find("RatingScreen")->ActiveSelf()) << "gone after its thanks";
  }
}

// ---- Debug room ----

using testing_support::SourceDir;

// A file that cannot be opened comes back as empty text, with no error raised here.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The start scene with the debug room on, from the real variable and service assets.
struct DebugRoomRun : ScreensRun {
  AssetRegistry assets;
  // These names must match the ids of the lists the constructor adds.
  game::ServicesContent content{{"world0", "world1"}, {}};

  DebugRoomRun() {
    std::string error;
    for (const char* file : {"/assets/variables.json", "/assets/services.json"})
      EXPECT_TRUE(assets.LoadText(file, ReadFile(SourceDir() + file), error)) << error;
    // Both lists have to be added before Finish is called on the registry.
    for (int w = 0; w < 2; ++w) {
      auto* list = assets.Add<IntListObject>("world" + std::to_string(w));
      list->name = list->id;
      list->list.assign(10, 0);
    }
    EXPECT_TRUE(assets.Finish(error)) << error;
    // Set before the start scene is built. The panel need not show these numbers as they are: the
    // button test expects rows reading 2, 6 and 10% where 1, 5 and 0 are set here.
    const std::pair<const char*, int> start[] = {{"intDebugRoom", 1}, {"intCooldown", 20}, {"intAdsFirstLevel", 1},
                                                 {"intGamePlay", 1},  {"intLevelUI", 5},   {"intCash", 100},
                                                 {"intSkinProgress", 0}};
    for (auto& [id, value] : start) assets.Find<IntVariableObject>(id)->value = value;
    f.engine.Scenes().Register("Office", [](Scene& s) { s.CreateObject("OfficeMarker"); });
    f.engine.Scenes().Register("CrossPromo", [](Scene&) {});
    f.Load("Start", [this](Scene& s) { game::AddServicesToStartScene(s, assets, content); });
    f.Step();
  }
  // Runs before the members are destroyed; left to the base destructor, the unloading would come
  // after assets had gone.
  ~DebugRoomRun() { f.engine.Scenes().UnloadAll(); }  // before the assets the scenes point at
  // Reads the text on screen rather than the variable, so it also checks that the row was
  // refreshed. The row must exist, as nothing here guards against null.
  std::string Value(int row) {
    Object* text = Find("Row" + std::to_string(row))->FindChild("Value")->FindChild("Text");
    return text->GetComponent<Text>()->text;
  }
  int Int(const char* id) { return assets.Find<IntVariableObject>(id)->value; }
};

TEST(DebugRoomPanel, EveryButtonStepsItsOwnRow) {
  struct Case {
    const char* button;
    int row;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"Timer +", 0, "20", "21"},        {"Timer -", 0, "20", "19"},
      {"First ad level +", 1, "2", "3"}, {"First ad level -", 1, "2", "1"},
      {"Gameplay +", 2, "1", "2"},       {"Gameplay -", 2, "1", "0"},
      {"Level +", 3, "6", "7"},          {"Level -", 3, "6", "5"},
      {"Cash +", 4, "100", "101"},       {"Cash -", 4, "100", "99"},
      {"Skin progress +", 5, "10%", "11%"}, {"Skin progress -", 5, "10%", "9%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    DebugRoomRun run;
    std::vector<std::string> before;
    // All six rows are kept, so that a button wired to a neighbour's variable shows up as a change
    // in the wrong row.
    for (int r = 0; r < 6; ++r) before.push_back(run.Value(r));
    EXPECT_EQ(before[c.row], c.before);
    run.Tap(c.button);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(run.Value(r), r == c.row ? c.after : before[r]) << "row " << r;
  }
}

TEST(DebugRoomPanel, HoldingCountsFastAndPlayStartsTheOffice) {
  DebugRoomRun run;
  Vec2 plus = run.CentreOf("Cash +");
  // No release is queued yet, so the button stays held through the two seconds that follow.
  run.f.engine.GetInput().QueuePointerDown(plus);
  run.RunUntil(run.Now() + 2);
  // Read before the release is queued, so any step the release added would make the later value
  // differ.
  int held = run.Int("intCash");
  run.f.engine.GetInput().QueuePointerUp(plus);
  run.f.Step();
  // Cash starts at 100, so this asks for more than 20 steps.
  EXPECT_GT(held, 120) << "a two second hold steps far more than a tap";
  EXPECT_EQ(run.Int("intCash"), held) << "the release after repeats adds no press";
  EXPECT_EQ(run.Value(4), std::to_string(held));
  run.Tap("Play");
  // Gives the scene change a further frame before the scenes are looked up.
  run.f.Step();
  EXPECT_NE(run.f.engine.Scenes().GetScene("Office"), nullptr);
  EXPECT_EQ(run.f.engine.Scenes().GetScene("Start"), nullptr) << "the panel went with the start scene";
}

}  // namespace
