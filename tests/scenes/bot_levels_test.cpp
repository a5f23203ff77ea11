// Every kind in the table of kinds, played by the careful bot: its row's strategy plays every
// shipped level of every world to three stars through the pointer alone. Each level scene is
// played on its own, as the app's --scene plays it, with the world's lists naming only that kind,
// and no ad ever comes over it; each kind in a game of its own (a line level played alone leaves
// its camera to the scenes after it).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/event_channel.h"
#include "game/core/game_facts.h"
#include "game/core/level_kind.h"
#include "game/flow/world_content.h"
#include "tests/scenes/game_run.h"
#include "tests/scenes/pointer_driver.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kMostSeconds = 240;  // a level the bot has not finished by then is lost

engine::LocalSdkSettings NoAds() {
  engine::LocalSdkSettings s;
  s.ads.noFill = true;
  return s;
}

// A game for one kind's levels, with a probe for the channel that ends each.
struct KindRun {
  testing_support::GameRun run{NoAds()};
  std::string ended;  // the channel that ended the level played
  bool held = false;

  KindRun() {
    Object* probe = run.f.engine.Scenes().Survivors().CreateObject("Probe");
    for (const char* channel : {"OnLevelComplete", "OnLevelFailed"}) {
      auto* l = probe->AddComponent<EventListener>(run.game.Assets().Find<EventObject>(channel));
      l->Response.Add([this, channel](const Payload*) {
        if (ended.empty()) ended = channel;
      });
    }
  }

  // The world's lists hold the kind up to the level, so the level is the kind's layout `level`.
  void Choose(int kind, int world, int level) {
    for (bool alternative : {false, true}) {
      auto* list = run.game.Assets().Find<IntListObject>(game::LevelListId(world, alternative));
      ASSERT_NE(list, nullptr);
      list->list.assign(level + 1, kind);
      list->listLength = level + 1;
    }
    run.Int("intWorld") = world;
    run.Int("intLevel") = level;
  }

  void Send(const game::PointerCommand& c) { testing_support::SendPointer(run.f.engine.GetInput(), c, held); }

  // Loads the scene, starts the level and lets the strategy play it until it ends.
  void Play(const std::string& scene, game::LevelStrategy& bot) {
    if (held) Send({game::PointerCommand::Kind::Release, {270, 480}});
    ended.clear();
    run.f.engine.Scenes().LoadScene(scene);
    run.f.Step();
    run.Raise("OnLevelStart");  // as the HUD's start prompt would
    for (int frame = 0; frame < kMostSeconds * 60 && ended.empty(); ++frame) {
      game::LevelView view{{540, 960}, kDt, held, held, true, true, &run.game.Levels()};
      if (bot.Playing(view)) Send(bot.Decide(view));
      run.f.Step();
    }
  }
};

TEST(BotLevels, TheCarefulBotGetsThreeStarsOnEveryShippedLevelOfEveryKind) {
  int kinds = 0;
  for (const game::LevelKind& row : game::LevelKinds().Rows()) {
    if (!row.makeStrategy || row.id < 0) continue;
    ++kinds;
    KindRun k;
    testing_support::GameRun& run = k.run;
    for (int world = 0; world < game::kWorldCount; ++world) {
      int layouts = row.layouts(run.game.Levels(), world).count;
      EXPECT_GE(layouts, 1) << row.botName << " in world " << world + 1;
      for (int level = 0; level < layouts; ++level) {
        SCOPED_TRACE(row.botName + " world " + std::to_string(world + 1) + " layout " + std::to_string(level));
        k.Choose(row.id, world, level);
        run.Int("intStars") = 0;
        std::unique_ptr<game::LevelStrategy> bot = row.makeStrategy(0, 1);
        k.Play(row.scenePrefix + std::to_string(world + 1), *bot);
        ASSERT_NE(bot->Level(), nullptr) << "its level scene was loaded";
        EXPECT_EQ(bot->LayoutPlayed(), level);
        EXPECT_EQ(k.ended, "OnLevelComplete");
        EXPECT_EQ(run.Int("intStars"), 3);
      }
    }
  }
  EXPECT_EQ(kinds, 6);
}

}  // namespace
