// The roller level on the fixture of walk_fixture.h: small levels built in the test show its rules
// (choice of level, steering, first input, percent and stars, the paint area, the shop, skins).
#include <gtest/gtest.h>

#include "tests/scenes/walk_fixture.h"

namespace {

using namespace walk_testing;

TEST_F(WalkTest, RollerCountsOnlyTheRollerLevelsBeforeTheCurrentOne) {
  // Only entries of 3 are counted, and only those before intLevel. In {0, 3, 0, 3} at level 3 the
  // one at index 1 counts and the current one does not, giving 1; in {3, 3, 3} at level 0 nothing
  // comes before, giving 0.
  struct Case {
    std::vector<int> list;
    int intLevel, expected;
  } cases[] = {{{0, 2, 1, 3}, 3, 0}, {{0, 3, 0, 3}, 3, 1}, {{3, 3, 3}, 0, 0}, {{0, 3, 3}, 2, 1}};
  for (const Case& k : cases) {
    // The list and the level are set before the load, because the controller has already chosen
    // its level when Load returns.
    List("intListWorld1Scenes").list = k.list;
    Int("intLevel").value = k.intLevel;
    RollPaintController* c = Load<RollPaintController>("Roller");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->LevelIndex(), k.expected) << "intLevel " << k.intLevel;
    // The level list may be longer than the expected index, so each entry is checked: the chosen
    // one is active and the others are off.
    for (size_t i = 0; i < c->levelList.size(); ++i)
      EXPECT_EQ(c->levelList[i].obj->ActiveSelf(), static_cast<int>(i) == k.expected);
    EXPECT_NEAR(Distance(c->charSet->transform.Position(), c->CurrentLevel()->startPosition), 0, 1e-3f);
  }
}

TEST_F(WalkTest, SteeringFollowsTheDragNotTheUiAndNeverLeavesTheSquare) {
  // For the shop case the press field is unused, and the drag points are offsets from the button
  // instead of screen positions.
  struct Case {
    const char* name;
    Vec2 press;
    std::vector<Vec2> drag;  // one move a frame
    bool markerMoves, walks;
    bool onShop;
  } cases[] = {
      {"a press on the shop button", {}, {{10, 0}, {20, 0}}, false, false, true},
      {"holding still", kMiddle, {kMiddle, kMiddle, kMiddle}, false, false, false},
      {"a drag to the right", kMiddle, {{290, 520}, {310, 520}, {330, 520}}, true, true, false},
      {"a drag far beyond the square", kMiddle, {{400, 520}, {540, 520}, {540, 900}, {0, 0}}, true, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RollPaintController* c = Load<RollPaintController>("Roller");
    ASSERT_NE(c, nullptr);
    Vec3 start = c->charSet->transform.Position();
    Vec2 press = k.onShop ? kOnShop : k.press;
    Press(press);
    // The press gets a frame of its own, so the first move arrives as a drag of a finger already
    // down.
    f.Step();
    for (Vec2 p : k.drag) {
      Move(k.onShop ? kOnShop + p : p);
      f.Step();
      // The marker is checked after each move and not just at the end, since the last case leaves
      // the square on several sides and an overshoot could be gone again by the final frame.
      Vec3 m = c->tgtCube->transform.LocalPosition();
      EXPECT_LE(std::fabs(m.x), c->tuning.maxPos + 1e-4f);
      EXPECT_LE(std::fabs(m.z), c->tuning.maxPos + 1e-4f);
      EXPECT_EQ(m.y, 0);
    }
    // Ten more frames give the character time to walk after the marker; less than 0.05 of movement
    // counts as standing.
    f.Step(10);
    EXPECT_EQ(c->tgtCube->transform.LocalPosition() != Vec3{}, k.markerMoves);
    EXPECT_EQ(Distance(c->charSet->transform.Position(), start) > 0.05f, k.walks);
    // Holding still counts too, although the marker stays put: the time depends on the touch and
    // not on a drag.
    EXPECT_EQ(c->LongPress() > 0, !k.onShop) << "only touches off the UI count towards the second";
    EXPECT_TRUE(c->CurrentLevel()->paintCounter->Counted()) << "the counter counts meanwhile";
    Release();
    f.Step();
  }
}

TEST_F(WalkTest, FirstInputComesOnceAfterASecondOfHoldingSummedOverPresses) {
  RollPaintController* c = Load<RollPaintController>("Roller");
  ASSERT_NE(c, nullptr);
  // The held time adds up to 0.4, 0.8 and 1.2 s, so the third press is the one that passes the
  // second.
  for (int press = 0; press < 3; ++press) {
    Press(kMiddle);
    Hold(0.4f);
    Release();
    f.Step();
    EXPECT_EQ(heard.Count("OnFirstInput"), press < 2 ? 0 : 1) << "after press " << press;
  }
  // Two more seconds in a single press would be enough for another event, so this shows that it is
  // not repeated.
  Press(kMiddle);
  Hold(2);
  EXPECT_EQ(heard.Count("OnFirstInput"), 1);
  EXPECT_TRUE(c->Started());
}

// The counter's figures are set by painting the surface's texture directly.
TEST_F(WalkTest, PercentTextAndStarsFollowTheTexelsLeft) {
  struct Case {
    float paintedShare;  // of the counted texels, the rest left
    int leftExactly;     // or, when >= 0, this many left
    int countTarget;
    const char* text;
    int stars;  // with the shipped bounds: 2 from 88 % painted, 3 from 97 %
  } cases[] = {
      {0.5f, -1, 0, "50%", 1},   {0.875f, -1, 0, "87%", 1}, {0.885f, -1, 0, "88%", 2}, {0.965f, -1, 0, "96%", 2},
      {0.975f, -1, 0, "97%", 3}, {1, 0, 1, "100%", 3},      {1, 5, 10, "100%", 3},
  };
  // The text rounds down: 0.875 shows 87% and 0.965 shows 96%. With 5 texels left and a
  // countTarget of 10 the level already counts as fully painted and shows 100%.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    RollPaintController* c = Load<RollPaintController>("Roller");
    ASSERT_NE(c, nullptr);
    // CurrentLevel gives a const pointer, but the case needs its own countTarget on the level in
    // play.
    auto* level = const_cast<game::BrushLevel*>(c->CurrentLevel());
    level->countTarget = k.countTarget;
    ChangeCounterComponent& counter = *level->paintCounter;
    PaintTexture& tex = *counter.surface->PaintTex();
    int total = counter.Total();
    ASSERT_GT(total, 100);
    // The cast drops the fraction of the painted count, so left comes out at most one texel too
    // high. With 1001 texels and 0.875, 875 are painted and 126 left, which is still 87%.
    int left = k.leftExactly >= 0 ? k.leftExactly : total - static_cast<int>(total * k.paintedShare);
    Texel done = Texel::FromColor(counter.targetColor);
    const game::WalkArea& area = roller.worlds[0].levels[0].area;
    // Paints the texels row by row but skips the first keep counted ones; keep goes down only on
    // counted texels, since the test before it fails for the others. Nothing is ever unpainted, so
    // calls must come with keep equal or falling.
    auto paintAllBut = [&](int keep) {
      for (int y = 0; y < tex.Height(); ++y)
        for (int x = 0; x < tex.Width(); ++x) {
          // Takes the centre of the texel and maps it to the area's coordinates, whose origin is
          // in the middle: in a texture 100 wide, x = 0 lies at -0.495 of the width.
          Vec2 p{((x + 0.5f) / tex.Width() - 0.5f) * area.size.x, ((y + 0.5f) / tex.Height() - 0.5f) * area.size.y};
          bool counted = area.Inside(p, 0.2f);  // the floor inside the kerbs
          if (counted && keep-- > 0) continue;
          tex.Set(x, y, done);
        }
      f.Step(2);
    };
    paintAllBut(std::max(left, 1));  // a ratio of exactly 0 never shows Done: it comes on the way
    paintAllBut(left);
    // Proves that the texels chosen here are those the counter counts; the expected percent and
    // fill rest on it.
    ASSERT_EQ(counter.Remaining(), left);
    EXPECT_EQ(c->txtPercent->text, k.text);
    // The fill comes from the real number left, without the countTarget, so with 5 left the bar
    // stays short of full while the text says 100%.
    float fill = 1 - static_cast<float>(left) / total;
    EXPECT_NEAR(c->imgProgress->fillAmount, fill, 1e-6f);
    if (left > 0) {
      EXPECT_LT(c->imgProgress->fillAmount, 1) << "the bar shows what the text rounds away";
    }
    EXPECT_EQ(c->Stars(), k.stars);
    if (k.stars == 1) {  // Done waits for two stars
      EXPECT_FALSE(c->btnDone->ActiveSelf());
      continue;
    }
    EXPECT_TRUE(c->btnDone->ActiveSelf()) << "below the target ratio";
    Tap(c->btnDone.Get());
    EXPECT_EQ(Int("intStars").value, k.stars);
    EXPECT_EQ(heard.Count("OnLevelComplete"), 1);
    EXPECT_FALSE(c->btnDone->ActiveSelf());
    EXPECT_FALSE(c->imgProgress->object()->Parent()->ActiveSelf());
    EXPECT_TRUE(c->CurrentLevel()->finalCamTransition->ActiveSelf());
  }
}

// The character is carried off the paint area and back after a while.
TEST_F(WalkTest, LeavingThePaintAreaStopsTheRollerAfterATenthOfASecondUnlessItComesBack) {
  // At 60 frames a second 3 frames are 0.05 s, inside the grace time; 12 and 30 are 0.2 and 0.5 s,
  // beyond it.
  struct Case {
    int framesOut;
    bool stillOn;
  } cases[] = {{3, true}, {12, false}, {30, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.framesOut);
    RollPaintController* c = Load<RollPaintController>("Roller");
    ASSERT_NE(c, nullptr);
    Press(kMiddle);
    f.Step(3);
    ASSERT_TRUE(c->ToolOn()) << "pushed in the area";
    Transform& rig = c->charSet->transform;
    Vec3 home = rig.Position();
    // The rig is moved directly, with the finger still down, so leaving the area is the one thing
    // that can stop the tool.
    rig.SetPosition(home + Vec3{0, 0, -40});  // carried off the area
    f.Step(k.framesOut);
    EXPECT_EQ(c->ToolOn(), k.stillOn);
    EXPECT_EQ(c->blendTarget, k.stillOn ? 1 : 0);
    EXPECT_EQ(c->brushRotate->speed, c->blendTarget);
    rig.SetPosition(home);  // and back: painting again, and no countdown left to stop it
    // These 12 frames last longer than the tenth of a second, so a countdown still running from
    // the trip outside would have switched the tool off by now.
    f.Step(12);
    EXPECT_TRUE(c->ToolOn());
    EXPECT_EQ(c->blendTarget, 1);
    Release();
    f.Step();
  }
}

TEST_F(WalkTest, TheRollerPaintsOnlyWhilePushedInTheArea) {
  RollPaintController* c = Load<RollPaintController>("Roller");
  ASSERT_NE(c, nullptr);
  f.Step(10);
  EXPECT_FALSE(c->ToolOn()) << "standing at the start";
  Press(kMiddle);
  f.Step();
  // Drags 60 pixels from the middle and holds, so that the character walks and the roller covers
  // new floor.
  Move({kMiddle.x, kMiddle.y + 60});
  Hold(1.5f);
  EXPECT_TRUE(c->ToolOn());
  // The ratio is the share still unpainted, so it falls below 1 as soon as a counted texel is
  // painted.
  EXPECT_LT(c->CurrentLevel()->paintCounter->Ratio(), 1) << "the walk left paint";
  Release();
  f.Step();
  EXPECT_FALSE(c->ToolOn());
}

TEST_F(WalkTest, TheShopFreezesSteeringAndHidesTheBarUntilItCloses) {
  RollPaintController* c = Load<RollPaintController>("Roller");
  ASSERT_NE(c, nullptr);
  Object* bar = c->imgProgress->object()->Parent();
  Channel("OnShop")->Raise(Payload{1});
  EXPECT_FALSE(bar->ActiveSelf());
  // The finger goes down while the shop is open and is not lifted in this test. After the closing
  // event the same press steers again, with no new touch needed.
  Press(kMiddle);
  f.Step();
  Move({kMiddle.x + 80, kMiddle.y});
  f.Step(5);
  EXPECT_EQ(c->tgtCube->transform.LocalPosition(), Vec3{});
  Channel("OnShop")->Raise(Payload{0});
  EXPECT_TRUE(bar->ActiveSelf());
  Move({kMiddle.x + 120, kMiddle.y});
  f.Step(2);
  EXPECT_NE(c->tgtCube->transform.LocalPosition(), Vec3{});
}

TEST_F(WalkTest, EachLevelShowsTheSelectedSkinAndFollowsTheSkinTab) {
  Int("intSkin").value = 2;
  RollPaintController* c = Load<RollPaintController>("Roller");
  ASSERT_NE(c, nullptr);
  ASSERT_GT(c->skinList.size(), 3u);
  // Collects the active flags in skin order, read afresh on each call, so the same lambda serves
  // before and after a change.
  auto shown = [&] {
    std::vector<bool> out;
    for (auto& s : c->skinList) out.push_back(s.obj->ActiveSelf());
    return out;
  };
  EXPECT_TRUE(shown()[2]);
  EXPECT_EQ(c->tool->Parent()->Parent(), c->skinList[2].mesh.Get()) << "the roller goes with the body";
  // The variable is set before the event, so a listener that reads it instead of the payload finds
  // the new skin.
  Int("intSkin").value = 3;
  Channel("OnSelectSkin")->Raise(Payload{3});
  EXPECT_TRUE(shown()[3]);
  EXPECT_FALSE(shown()[2]);
  EXPECT_EQ(c->charMesh.Get(), c->skinList[3].mesh.Get());
  // The leaf level is loaded after the change and gets no event of its own, so it must take skin 3
  // from the variable.
  LeafBlowerController* l = Load<LeafBlowerController>("Leaf");
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->skinList[3].obj->ActiveSelf());
  Int("intSkin").value = 1;
  Channel("OnSelectSkin")->Raise(Payload{1});
  EXPECT_TRUE(l->skinList[1].obj->ActiveSelf());
  EXPECT_FALSE(l->skinList[3].obj->ActiveSelf());
}

}  // namespace
