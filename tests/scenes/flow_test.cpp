// The game flow driven headless: the office, the world scenes and the hand-shake, built from the
// real asset files. Probe scenes stand in for "Main" and the level scenes, so a test sees which
// scenes the flow asks for; listeners record what the flow raises.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/decor_art.h"
#include "game/flow/flow_data.h"
#include "game/flow/customer_figure.h"
#include "game/flow/office_controller.h"
#include "game/flow/shake_hands_controller.h"
#include "game/flow/typed_text.h"
#include "game/flow/world_content.h"
#include "game/flow/world_controller.h"
#include "game/game.h"
#include "game/hud/hud_art.h"
#include "game/minigames/props/dev_keys.h"
#include "game/core/flow_places.h"
#include "game/core/level_kind.h"
#include "game/scenes/flow_scenes.h"
#include "game/services/services_scenes.h"
#include "tests/unit/test_support.h"

namespace {

using namespace engine;

using testing_support::SourceDir;

const char* const kProbeScenes[] = {
    "Main",      "LinePaintingScene1", "LinePaintingScene2", "LinePaintingScene3", "LinePaintingScene4",
    "Graffiti1", "Graffiti4"};

class FlowTest : public ::testing::Test {
 protected:
  // The engine comes first because the game is constructed on it. The fixture, not the engine,
  // owns the UI system, so it has to be added and removed by hand.
  testing_support::EngineFixture f;
  game::Game game{f.engine};
  UiSystem ui;
  LogCapture log;
  testing_support::ChannelRecorder heard;  // every raise the probe hears

  FlowTest() {
    std::string error;
    EXPECT_TRUE(game.Init(SourceDir() + "/assets", error)) << error;
    auto& scenes = f.engine.Scenes();
    game::RegisterFlowScenes(scenes);
    scenes.Register("CrossPromo", [](Scene& s) { game::BuildCrossPromoScene(s); });
    for (const char* name : kProbeScenes) scenes.Register(name, [](Scene& s) { s.CreateObject("Probe"); });
    f.engine.AddSystem(&ui);
  }
  // The scenes are unloaded while the UI system is still attached, as their objects may use it on
  // the way out. Then it is taken off the engine, because ui is destroyed before f and the engine
  // must not keep a pointer to it.
  ~FlowTest() override {
    f.engine.Scenes().UnloadAll();
    f.engine.RemoveSystem(&ui);
  }

  // The result is dereferenced unchecked, so the id must be a variable in the asset files. It is
  // the shared object itself: assigning to value changes what the scenes read, while tests of what
  // was saved look in f.store.
  IntVariableObject& Var(const std::string& id) { return *game.Assets().Find<IntVariableObject>(id); }
  EventObject* Channel(const std::string& id) { return game.Assets().Find<EventObject>(id); }
  bool Loaded(const std::string& scene) { return f.engine.Scenes().GetScene(scene) != nullptr; }
  Object* Find(const std::string& scene, const std::string& name) {
    Scene* s = f.engine.Scenes().GetScene(scene);
    return s ? s->Find(name) : nullptr;
  }
  // Half a frame is added before the cut to a whole number, so the time is rounded to the nearest
  // frame: 0.9 seconds are 54 steps of a sixtieth even if the product comes out slightly below.
  void RunFor(float seconds) { f.Step(static_cast<int>(seconds * 60 + 0.5f)); }
  // LoadScene files a request and the step carries it out. A scene that this one asks for in turn
  // needs one more step, which is why many tests call f.Step() after Open.
  void Open(const std::string& scene, LoadMode mode = LoadMode::Single) {
    f.engine.Scenes().LoadScene(scene, mode);
    f.Step();
  }
  // A scene whose listeners record the flow's raises; it goes with the next single load.
  void OpenProbe() {
    // Drops what earlier rounds raised, so each call starts an empty record. Load the scene under
    // test additively afterwards: a single load would remove the listeners before they hear
    // anything.
    heard.Clear();
    f.Load("Listeners", [this](Scene& s) {
      Object* o = s.CreateObject("Listeners");
      heard.Listen(o, game.Assets(), {"OnLevelLoad", "OnWorldLoad", "OnShakeHands"});
    });
  }
  // Presses the centre of the object's screen rectangle and lets go a frame later, so a tap takes
  // two frames. The object needs a RectTransform; it may be hidden, since the rectangle just
  // supplies the place.
  void Tap(Object* target) {
    Rect2D r = target->GetComponent<RectTransform>()->ScreenRect();
    Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    f.engine.GetInput().QueuePointerDown(at);
    f.Step();
    f.engine.GetInput().QueuePointerUp(at);
    f.Step();
  }
  // Reports each direct child's own switch, whatever the state of its parents. A null parent gives
  // an empty list, so a missing object shows up as a failed comparison and not as a crash.
  std::vector<bool> Shown(Object* parent) {
    std::vector<bool> out;
    for (int i = 0; parent && i < parent->ChildCount(); ++i) out.push_back(parent->GetChild(i)->ActiveSelf());
    return out;
  }
};

// --- Customers ---------------------------------------------------------------------------------

TEST(CustomerFigure, TheNumberOnlyGrowsSoItWrapsRoundTheFigures) {
  // The index is the remainder, kept from going negative: 9 of 4 figures is 1, and -1 of 4 is 3,
  // where the plain C++ remainder would be -1. With no figures the answer is -1, which must not be
  // used as an index.
  struct Case {
    int number, count, index;
  } cases[] = {{0, 4, 0}, {3, 4, 3}, {4, 4, 0}, {9, 4, 1}, {-1, 4, 3}, {5, 1, 0}, {2, 0, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(game::CustomerFigureIndex(c.number, c.count), c.index) << c.number << " of " << c.count;
}

// Customer 1 hides figures 0 and 2, shows figure 1 and leaves figure 3 as it was. Customer 7 is 7
// % 4 = 3, so the last figure is switched on although the scene had it hidden.
TEST(CustomerFigure, HidesAllButTheLastThenShowsTheCustomer) {
  struct Case {
    int customer;
    bool lastShownInScene;
    std::vector<bool> shown;
  } cases[] = {
      {1, true, {false, true, false, true}},  // the last keeps the scene's state
      {1, false, {false, true, false, false}},
      {7, false, {false, false, false, true}},  // past the figures: customer 7 is figure 3
      {4, false, {true, false, false, false}},
  };
  for (const Case& c : cases) {
    Object parent("Customers");
    for (int i = 0; i < 4; ++i) parent.CreateChild("Figure" + std::to_string(i));
    parent.GetChild(3)->SetActive(c.lastShownInScene);
    game::ShowCustomerFigure(&parent, c.customer);
    std::vector<bool> shown;
    for (int i = 0; i < 4; ++i) shown.push_back(parent.GetChild(i)->ActiveSelf());
    EXPECT_EQ(shown, c.shown) << "customer " << c.customer;
  }
}

// --- Office ------------------------------------------------------------------------------------

TEST_F(FlowTest, OfficeGoesStraightToMainOnceTheJobIsAccepted) {
  Var("intJobAccepted").value = 1;
  Open("Office");
  EXPECT_TRUE(log.Contains("Load Main Scene"));
  // The office opened and asked for Main during the step inside Open; this second step carries
  // that load out.
  f.Step();
  EXPECT_TRUE(Loaded("Main"));
  EXPECT_FALSE(Loaded("Office"));
}

TEST_F(FlowTest, OfficeTypesTheWorldsDialogueWithTheAcceptButtonThatLeadsToMain) {
  // Worlds count from 0 and the dialogue objects from 1, so world 2 speaks through Dialog3.
  Var("intWorld").value = 2;
  Open("Office");
  Object* dialog = Find("Office", "Dialog3");
  Object* accept = Find("Office", "BtnAccept");
  ASSERT_TRUE(dialog && accept);
  // Together with the step in Open this makes 55 frames, short of a second; the 12 frames that
  // follow bring it to 67, just past. Longer waits would no longer pin down when the dialogue
  // opens.
  RunFor(0.9f);
  EXPECT_FALSE(dialog->ActiveSelf()) << "the dialogue opens a second after the office";
  EXPECT_FALSE(accept->ActiveSelf());
  RunFor(0.2f);
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_TRUE(accept->ActiveSelf()) << "the button comes with the dialogue, not after its typing";
  EXPECT_FALSE(Find("Office", "Dialog1")->ActiveSelf());
  RunFor(1.0f);
  // A copy, because the component goes on changing its text while the test compares against this
  // earlier state.
  const std::string partial = dialog->GetComponent<Text>()->text;
  EXPECT_LT(partial.size(), dialog->GetComponent<game::TypedText>()->FullText().size()) << "still typing";
  RunFor(5.0f);
  const std::string typed = dialog->GetComponent<Text>()->text;
  EXPECT_TRUE(accept->ActiveSelf());
  EXPECT_EQ(typed.compare(0, partial.size(), partial), 0) << "typing only appends";
  // The lengths are compared and not the strings, since the line breaks put in for the layout make
  // the two texts differ.
  EXPECT_EQ(typed.size(), dialog->GetComponent<game::TypedText>()->FullText().size()) << "only breaks are added";
  EXPECT_EQ(Var("intJobAccepted").value, 0);
  Tap(accept);
  f.Step();
  EXPECT_TRUE(Loaded("Main"));
  // Read from the store, not from the variable: the accepted job has to be saved for a later
  // launch to resume in Main.
  EXPECT_EQ(f.store.GetInt("intJobAccepted"), 1);
}

TEST_F(FlowTest, ATapShowsTheWholeDialogueThenTheNextTapAcceptsTheJob) {
  for (float tapAt : {0.3f, 1.5f}) {  // before the dialogue opens, and while it types
    SCOPED_TRACE(tapAt);
    // The first round ends with the job accepted, and an office opened in that state goes straight
    // to Main without a dialogue, so it is reset for the second round.
    Var("intJobAccepted").value = 0;
    Var("intWorld").value = 1;
    Open("Office");
    Object* dialog = Find("Office", "Dialog2");
    Object* accept = Find("Office", "BtnAccept");
    ASSERT_TRUE(dialog && accept);
    RunFor(tapAt);
    // In the first round the dialogue is still hidden. Its rectangle just gives the tap a place on
    // the screen, and the test expects the tap to open the dialogue and finish its typing at once.
    Tap(dialog);
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_EQ(dialog->GetComponent<Text>()->text.size(), dialog->GetComponent<game::TypedText>()->FullText().size());
    EXPECT_TRUE(accept->ActiveSelf());
    EXPECT_FALSE(f.engine.Scenes().HasPendingLoads()) << "the tap that shows the text is not a press of the button";
    Tap(accept);
    f.Step();
    EXPECT_TRUE(Loaded("Main"));
  }
}

TEST_F(FlowTest, OfficeShowsTheCustomerModuloTheFiguresAndKeepsTheNumber) {
  Var("intCustomer").value = 5;
  Open("Office");
  Object* customers = Find("Office", "Customers");
  ASSERT_EQ(customers->ChildCount(), 4);
  EXPECT_EQ(Shown(customers), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(Var("intCustomer").value, 5);
}

TEST_F(FlowTest, DeveloperKeysWorkInEverySceneOfNormalPlayWithOneShotAPress) {
  std::vector<std::string> saved;
  game::CaptureScreen::dataFolder = ::testing::TempDir() + "fc_play_keys";
  // These hooks are static and outlive the test, while the lambda refers to the local list. It is
  // taken away again on the last line, or a screenshot in a later test would write to a list that
  // is gone.
  game::CaptureScreen::saveScreenshot = [&](const std::string& p) {
    saved.push_back(p);
    return true;
  };
  game::AddPlayDevKeys(f.engine.Scenes(), game.Assets());
  // A scene that adds its own keys, as a level scene played alone does.
  f.engine.Scenes().Register("Alone", [](Scene& s) { game::AddDevKeys(s, [] { return std::string("alone state"); }); });
  Var("intWorld").value = 2;
  // "Alone" has to stay last: the log is cleared at the start of every round, and its own state is
  // looked for after the loop. It has both the play keys and its own, so one saved screenshot
  // there shows that the two sets do not both answer a press.
  for (const char* scene : {"Office", "ShakeHands", "Alone"}) {
    SCOPED_TRACE(scene);
    Open(scene);
    saved.clear();
    log.Clear();
    f.engine.GetInput().QueueKeyDown(Key::Space);
    f.Step();
    f.engine.GetInput().QueueKeyDown(Key::F1);
    f.Step();
    EXPECT_EQ(saved.size(), 1u);
    bool stateLogged = false;
    for (const std::string& t : log.Texts()) stateLogged |= t.rfind(std::string("scenes: ") + scene, 0) == 0;
    EXPECT_TRUE(stateLogged) << testing::PrintToString(log.Texts());
  }
  EXPECT_TRUE(log.Contains("alone state"));
  game::CaptureScreen::saveScreenshot = nullptr;
}

// --- World: level scenes and marks -------------------------------------------------------------

TEST(LevelScene, NamedByKindAndWorld) {
  // Kinds and worlds count from 0, scene names from 1. A kind outside the known ones, such as 9 or
  // -1, falls back to the line painting scene of the same world.
  struct Case {
    int kind, world;
    const char* scene;
  } cases[] = {{0, 0, "LinePaintingScene1"}, {1, 1, "SignPaintingScene2"}, {2, 2, "LeafBlowerScene3"},
               {3, 3, "RollPaintScene4"},    {4, 3, "Graffiti4"},          {5, 0, "ColoringObjectScene1"},
               {9, 1, "LinePaintingScene2"}, {-1, 0, "LinePaintingScene1"}};
  for (const Case& c : cases) EXPECT_EQ(game::LevelSceneName(c.kind, c.world), c.scene);
  EXPECT_EQ(game::WorldSceneName(3), "World4");
}

// A world with plain objects for marks, the van and the cameras, and lists of any kinds.
class WorldFixture : public FlowTest {
 protected:
  // The lists belong to the game's assets, so the fixture does not free them. They are filled anew
  // by each OpenWorld, which lets a test choose any order of kinds without touching the shipped
  // lists.
  IntListObject* normal = game.Assets().Add<IntListObject>("testNormal");
  IntListObject* alternative = game.Assets().Add<IntListObject>("testAlternative");
  game::WorldController* world = nullptr;
  Object *marks = nullptr, *altMarks = nullptr, *arrival = nullptr, *van = nullptr, *finalCam = nullptr;
  Object *plain = nullptr, *primed = nullptr;
  // Copied into the controller while the scene is built, so set them before OpenWorld; a later
  // change does not reach the world already open.
  bool dontLoadScene = false, dontLoadMarks = false;

  // Without alternative kinds both orders are the same, so a test that does not care about the
  // colouring switch gets one result either way. The probe scene goes first and its single load
  // removes the previous world; the new world is then added beside it, so the raises of its start
  // are heard.
  void OpenWorld(std::vector<int> kinds, std::vector<int> altKinds = {}) {
    normal->list = std::move(kinds);
    alternative->list = altKinds.empty() ? normal->list : std::move(altKinds);
    OpenProbe();
    f.Load(
        "TestWorld", [this](Scene& s) { Build(s); }, LoadMode::Additive);
  }
  // Fills in by hand what the scene builders set for a real world. The object pointers of the
  // fixture are replaced on each call, so one saved from an earlier world must not be used after
  // the next OpenWorld.
  void Build(Scene& s) {
    marks = s.CreateObject("Marks");
    altMarks = s.CreateObject("MarksAlternative");
    arrival = s.CreateObject("Arrival");
    van = s.CreateObject("Van", arrival);
    finalCam = s.CreateObject("FinalCam");
    plain = s.CreateObject("Plain");
    primed = s.CreateObject("Primed");
    world = s.CreateObject("World")->AddComponent<game::WorldController>();
    for (size_t i = 0; i < normal->list.size(); ++i) world->levelList.push_back(marks->CreateChild("Mark"));
    for (size_t i = 0; i < alternative->list.size(); ++i)
      world->levelAlternativeList.push_back(altMarks->CreateChild("Mark"));
    world->intLevel = &Var("intLevel");
    world->intWorld = &Var("intWorld");
    world->intVanArrived = &Var("intVanArrived");
    world->intColoringObjectsActive = &Var("intColoringActive");
    world->intLevelListLength = &Var("intLevelListLength");
    world->intListWorldsScenes = normal;
    world->intListWorldScenesAlternative = alternative;
    world->OnLevelLoad = Channel("OnLevelLoad");
    world->OnWorldLoad = Channel("OnWorldLoad");
    world->arrivalObj = arrival;
    world->van = van;
    world->finalCam = finalCam;
    world->swapList.push_back({plain, primed});
    world->dontLoadScene = dontLoadScene;
    world->dontLoadMarks = dontLoadMarks;
    // The two names first differ at index 7, the 'C' of Complete against the 'F' of Failed, and
    // that letter picks the handler. A third channel in this list would be wired to OnLevelFailed.
    for (const char* id : {"OnLevelComplete", "OnLevelFailed"})
      world->object()
          ->AddComponent<EventListener>(Channel(id))
          ->Response.Add(
              world, id[7] == 'C' ? &game::WorldController::OnLevelComplete : &game::WorldController::OnLevelFailed);
  }
};

TEST_F(WorldFixture, LaysOutTheMarksOfDoneLevelsAndLoadsTheCurrentLevelByKind) {
  // Take the first row, at level 2: marks 0 and 1 are done and show, mark 2 is being played and is
  // hidden, mark 3 is leaves still lying there, and mark 4 is yet to come. At level 4 the leaves
  // have been cleared, so mark 3 is hidden although its level is done. OnWorldLoad carries the
  // length of the list.
  struct Case {
    std::vector<int> kinds;
    int world, level;
    std::vector<bool> marks;
    const char* scene;
    std::vector<std::string> raised;
  } cases[] = {
      // Leaves (kind 2) show while their level is still to come.
      {{0, 3, 0, 2, 4},
       0,
       2,
       {true, true, false, true, false},
       "LinePaintingScene1",
       {"OnLevelLoad 0", "OnWorldLoad 5"}},
      {{0, 3, 0, 2, 4}, 0, 4, {true, true, true, false, false}, "Graffiti1", {"OnLevelLoad 4", "OnWorldLoad 5"}},
      {{0, 9}, 3, 1, {true, false}, "LinePaintingScene4", {"OnLevelLoad 9", "OnWorldLoad 2"}},
      {{0, 4}, 3, 1, {true, false}, "Graffiti4", {"OnLevelLoad 4", "OnWorldLoad 2"}},
      // Done: the last level's mark stays hidden and the hand-shake comes instead of a level.
      {{0, 0, 0}, 0, 3, {true, true, false}, "ShakeHands", {}},
  };
  // With the van already there, the controller asks for the level as soon as the world starts;
  // otherwise the arrival would come first.
  Var("intVanArrived").value = 1;
  Var("intColoringActive").value = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " of world " + std::to_string(c.world));
    Var("intWorld").value = c.world;
    Var("intLevel").value = c.level;
    f.engine.Scenes().Register("ShakeHands", [](Scene& s) { s.CreateObject("Probe"); });
    OpenWorld(c.kinds);
    EXPECT_EQ(Shown(marks), c.marks);
    EXPECT_EQ(heard.Lines(), c.raised);
    EXPECT_EQ(Var("intLevelListLength").value, static_cast<int>(c.kinds.size()));
    f.Step();
    EXPECT_TRUE(Loaded(c.scene));
  }
}

TEST_F(WorldFixture, ALevelWhoseKindHasNoSceneCountsAsDoneAndThePlayerGoesOn) {
  // In world 0, kind 1 asks for the sign scene that was taken out. The second row starts at level
  // 1, skips levels 1 and 2 with an error for each, and plays level 3. In the third the skip
  // reaches the end of the list, 2 of 2, and the world counts as done.
  struct Case {
    std::vector<int> kinds;
    int level, levelAfter;
    const char* scene;
    int errors;
  } cases[] = {
      {{0, 1, 0}, 1, 2, "LinePaintingScene1", 1},  // SignPaintingScene1 is left out below
      {{0, 1, 1, 0}, 1, 3, "LinePaintingScene1", 2},
      {{0, 1}, 1, 2, "ShakeHands", 1},  // the last level: on to the hand-shake
  };
  Var("intVanArrived").value = 1;
  Var("intColoringActive").value = 0;
  Var("intWorld").value = 0;
  f.engine.Scenes().Register("ShakeHands", [](Scene& s) { s.CreateObject("Probe"); });
  f.engine.Scenes().Unregister("SignPaintingScene1");  // a build without the sign levels
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Var("intLevel").value = c.level;
    log.Clear();
    OpenWorld(c.kinds);
    f.Step();
    EXPECT_TRUE(Loaded(c.scene));
    // The skipped levels must be saved as well, or the next launch would come back to the level
    // that cannot be loaded.
    EXPECT_EQ(f.store.GetInt("intLevel"), c.levelAfter);
    int errors = 0;
    for (auto& l : log.Lines()) errors += l.level == LogLevel::Error && l.text.find("counted as done") != std::string::npos;
    EXPECT_EQ(errors, c.errors);
  }
}

TEST_F(WorldFixture, TheColouringSwitchPicksTheAlternativeOrderAndItsProps) {
  Var("intVanArrived").value = 1;
  Var("intLevel").value = 1;
  for (int coloring : {0, 1}) {
    Var("intColoringActive").value = coloring;
    // The lists differ in length, 4 against 2, so the published length shows which one was picked.
    // At level 1 the first mark belongs to a done level and must show in the set in use.
    OpenWorld({0, 0, 0, 0}, {0, 0});
    Object* used = coloring ? altMarks : marks;
    EXPECT_EQ(Shown(used).front(), true) << coloring;
    EXPECT_EQ(Var("intLevelListLength").value, coloring ? 2 : 4);
    EXPECT_EQ(plain->ActiveSelf(), coloring == 0);
    EXPECT_EQ(primed->ActiveSelf(), coloring == 1);
  }
}

TEST_F(WorldFixture, TheVanArrivesOnlyOnceAWorld) {
  Var("intLevel").value = 0;
  Var("intVanArrived").value = 0;
  OpenWorld({0, 0});
  f.Step(2);
  EXPECT_TRUE(arrival->ActiveSelf());
  EXPECT_FALSE(Loaded("LinePaintingScene1")) << "the arrival loads the level when it ends";
  EXPECT_TRUE(heard.Empty());
  // The arrival here is a plain object with no animation to end it, so the test makes the call
  // that would follow.
  world->LoadLevel();  // the end of the arrival
  f.Step();
  EXPECT_TRUE(Loaded("LinePaintingScene1"));
  EXPECT_EQ(van->Parent(), arrival) << "on the arrival the van stays in its set-up";
  EXPECT_EQ(f.store.GetInt("intVanArrived"), 1);

  // The first LoadLevel set the van as arrived, and the level is still 0. The same place opened
  // again must therefore skip the arrival and ask for the level directly.
  OpenWorld({0, 0});  // the same level again, after a failure
  EXPECT_FALSE(arrival->ActiveSelf());
  EXPECT_EQ(van->Parent(), nullptr) << "detached, so it stays while the set-up is hidden";
  EXPECT_EQ(heard.Lines().front(), "OnLevelLoad 0");
}

TEST_F(WorldFixture, AuthoringSwitchesLeaveTheLevelSceneAndTheMarksAlone) {
  Var("intVanArrived").value = 1;
  Var("intLevel").value = 1;
  Var("intColoringActive").value = 0;
  dontLoadScene = true;
  OpenWorld({0, 0, 0});
  // Gives a load that was wrongly asked for the time to happen; without this step the check below
  // could pass too early.
  f.Step();
  EXPECT_FALSE(Loaded("LinePaintingScene1"));
  EXPECT_TRUE(heard.Empty());
  EXPECT_EQ(Shown(marks), (std::vector<bool>{true, false, false}));
  dontLoadScene = false;
  dontLoadMarks = true;
  OpenWorld({0, 0, 0});
  EXPECT_EQ(Shown(marks), (std::vector<bool>{true, true, true})) << "as the scene has them";
  EXPECT_EQ(heard.Lines().front(), "OnLevelLoad 0");
}

// The camera is still off 3 frames after the event and on after 7, so the delay lies between about
// 0.05 and 0.12 seconds. The world is opened again for the second ending because the first leaves
// the camera on.
TEST_F(WorldFixture, TheFinalCameraComesShortlyAfterTheLevelEnds) {
  Var("intVanArrived").value = 1;
  for (const char* ending : {"OnLevelComplete", "OnLevelFailed"}) {
    OpenWorld({0, 0});
    EXPECT_FALSE(finalCam->ActiveSelf());
    Channel(ending)->Raise();
    f.Step(3);
    EXPECT_FALSE(finalCam->ActiveSelf()) << ending;
    f.Step(4);
    EXPECT_TRUE(finalCam->ActiveSelf()) << ending;
  }
}

// --- The real worlds ---------------------------------------------------------------------------

TEST_F(FlowTest, EveryWorldBuildsFromTheAssetsAndShowsTheMarksOfDoneLevels) {
  Var("intVanArrived").value = 1;
  Var("intLevel").value = 2;
  for (int w = 0; w < game::kWorldCount; ++w) {
    const std::string name = game::WorldSceneName(w);
    SCOPED_TRACE(name);
    log.Clear();
    Var("intWorld").value = w;
    // Set before the world opens, since this covers decor that was already unlocked when the scene
    // is built; unlocking during play has its own test below.
    Var("intWorld" + std::to_string(w + 1) + "Decor1").value = 1;  // unlocked in an earlier run
    Open(name);
    for (const LogLine& l : log.Lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    // The switch is left as the shipped settings have it, so the list, the marks and the expected
    // scene are all derived from it. Changing that default does not break the test.
    bool alternative = Var("intColoringActive").value == 1;
    const std::vector<int>& kinds = game.Assets().Find<IntListObject>(game::LevelListId(w, alternative))->list;
    EXPECT_EQ(Var("intLevelListLength").value, static_cast<int>(kinds.size()));
    Object* marks = Find(name, alternative ? "MarksAlternative" : "Marks");
    ASSERT_NE(marks, nullptr);
    std::vector<bool> expected;  // the two done levels, and the leaves of leaf levels still to come
    // Marks 0 and 1 are taken as shown because their levels are done, mark 2 belongs to the
    // current level, and later ones show if their kind keeps its mark until played. This counts on
    // the lists not starting with such a kind: a done leaf level hides its leaves, as the table
    // above has it.
    for (size_t i = 0; i < kinds.size(); ++i) expected.push_back(i < 2 || (i > 2 && game::LevelKinds().Find(kinds[i])->markUntilPlayed));
    EXPECT_EQ(Shown(marks), expected);
    EXPECT_GT(marks->GetChild(0)->ChildCount(), 0) << "a done line level shows its lines";
    Object* decor = Find(name, "Decor");
    // Items and their cameras alternate under Decor: item n is child 2n and its camera child 2n +
    // 1, so item 1 is child 2.
    EXPECT_TRUE(decor->GetChild(2)->ActiveSelf()) << "decor 1 (after decor 0 and its camera)";
    EXPECT_FALSE(decor->GetChild(0)->ActiveSelf());
    f.Step();
    auto* list = game.Assets().Find<IntListObject>(game::LevelListId(w, alternative));
    EXPECT_TRUE(Loaded(game::LevelSceneName(list->list[2], w)));
  }
  EXPECT_TRUE(game.Assets().ContentErrors().empty()) << game.Assets().ContentErrors().front();
}

// The level file's check accepts exactly these names, so each must stand in a world and be pictured
// in the shop and the rewards.
TEST(DecorModels, EveryNameTheFlowFileMayUseIsBuiltAndPictured) {
  testing_support::EngineFixture f;
  Scene scene("Decor");
  game::places::Builder b{scene, scene.CreateObject("Root")};
  // Serves as the measure of "not pictured": a new model that is forgotten in the pictures would
  // be drawn like this and still look valid on its own.
  const game::PictureLayers gift = game::DecorLayers("");  // what an unknown name is drawn as
  for (const game::DecorModel& decor : game::DecorModels()) {
    std::string model = decor.name;
    SCOPED_TRACE(model);
    Object* built = game::places::BuildDecor(b, model, b.root);
    ASSERT_NE(built, nullptr);
    EXPECT_GT(built->ChildCount(), 0);
    game::PictureLayers layers = game::DecorLayers(model);
    ASSERT_FALSE(layers.empty());
    // Two pictures count as the same if they have equally many layers and the same first colour. A
    // new picture with as many layers as the gift box therefore needs another colour in its first
    // layer.
    EXPECT_FALSE(layers.size() == gift.size() && layers[0].color == gift[0].color) << "pictured as the gift box";
  }
}

TEST_F(FlowTest, TheVansArrivalEndsByLoadingTheFirstLevel) {
  Var("intLevel").value = 0;
  Var("intVanArrived").value = 0;
  Open("World1");
  // The arrival has to end between these two waits, after more than 1.5 and at most about 3.5
  // seconds. Until then nothing is saved, so quitting midway shows the arrival again at the next
  // launch.
  RunFor(1.5f);
  EXPECT_FALSE(Loaded("LinePaintingScene1"));
  EXPECT_EQ(f.store.GetInt("intVanArrived"), 0);
  RunFor(2.0f);
  EXPECT_TRUE(Loaded("LinePaintingScene1"));
  EXPECT_EQ(f.store.GetInt("intVanArrived"), 1);
}

TEST_F(FlowTest, UnlockingDecorShowsItsCameraThenTheItemThenTheViewReturns) {
  Var("intVanArrived").value = 1;
  Open("World2");
  Object* decor = Find("World2", "Decor");
  Object *item = decor->GetChild(2), *cam = decor->GetChild(3);
  // The first number of the payload is the decor item. The camera must be on one frame later, the
  // item within the first second while the camera watches, and the view back by the end of the
  // third.
  Channel("OnUnlockDecor")->Raise(Payload{1, 0});
  f.Step();
  EXPECT_TRUE(cam->ActiveSelf());
  EXPECT_FALSE(item->ActiveSelf());
  RunFor(1.0f);
  EXPECT_TRUE(item->ActiveSelf());
  EXPECT_TRUE(cam->ActiveSelf());
  RunFor(2.0f);
  EXPECT_FALSE(cam->ActiveSelf());
  // A number past the last item must be logged and otherwise ignored, not used to index the decor.
  Channel("OnUnlockDecor")->Raise(Payload{7});
  EXPECT_TRUE(log.Contains("World: no decor item 7"));
}

// --- Hand-shake and next world -----------------------------------------------------------------

TEST_F(FlowTest, ADoneWorldLoadsTheHandShakeWithTheSkinAndCustomer) {
  Var("intVanArrived").value = 1;
  Var("intWorld").value = 1;
  // A level equal to the length of the list is one past the last place, which is how a finished
  // world is told apart. The length comes from the list in use, as the two orders may differ.
  Var("intLevel").value =  // every level of the list in use done
      game.Assets().Find<IntListObject>(game::LevelListId(1, Var("intColoringActive").value == 1))->Length();
  Var("intSkin").value = 2;
  Var("intCustomer").value = 6;
  OpenProbe();
  Open("World2", LoadMode::Additive);
  f.Step();
  ASSERT_TRUE(Loaded("ShakeHands"));
  EXPECT_FALSE(Loaded("LinePaintingScene2"));
  // Comparing the whole record also shows that no level or world load was raised on the way.
  EXPECT_EQ(heard.Lines(), (std::vector<std::string>{"OnShakeHands"}));
  // Skin 2 is the third of six painters. Customer 6 is 6 % 4 = 2, so the third of the four
  // customers stands there.
  EXPECT_EQ(Shown(Find("ShakeHands", "Painter")), (std::vector<bool>{false, false, true, false, false, false}));
  EXPECT_EQ(Shown(Find("ShakeHands", "Customers")), (std::vector<bool>{false, false, true, false}));
  Vec3 at = Find("ShakeHands", "Persons")->transform.Position();
  // The list is indexed by the world from 0, so entry 1 belongs to World2. Reading the expected
  // place from the data lets a designer move it without breaking the test.
  Vec3 expected = game.Levels().Get<game::FlowContent>().shakeHands[1].position;
  EXPECT_NEAR(Distance(at, expected), 0, 1e-4f);
}

TEST_F(FlowTest, NextWorldResetsTheWorldAndMovesOnWrappingAfterTheLast) {
  struct Case {
    int world, nextWorld;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
  int customer = 0;
  for (const Case& c : cases) {
    Var("intWorld").value = c.world;
    Var("intCustomer").value = customer;
    Var("intLevel").value = 4;
    Var("intJobAccepted").value = 1;
    Var("intVanArrived").value = 0;  // already 0: still written
    // With the variable at 0 and no saved key, a reset that skips unchanged values would write
    // nothing. HasKey below shows that the value is saved all the same.
    f.store.DeleteKey("intVanArrived");
    Open("ShakeHands");
    Channel("OnNextWorld")->Raise();
    // Checked before the next step, so the progress must be saved while the event is handled and
    // not when the office opens. World 3 goes back to 0, while the customer goes from 3 on to 4.
    EXPECT_EQ(f.store.GetInt("intWorld"), c.nextWorld);
    EXPECT_EQ(f.store.GetInt("intCustomer"), customer + 1) << "the customer grows also when the world wraps";
    for (const char* reset : {"intLevel", "intJobAccepted", "intVanArrived"}) {
      EXPECT_TRUE(f.store.HasKey(reset)) << reset;
      EXPECT_EQ(f.store.GetInt(reset), 0) << reset;
    }
    f.Step();
    EXPECT_TRUE(Loaded("Office"));
    ++customer;
  }
}

// One more than the largest int would overflow, which is undefined for a signed number, so the
// count stays where it is. Figures are picked by remainder, so the number remains usable.
TEST_F(FlowTest, TheCustomerNumberStopsAtTheLargestInt) {
  Var("intCustomer").value = std::numeric_limits<int>::max();
  Open("ShakeHands");
  Channel("OnNextWorld")->Raise();
  EXPECT_EQ(f.store.GetInt("intCustomer"), std::numeric_limits<int>::max());
}

// --- Launch ------------------------------------------------------------------------------------

TEST_F(FlowTest, ALaunchWithTheJobAcceptedResumesInMain) {
  Var("intJobAccepted").value = 1;
  f.Load("Start", game::BuildStartScene);
  // One step for the start scene's request and one to spare. The job was already accepted, so the
  // office must be passed over.
  f.Step(2);
  EXPECT_TRUE(Loaded("Main"));
  EXPECT_FALSE(Loaded("Office"));
  // Both objects are created at the start and must outlive the single load of Main, which removes
  // ordinary scene objects; survivors are kept apart from the loaded scenes.
  EXPECT_NE(f.engine.Scenes().Survivors().Find("PellamManager"), nullptr);
  EXPECT_NE(f.engine.Scenes().Survivors().Find("CrossPromo"), nullptr);
}

}  // namespace
