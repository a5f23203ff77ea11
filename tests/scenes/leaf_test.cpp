// The leaf-blowing level on the fixture of walk_fixture.h: small levels built in the test show its
// rules (choice of level, the leaf count and stars, the blower, the air on the leaves, the shop).
#include <gtest/gtest.h>

#include "tests/scenes/walk_fixture.h"

namespace {

using namespace walk_testing;

// The level index is the number of leaf entries (kind 2) standing before intLevel in the list that
// intColoringActive picks. In {0, 2, 0, 2} at level 3 one 2 comes earlier, so the index is 1; with
// colouring on, {0, 0, 0, 2} has none before it, so the index is 0.
TEST_F(WalkTest, LeafLevelsCountTheLeafEntriesOfTheListInUse) {
  struct Case {
    std::vector<int> list, alternative;
    int intLevel, coloring, expected;
  } cases[] = {{{0, 2, 0, 2}, {0, 0, 0, 0}, 3, 0, 1}, {{0, 2, 0, 2}, {0, 0, 0, 2}, 3, 1, 0}, {{2, 3, 3}, {2}, 0, 0, 0}};
  for (const Case& k : cases) {
    // Lists and variables are set before the load, so that the new controller starts from this
    // case's values.
    List("intListWorld1Scenes").list = k.list;
    List("intListWorld1ScenesAlternative").list = k.alternative;
    Int("intLevel").value = k.intLevel;
    Int("intColoringActive").value = k.coloring;
    LeafBlowerController* c = Load<LeafBlowerController>("Leaf");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->LevelIndex(), k.expected);
  }
}

// Share left is leaves left over the starting count, and its text drops the fraction: 9 of 1000 is
// 0.9% and reads "0%". That case earns the third star, while 10 of 1000, exactly 1%, stays at 2.
// The done button shows from the start when the level begins with fewer than 50 leaves.
TEST_F(WalkTest, LeafCountProgressDoneAndStars) {
  struct Case {
    int start, left;
    bool doneAtOnce;
    const char* text;  // "" when no progress is shown
    float fill;
    int stars;
  } cases[] = {
      {0, 0, true, "", 0, 2},  // nothing to count: no share of nothing, and 2 stars
      {49, 49, true, "100%", 1, 2},   {120, 30, false, "25%", 0.25f, 2},
      {1000, 9, false, "0%", 0.009f, 3}, {1000, 10, false, "1%", 0.01f, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.start);
    leaf.worlds[0].levels[0].leafCount = k.start;
    leaf.worlds[0].levels[0].area.cutCorner = "";  // every leaf lies on the ground
    LeafBlowerController* c = Load<LeafBlowerController>("Leaf");
    ASSERT_NE(c, nullptr);
    // Checked before any frame has run: 49 leaves already show the button, 120 do not.
    EXPECT_EQ(c->btnDone->ActiveSelf(), k.doneAtOnce);
    EXPECT_EQ(c->InitialCount(), k.start);
    ParticleSystem* ps = c->CurrentLevel()->psLeafs.Get();
    // Clearing and emitting afresh sets the exact number left without having to blow leaves away.
    if (k.left != k.start) {
      ps->Clear();
      ps->Emit(k.left);
    }
    // Blanked so that the text after the step is what that frame wrote; with no leaves at the
    // start it must stay empty.
    c->txtPercentage->text = "";
    f.Step();
    ASSERT_EQ(c->LeavesLeft(), k.left);
    EXPECT_EQ(c->txtPercentage->text, k.text);
    if (k.start > 0) {
      EXPECT_NEAR(c->imgLeafProgress->fillAmount, k.fill, 1e-4f);
    }
    EXPECT_TRUE(c->btnDone->ActiveSelf()) << "under 50 leaves";
    Tap(c->btnDone.Get());
    EXPECT_EQ(Int("intStars").value, k.stars);
    EXPECT_EQ(heard.Count("OnLevelComplete"), 1);
    EXPECT_TRUE(c->CurrentLevel()->finalCamTransition->ActiveSelf());
  }
  EXPECT_EQ(log.Count("p count: 120"), 1);
  EXPECT_EQ(log.Count("p count: 0"), 1) << "logged once before the first frame, leaves or none";
}

// A press on the shop button opens the shop, before play as after it: it never runs the blower.
TEST_F(WalkTest, TheBlowerRunsWhileHeldAndNeverForAPressOnUi) {
  LeafBlowerController* c = Load<LeafBlowerController>("Leaf");
  ASSERT_NE(c, nullptr);
  Press(kOnShop);
  f.Step();
  EXPECT_FALSE(c->BlowerOn()) << "before play has started";
  EXPECT_FALSE(c->Started());
  Release(kOnShop);
  // A frame between release and the next press lets the game see the finger lifted before it goes
  // down elsewhere.
  f.Step();
  Press(kMiddle);
  f.Step();
  EXPECT_TRUE(c->BlowerOn());
  EXPECT_TRUE(c->soundOn->ActiveSelf());
  // Longer than the first second of holding that a walking level needs before it counts as
  // started.
  Hold(1.2f);
  EXPECT_TRUE(c->Started());
  Release();
  f.Step();
  EXPECT_FALSE(c->BlowerOn());
  EXPECT_TRUE(c->soundOff->ActiveSelf());
  f.Step();
  Press(kOnShop);
  f.Step();
  EXPECT_FALSE(c->BlowerOn()) << "once play has started a press on UI is ignored";
  Release(kOnShop);
  f.Step();
}

// Air on the leaves depends on the finger alone, not on the blower's state: the shop button case
// pushes leaves although such a press leaves BlowerOn false, and the last case does so after the
// final camera has taken over.
TEST_F(WalkTest, LeavesArePushedWhileTheFingerIsDownAnywhereEvenAfterTheEnd) {
  struct Case {
    const char* name;
    Vec2 press;
    bool ended;
  } cases[] = {{"on the ground", kMiddle, false}, {"on the shop button", kOnShop, false}, {"after the end", kMiddle, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LeafBlowerController* c = Load<LeafBlowerController>("Leaf");
    ASSERT_NE(c, nullptr);
    f.Step(60);  // the leaves land
    if (k.ended) c->EnableFinalCamera();
    std::vector<game::Leaf*> leaves = LiveOf<game::Leaf>();
    ASSERT_FALSE(leaves.empty());
    Object* nozzle = leaves.front()->leafBlowerPoint.Get();
    game::Leaf* nearest = leaves.front();
    for (game::Leaf* l : leaves)
      if (Distance(l->object()->transform.Position(), nozzle->transform.Position()) <
          Distance(nearest->object()->transform.Position(), nozzle->transform.Position()))
        nearest = l;
    // The nozzle sits 0.6 to the leaf's negative x side, so the push must raise x, which is what
    // is measured after the hold.
    nozzle->transform.SetPosition(nearest->object()->transform.Position() + Vec3{-0.6f, 0.15f, 0.25f});  // off its middle: it turns
    Vec3 before = nearest->object()->transform.Position();
    Quat turnedBefore = nearest->object()->transform.Rotation();
    Press(k.press);
    Hold(0.3f);
    Vec3 after = nearest->object()->transform.Position();
    EXPECT_GT(after.x - before.x, 0.05f) << "pushed away from the nozzle";
    Release(k.press);
    // Long enough for the pushed leaf to slow down; both its speed and its spin must die away,
    // while the turn it made remains.
    f.Step(420);
    EXPECT_LT(nearest->Body()->Velocity().Length(), 0.05f) << "it comes to rest";
    EXPECT_LT(nearest->Body()->AngularVelocity().Length(), 0.1f);
    EXPECT_GT(Angle(turnedBefore, nearest->object()->transform.Rotation()), 0.5f) << "it tumbled";
  }
}

// OnShop carries 1 for open and 0 for closed. The finger stays down throughout, so BlowerOn holds
// while both sound objects go off and the progress display hides until the shop closes.
TEST_F(WalkTest, TheShopSilencesTheBlowerButLeavesItsAirAndWind) {
  LeafBlowerController* c = Load<LeafBlowerController>("Leaf");
  ASSERT_NE(c, nullptr);
  Press(kMiddle);
  f.Step();
  Channel("OnShop")->Raise(Payload{1});
  EXPECT_FALSE(c->soundOn->ActiveSelf());
  EXPECT_FALSE(c->soundOff->ActiveSelf());
  EXPECT_TRUE(c->BlowerOn());
  EXPECT_FALSE(c->imgLeafProgress->object()->Parent()->ActiveSelf());
  Channel("OnShop")->Raise(Payload{0});
  EXPECT_TRUE(c->imgLeafProgress->object()->Parent()->ActiveSelf());
}

}  // namespace
