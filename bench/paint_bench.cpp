// Paint counting: the change counter's incremental update against a full rescan of the same
// texture after the same stroke frame, and the cost of one painter stroke frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/paint/change_counter.h"
#include "engine/paint/painter.h"

namespace engine {
namespace {

// A 10 x 10 ground painted by a 0.5-unit brush that moves 0.25 units a frame (a quick drag),
// counted over the middle 80 % of the texture.
struct PaintScene {
  std::shared_ptr<PaintTexture> texture;
  PaintSurface ground{SurfaceKind::Plane};
  PaintDecal decal;
  Painter painter;
  std::unique_ptr<ChangeCounter> counter;
  int frame = 0;

  explicit PaintScene(int size) : texture(std::make_shared<PaintTexture>(size, size, Texel{200, 200, 200, 255})) {
    ground.SetTexture(texture);
    ground.SetSize({10, 1, 10});
    ground.SetWorldMatrix(Mat4::Identity());
    decal.scale = {0.5f, 0.5f, 0.5f};
    painter.SetDecal(&decal);
    painter.AddSurface(&ground);
    painter.SetEnabled(true);
    PaintMask mask = PaintMask::For(*texture);
    mask.AddRect({{0.1f, 0.1f}, {0.9f, 0.9f}});
    counter = std::make_unique<ChangeCounter>(texture, std::move(mask), Color(1, 0, 0), 0.05f);
    counter->Count();
  }

  // One frame of a long looping stroke; the colour flips every second so paint keeps changing.
  PaintResult StrokeFrame() {
    float t = frame * 0.05f;
    decal.color = (frame / 60) % 2 ? Color(1, 0, 0) : Color(0, 0.4f, 1);
    ++frame;
    float x = 4.5f * std::sin(t * 1.3f), z = 4.5f * std::sin(t * 0.7f + 1.0f);
    return painter.PaintSegment({x, 1, z}, {x, -1, z});
  }
};

template <typename Fn>
double Seconds(Fn&& fn) {
  auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ReportExamined(benchmark::State& state, int64_t examined) {
  state.counters["texels_examined"] = benchmark::Counter(static_cast<double>(examined), benchmark::Counter::kAvgIterations);
}

void BM_CounterIncremental(benchmark::State& state) {
  PaintScene scene(static_cast<int>(state.range(0)));
  int64_t examined = 0;
  for (auto _ : state) {
    scene.StrokeFrame();
    state.SetIterationTime(Seconds([&] { scene.counter->Count(); }));
    examined += scene.counter->LastExamined();
  }
  benchmark::DoNotOptimize(scene.counter->Ratio());
  ReportExamined(state, examined);
}

void BM_CounterFullRescan(benchmark::State& state) {
  PaintScene scene(static_cast<int>(state.range(0)));
  int64_t examined = 0;
  for (auto _ : state) {
    scene.StrokeFrame();
    state.SetIterationTime(Seconds([&] { scene.counter->FullRescan(); }));
    examined += scene.counter->LastExamined();
  }
  benchmark::DoNotOptimize(scene.counter->Ratio());
  ReportExamined(state, examined);
}

// What a painting level pays per frame for the paint itself: hit test, stamps along the stroke,
// and the counter's tile marking.
void BM_PainterStrokeFrame(benchmark::State& state) {
  PaintScene scene(static_cast<int>(state.range(0)));
  int64_t stamps = 0;
  for (auto _ : state) stamps += scene.StrokeFrame().stamps;
  state.counters["stamps"] = benchmark::Counter(static_cast<double>(stamps), benchmark::Counter::kAvgIterations);
}

// 192: the side of a roller floor's texture (12 m at 16 texels per metre, assets/levels/roller.json).
BENCHMARK(BM_CounterIncremental)->Arg(192)->Arg(512)->Arg(1024)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CounterFullRescan)->Arg(192)->Arg(512)->Arg(1024)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PainterStrokeFrame)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
