// The synthesised sound's cost: the longest slice of a world's music loop the music player
// renders in one frame, the whole loop, and the first use of each event sound.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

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

// The slowest frame's share of the loop, as the player renders it (its notesPerFrame at a time).
void BM_MusicLongestSlice(benchmark::State& state) {
  engine::MusicScore score = WorldOneScore();
  const int perFrame = game::kMusicNotesPerFrame;
  for (auto _ : state) {
    engine::MusicRender render(score);
    double longest = 0;
    bool done = false;
    while (!done) {
      auto start = std::chrono::steady_clock::now();
      done = render.Step(perFrame);
      longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetIterationTime(longest);
  }
  state.counters["notes"] = double(score.notes.size());
}
BENCHMARK(BM_MusicLongestSlice)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MusicWholeLoop(benchmark::State& state) {
  engine::MusicScore score = WorldOneScore();
  for (auto _ : state) benchmark::DoNotOptimize(engine::RenderMusic(score));
}
BENCHMARK(BM_MusicWholeLoop)->Unit(benchmark::kMillisecond);

}  // namespace
