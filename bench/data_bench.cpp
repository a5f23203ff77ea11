// The data files' parser: one object with many fields (the check for a field named twice must stay
// linear) and the largest file the cap lets through.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/data_file.h"

using namespace engine;

static void BM_ParseObjectOfManyFields(benchmark::State& state) {
  std::string text = "{";
  for (int i = 0; i < state.range(0); ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  text += "}";
  for (auto _ : state) {
    DataValue v;
    std::string error;
    benchmark::DoNotOptimize(ParseData(text, v, error));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseObjectOfManyFields)->Arg(10000)->Arg(40000)->Arg(160000)->Complexity()->Unit(benchmark::kMillisecond);

// A list of ones filling the 4 MB cap: the worst case a data file can ask of start-up.
static void BM_ParseListAtTheCap(benchmark::State& state) {
  std::string text = "[1";
  while (text.size() + 3 < kMaxDataBytes) text += ",1";
  text += "]";
  for (auto _ : state) {
    DataValue v;
    std::string error;
    benchmark::DoNotOptimize(ParseData(text, v, error));
  }
}
BENCHMARK(BM_ParseListAtTheCap)->Unit(benchmark::kMillisecond);
