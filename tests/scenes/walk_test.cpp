// Shipped roller and leaf levels played by the autoplay strategies on the fixture of
// walk_fixture.h (bot_levels_test.cpp plays every one of every kind).
#include <gtest/gtest.h>

#include "game/minigames/leaf/leaf_autoplay.h"
#include "game/minigames/roller/roller_autoplay.h"
#include "tests/scenes/walk_fixture.h"

namespace {

using namespace walk_testing;

// A designer's --level on a fresh save: the level asked for, the selected painter pushing the
// roller, and the bot steering by the scene's own world.
TEST_F(WalkTest, ALevelAskedForByNumberIsPlayedWithTheSelectedSkin) {
  f.engine.Scenes().Register("Roller", [this](Scene& s) { game::BuildRollPaintScene(s, game.Context(), 3, roller, 1); });
  Int("intSkin").value = 2;
  Int("intWorld").value = 0;
  RollPaintController* c = Load<RollPaintController>("Roller");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->LevelIndex(), 1);
  EXPECT_TRUE(c->skinList[2].obj->ActiveSelf());
  EXPECT_EQ(c->tool->Parent()->Parent(), c->skinList[2].mesh.Get());
  game::RollerAutoplay bot;
  EXPECT_GT(Play(*c, bot, roller), 0);
  EXPECT_EQ(Int("intStars").value, 3);
}

TEST_F(WalkTest, ASloppyBotLeavesGapsAndGetsFewerStars) {
  RollPaintController* r = Load<RollPaintController>("Roller");
  ASSERT_NE(r, nullptr);
  game::RollerAutoplay sloppyRoller(0.5f, 3);
  EXPECT_GT(Play(*r, sloppyRoller, roller), 0);
  EXPECT_LT(Int("intStars").value, 3);
  EXPECT_LT(r->Percent(), 100);
  LeafBlowerController* l = Load<LeafBlowerController>("Leaf");
  ASSERT_NE(l, nullptr);
  game::LeafAutoplay sloppyLeaf(0.5f, 3);
  EXPECT_GT(Play(*l, sloppyLeaf, leaf), 0);
  EXPECT_EQ(Int("intStars").value, 2);
}

// However long the finger drags towards an edge or a corner, the character stays on its level's
// ground (off it, the close camera lost it).
TEST_F(WalkTest, TheCharacterNeverWalksOffItsGround) {
  const Vec2 pulls[] = {{-400, 0}, {400, 0}, {0, -400}, {0, 400}, {-400, -400}, {400, 400}};
  for (int roller = 0; roller < 2; ++roller)
    for (Vec2 pull : pulls) {
      SCOPED_TRACE(std::string(roller ? "roller" : "leaf") + " pulled " + std::to_string(pull.x) + "," + std::to_string(pull.y));
      game::WalkController* c = roller ? static_cast<game::WalkController*>(Load<RollPaintController>("Roller"))
                                       : Load<LeafBlowerController>("Leaf");
      ASSERT_NE(c, nullptr);
      int level = roller ? static_cast<RollPaintController*>(c)->LevelIndex() : static_cast<LeafBlowerController*>(c)->LevelIndex();
      ASSERT_LT(level, static_cast<int>(c->areaList.size()));
      const game::WalkArea& ground = c->areaList[level];
      Press(kMiddle);
      f.Step();
      for (int i = 1; i <= 20; ++i) {
        Move(kMiddle + pull * (i / 20.0f));
        f.Step();
      }
      Hold(8);
      Vec3 at = c->charSet->transform.Position();
      EXPECT_TRUE(ground.Inside({at.x - ground.center.x, at.z - ground.center.z})) << at.x << ", " << at.z;
      Release(kMiddle + pull);
      f.Step();
    }
}

}  // namespace
