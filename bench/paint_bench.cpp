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

// A sign board as the heaviest sign level paints it (3.4 x 1.5 m at 64 texels a metre, a 0.27 m
// stamp moving about 0.1 m a frame, the section's letters counted): the frame's stamps and the
// counter's update, against stamping and then rescanning the whole section.
struct SignBoardScene {
  std::shared_ptr<PaintTexture> texture = std::make_shared<PaintTexture>(218, 96, Texel{244, 241, 234, 255});
  PaintSurface board{SurfaceKind::Quad};
  PaintDecal decal;
  Painter painter;
  std::unique_ptr<ChangeCounter> counter;
  int frame = 0;

  SignBoardScene() {
    board.SetTexture(texture);
    board.SetSize({3.4f, 1.5f, 1});
    board.SetWorldMatrix(Mat4::Identity());
    decal.scale = {0.27f, 0.27f, 0.27f};
    decal.color = Color::Hex(0xff7b39);
    painter.SetDecal(&decal);
    painter.AddSurface(&board);
    painter.SetEnabled(true);
    PaintMask mask = PaintMask::For(*texture);
    for (float v : {0.35f, 0.5f, 0.65f}) mask.AddPolyline(std::vector<Vec2>{{0.4f, v}, {0.95f, v}}, 0.03f);
    counter = std::make_unique<ChangeCounter>(texture, std::move(mask), decal.color, 0.12f);
    counter->Count();
  }
  void StrokeFrame() {
    float t = frame++ * 0.06f;
    decal.color = (frame / 120) % 2 ? Color::Hex(0xff7b39) : Color::Hex(0x3c8dff);
    float x = 1.5f * std::sin(t * 0.9f), y = 0.6f * std::sin(t * 2.3f);
    painter.PaintSegment({x, y, -1}, {x, y, 1});
  }
};

void BM_SignFrameIncremental(benchmark::State& state) {
  SignBoardScene scene;
  for (auto _ : state)
    state.SetIterationTime(Seconds([&] {
      scene.StrokeFrame();
      scene.counter->Count();
    }));
  benchmark::DoNotOptimize(scene.counter->Ratio());
}

void BM_SignFrameFullRescan(benchmark::State& state) {
  SignBoardScene scene;
  for (auto _ : state)
    state.SetIterationTime(Seconds([&] {
      scene.StrokeFrame();
      scene.counter->FullRescan();
    }));
  benchmark::DoNotOptimize(scene.counter->Ratio());
}

BENCHMARK(BM_SignFrameIncremental)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SignFrameFullRescan)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CounterIncremental)->Arg(512)->Arg(1024)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CounterFullRescan)->Arg(512)->Arg(1024)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PainterStrokeFrame)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
