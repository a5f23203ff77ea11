// Whole frames of the game as a player sees them: the office, and one level of each kind the
// worlds use, played by the autoplay bot. Per scene: the game's CPU time per frame with the null
// renderer, and the draw calls with real offscreen GL. Every case runs the same fixed number of
// frames from the same seed, so two builds of this file (scripts/bench compare) see the same play.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/systems.h"
#include "engine/assets/variables.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/store/store.h"
#include "game/bot/autoplay.h"
#include "game/game.h"
// The heaviest-level cases need the level files; without them (an older tree, for
// `scripts/bench compare`) the benchmark keeps the cases both sides have.
#if __has_include("game/minigames/leaf/leaf_data.h") && __has_include("game/minigames/sign/sign_data.h")
#define FRESHCOAT_BENCH_LEVEL_FILES 1
#include "game/minigames/leaf/leaf_data.h"
#include "game/minigames/sign/sign_data.h"
#endif

namespace {

constexpr const char* kAssets = FRESHCOAT_SOURCE_DIR "/assets";
constexpr int kWarmupFrames = 150;   // past loading, the first uploads and the level's start
// Ten seconds of play; FRESHCOAT_BENCH_FRAMES sets more for a profiler.
const int kMeasuredFrames = std::getenv("FRESHCOAT_BENCH_FRAMES") ? std::atoi(std::getenv("FRESHCOAT_BENCH_FRAMES")) : 600;

struct Case {
  std::string scene;  // the scene loaded first
  int world = 0, level = 0;
  bool bot = true;  // off: the scene as it waits for the first tap
  bool alternative = false;  // the level is counted in the alternative list
};

// Everything one case needs, in the order a run builds it.
struct Run {
  std::unique_ptr<engine::Platform> platform;
  engine::Engine engine;
  engine::MemoryStore store;
  std::unique_ptr<app::Systems> systems;
  std::unique_ptr<game::Game> game;
  std::unique_ptr<game::Autoplay> bot;

  bool Start(const Case& c, bool gpu, std::string& error) {
    engine::Log::SetPrintToStdout(false);
    engine::Random::Seed(7);
    engine::PlatformOptions po;
    po.backend = engine::Platform::Backend::Headless;
    po.render = gpu;
    platform = engine::Platform::Create(po, &error);
    if (!platform) return false;
    store.SetInt("intWorld", c.world);
    store.SetInt("intLevel", c.level);
    store.SetInt("intVanArrived", 1);
    store.SetInt("intColoringActive", c.alternative ? 1 : 0);
    engine.SetStore(&store);
    systems = std::make_unique<app::Systems>(engine, platform->GetRenderer(), nullptr, engine::LocalSdkSettings{});
    game = std::make_unique<game::Game>(engine);
    if (!game->Init(kAssets, error)) return false;
    if (c.bot) bot = std::make_unique<game::Autoplay>(engine, game->Assets(), game::AutoplaySettings{});
    engine.Scenes().LoadScene(c.scene);
    for (int i = 0; i < kWarmupFrames; ++i) Step();
    return true;
  }
  void Step() {
    systems->BeforeFrame();
    engine.Frame(1.0f / 60);
  }
  // Out of line so a profiler can tell the measured frames from the warm-up.
  [[gnu::noinline]] void MeasuredStep() { Step(); }
  ~Run() {
    bot.reset();
    engine.Scenes().UnloadAll();
  }
};

void RunCase(benchmark::State& state, Case c, bool gpu) {
  auto run = std::make_unique<Run>();
  std::string error;
  if (!run->Start(c, gpu, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) run->MeasuredStep();
  const engine::RenderStats& stats = run->platform->GetRenderer().LastStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["items"] = stats.items;
}

const char* KindName(int kind) {
  static const char* const names[] = {"line", "sign", "leaf", "roller", "graffiti", "colouring"};
  return kind >= 0 && kind < 6 ? names[kind] : "other";
}

#ifdef FRESHCOAT_BENCH_LEVEL_FILES
// The leaf level with the most leaves, particles and physical ones, as its world's list reaches it.
bool HeaviestLeafLevel(game::Game& game, Case& out) {
  const game::LeafContent& leaves = game.Levels().Get<game::LeafContent>();
  int best = -1;
  for (int world = 0; world < static_cast<int>(leaves.worlds.size()); ++world) {
    auto* list = game.Assets().Find<engine::IntListObject>("intListWorld" + std::to_string(world + 1) + "Scenes");
    int leafLevel = 0;
    for (int level = 0; list && level < static_cast<int>(list->list.size()); ++level) {
      if (list->list[level] != 2) continue;
      const auto& levels = leaves.worlds[world].levels;
      if (leafLevel < static_cast<int>(levels.size())) {
        int weight = levels[leafLevel].leafCount + levels[leafLevel].rigidLeaves;
        if (weight > best) best = weight, out = {"Main", world, level};
      }
      ++leafLevel;
    }
  }
  return best >= 0;
}

// The heaviest spray level: the first sign of the world whose board has the most texels (the
// decal stamps into it and its section counter runs while the bot sprays).
std::pair<std::string, Case> HeaviestSign(game::Game& game) {
  const auto& worlds = game.Levels().Get<game::SignContent>().worlds;
  std::pair<std::string, Case> best{"", {"Main", -1, 0}};
  float most = 0;
  for (int world = 0; world < static_cast<int>(worlds.size()); ++world) {
    auto* list = game.Assets().Find<engine::IntListObject>("intListWorld" + std::to_string(world + 1) + "Scenes");
    if (!list || worlds[world].levels.empty()) continue;
    const auto& board = worlds[world].levels[0];
    float texels = board.width * board.height;
    for (int level = 0; level < static_cast<int>(list->list.size()); ++level)
      if (list->list[level] == 1 && texels > most) {
        most = texels;
        best = {"sign_heaviest/w" + std::to_string(world + 1), {"Main", world, level}};
        break;
      }
  }
  return best;
}
#endif

// The first level of each kind in the worlds' level lists, and the last world's first line level
// (the most machines and paths).
std::vector<std::pair<std::string, Case>> Cases() {
  std::vector<std::pair<std::string, Case>> out = {{"Office", {"Office", 0, 0, false}}};
  engine::Engine engine;
  engine::MemoryStore store;
  engine.SetStore(&store);
  engine::Log::SetPrintToStdout(false);
  game::Game game(engine);
  std::string error;
  if (!game.Init(kAssets, error)) return out;
  bool seen[7] = {};
  int lastLineWorld = -1, lastLineLevel = 0;
  // The normal lists first; kinds only the alternative lists hold (colouring) from those.
  for (bool alternative : {false, true})
    for (int world = 0; world < 16; ++world) {
      std::string id = "intListWorld" + std::to_string(world + 1) + (alternative ? "ScenesAlternative" : "Scenes");
      auto* list = game.Assets().Find<engine::IntListObject>(id);
      if (!list) break;
      for (int level = 0; level < static_cast<int>(list->list.size()); ++level) {
        int kind = list->list[level];
        int slot = kind >= 0 && kind < 6 ? kind : 6;
        if (!alternative && kind == 0 && lastLineWorld != world) lastLineWorld = world, lastLineLevel = level;
        if (seen[slot]) continue;
        seen[slot] = true;
        out.push_back({std::string(KindName(kind)) + "/w" + std::to_string(world + 1), {"Main", world, level, true, alternative}});
      }
    }
  if (lastLineWorld > 0)
    out.push_back({"line/w" + std::to_string(lastLineWorld + 1), {"Main", lastLineWorld, lastLineLevel}});
#ifdef FRESHCOAT_BENCH_LEVEL_FILES
  if (Case heaviest; HeaviestLeafLevel(game, heaviest)) out.push_back({"leaf/heaviest", heaviest});
  if (auto heaviest = HeaviestSign(game); heaviest.second.world >= 0) out.push_back(heaviest);
#endif
  return out;
}

int RegisterAll() {
  for (auto& [name, c] : Cases()) {
    benchmark::RegisterBenchmark(("Frame/" + name + "/cpu").c_str(), RunCase, c, false)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(kMeasuredFrames);
    benchmark::RegisterBenchmark(("Frame/" + name + "/gl").c_str(), RunCase, c, true)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(kMeasuredFrames / 4)
        ->MeasureProcessCPUTime();
  }
  return 0;
}

const int registered = RegisterAll();

}  // namespace
