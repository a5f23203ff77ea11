// The synthesised sound's cost: the longest slice of a world's music loop the music player
// renders in one frame, the whole loop, and the first use of each event sound.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/audio/music.h"
#include "engine/audio/synth.h"
#include "game/core/level_files.h"
#include "game/core/music_player.h"
#include "game/core/music_score.h"

namespace {

engine::MusicScore WorldOneScore() {
  static game::LevelFiles files;
  static bool loaded = [] {
    game::RegisterLevelFiles(files);
    std::vector<std::string> errors;
    return files.LoadAll(FRESHCOAT_SOURCE_DIR "/assets", errors);
  }();
  (void)loaded;
  return game::WorldScore(files.Get<game::SoundContent>(), 0);
}

// The slowest frame's share of the loop, as the player renders it (kMusicSamplesPerFrame at a
// time): each slice's best of three renders, so a busy machine's preemptions do not count.
void BM_MusicLongestSlice(benchmark::State& state) {
  engine::MusicScore score = WorldOneScore();
  size_t slices = 0;
  for (auto _ : state) {
    std::vector<double> best;
    for (int round = 0; round < 3; ++round) {
      engine::MusicRender render(score);
      for (size_t i = 0, done = 0; !done; ++i) {
        auto start = std::chrono::steady_clock::now();
        done = render.Step(game::kMusicSamplesPerFrame);
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (i < best.size()) best[i] = std::min(best[i], took);
        else best.push_back(took);
      }
    }
    double longest = 0;
    for (double t : best) longest = std::max(longest, t);
    slices = best.size();
    state.SetIterationTime(longest);
  }
  state.counters["notes"] = double(score.notes.size());
  state.counters["slices"] = double(slices);
}
BENCHMARK(BM_MusicLongestSlice)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MusicWholeLoop(benchmark::State& state) {
  engine::MusicScore score = WorldOneScore();
  for (auto _ : state) benchmark::DoNotOptimize(engine::RenderMusic(score));
}
BENCHMARK(BM_MusicWholeLoop)->Unit(benchmark::kMillisecond);

}  // namespace
