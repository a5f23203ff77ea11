// One frame of a line-painting level while the machine drives, CPU time, with the null renderer:
// the controller's probe ray and score, the path follower, the painter stamping the line into
// the paint layer, the character's animation, the chase camera and the frame's draw list. The
// same frame with the spray off shows what painting adds.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/systems.h"
#include "engine/assets/registry.h"
#include "engine/assets/variables.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/store/store.h"
#include "game/minigames/line/line_autoplay.h"
#include "game/minigames/line/line_paint_controller.h"
#include "game/core/level_files.h"
#include "game/minigames/line/line_scenes.h"
#include "game/shop/shop_data.h"

namespace {

using namespace engine;

// The runway centreline (world 4, level 0): the longest single path, so a run drives for long.
struct LineLevelRig {
  std::unique_ptr<Platform> platform;
  Engine engine;
  MemoryStore store;
  std::unique_ptr<app::Systems> systems;
  AssetRegistry assets;
  game::LevelFiles levels;
  game::LinePaintController* level = nullptr;
  bool spray = true;

  bool Open(std::string& error) {
    Log::SetPrintToStdout(false);
    PlatformOptions po;
    po.backend = Platform::Backend::Headless;
    po.render = false;
    platform = Platform::Create(po, &error);
    if (!platform) return false;
    engine.SetStore(&store);
    systems = std::make_unique<app::Systems>(engine, platform->GetRenderer(), nullptr, LocalSdkSettings{});
    if (!assets.LoadFolder(FRESHCOAT_SOURCE_DIR "/assets", error) || !assets.Finish(error)) return false;
    assets.Find<IntVariableObject>("intLevel")->value = 0;
    game::RegisterLevelFiles(levels);
    if (!LoadLevels(error)) return false;
    engine.Scenes().Register("Line", [this](Scene& s) {
      game::BuildLinePaintingScene(s, assets, game::LineWorld(levels.Get<game::LineContent>(), 3),
                                   game::PainterLooks(levels.Get<game::ShopContent>()));
    });
    return true;
  }

  bool LoadLevels(std::string& error) {
    std::vector<std::string> errors;
    bool ok = levels.LoadAll(FRESHCOAT_SOURCE_DIR "/assets", errors);
    if (!ok) error = errors.empty() ? "the level files do not load" : errors.front();
    return ok;
  }

  void Frame() {
    systems->BeforeFrame();
    engine.Frame(1.0f / 60);
  }

  // A fresh level, driving at speed, with the spray held on (or off).
  void Restart() {
    Input& input = engine.GetInput();
    if (input.PointerHeld()) input.QueuePointerUp({270, 300});
    engine.Scenes().LoadScene("Line");
    Frame();
    level = game::LineAutoplay::FindLevel();
    input.QueuePointerDown({270, 300});  // the press that starts a level played on its own
    input.QueuePointerUp({270, 300});
    while (!level->Started()) Frame();
    if (spray) input.QueuePointerDown({270, 300});
    for (int i = 0; i < 60; ++i) Frame();  // up to cruising speed
  }

  bool Driving() const { return level && !level->Ended() && level->TargetSpeed() > 0 && level->ToolOn() == spray; }
};

void RunLineFrame(benchmark::State& state, bool spray) {
  LineLevelRig rig;
  rig.spray = spray;
  std::string error;
  if (!rig.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  rig.Restart();
  for (auto _ : state) {
    if (!rig.Driving()) {
      state.PauseTiming();
      rig.Restart();
      state.ResumeTiming();
    }
    rig.Frame();
  }
  rig.engine.Scenes().UnloadAll();
}

void BM_LinePaintingFrameSpraying(benchmark::State& state) { RunLineFrame(state, true); }
void BM_LinePaintingFrameSprayOff(benchmark::State& state) { RunLineFrame(state, false); }

}  // namespace

BENCHMARK(BM_LinePaintingFrameSpraying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinePaintingFrameSprayOff)->Unit(benchmark::kMicrosecond);
