// Whole frames of a scene: CPU time per frame, with the null renderer and with real offscreen GL.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "app/systems.h"
#include "engine/store/store.h"
#include "game/game.h"

namespace {

void RunScene(benchmark::State& state, const char* scene, bool gpu) {
  engine::Log::SetPrintToStdout(false);
  engine::PlatformOptions po;
  po.backend = engine::Platform::Backend::Headless;
  po.render = gpu;
  std::string error;
  auto platform = engine::Platform::Create(po, &error);
  if (!platform) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Engine engine;
  engine::MemoryStore store;
  engine.SetStore(&store);
  app::Systems systems(engine, platform->GetRenderer(), nullptr, {});
  game::Game game(engine);
  if (!game.Init(FRESHCOAT_SOURCE_DIR "/assets", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine.Scenes().LoadScene(scene);
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);  // past loading and first uploads
  for (auto _ : state) {
    systems.BeforeFrame();
    engine.Frame(1.0f / 60);
  }
  state.counters["draw_calls"] = platform->GetRenderer().LastStats().drawCalls;
  engine.Scenes().UnloadAll();
}

void BM_ShowcaseFrameNullRenderer(benchmark::State& state) { RunScene(state, "Showcase", false); }
void BM_ShowcaseFrameOffscreenGl(benchmark::State& state) { RunScene(state, "Showcase", true); }

}  // namespace

BENCHMARK(BM_ShowcaseFrameNullRenderer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowcaseFrameOffscreenGl)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
