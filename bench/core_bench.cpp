// Store end-of-frame write and channel raises.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/assets/event_channel.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/file_store.h"

using namespace engine;

// One frame's commit after a level end: a few counters changed in a save of typical size
// (about 150 keys: counters, level lists, unlock flags).
static void BM_StoreCommitTypicalSave(benchmark::State& state) {
  Log::SetPrintToStdout(false);
  auto dir = std::filesystem::temp_directory_path() / ("fcbench-" + std::to_string(getpid()));
  FileStore store(dir.string());
  for (int i = 0; i < state.range(0); ++i) store.SetInt("key" + std::to_string(i), i);
  store.Commit();
  int n = 0;
  for (auto _ : state) {
    store.SetInt("intCash", ++n);
    store.SetInt("intLevel", n);
    benchmark::DoNotOptimize(store.Commit());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreCommitTypicalSave)->Arg(150)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same work without fsync cost: serialising the values alone.
static void BM_StoreSerialise(benchmark::State& state) {
  std::map<std::string, Store::Value> values;
  for (int i = 0; i < state.range(0); ++i) values["key" + std::to_string(i)] = i;
  for (auto _ : state) benchmark::DoNotOptimize(FileStore::Serialise(values));
}
BENCHMARK(BM_StoreSerialise)->Arg(150)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A frame with no writes must cost nothing.
static void BM_StoreCommitClean(benchmark::State& state) {
  Log::SetPrintToStdout(false);
  auto dir = std::filesystem::temp_directory_path() / ("fcbench-clean-" + std::to_string(getpid()));
  FileStore store(dir.string());
  for (auto _ : state) benchmark::DoNotOptimize(store.Commit());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreCommitClean);

static void BM_RaiseChannel100Listeners(benchmark::State& state) {
  Log::SetPrintToStdout(false);
  Engine engine;
  MemoryStore store;
  engine.SetStore(&store);
  EventObject channel;
  int calls = 0;
  engine.Scenes().Register("S", [&](Scene& s) {
    for (int i = 0; i < 100; ++i) {
      auto* l = s.CreateObject("l")->AddComponent<EventListener>(&channel);
      l->Response.Add([&calls](const Payload* p) { calls += PayloadInt(p, 0); });
    }
  });
  engine.Scenes().LoadScene("S");
  engine.Frame(1.0f / 60);
  Payload payload{1};
  for (auto _ : state) channel.Raise(payload);
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_RaiseChannel100Listeners);
