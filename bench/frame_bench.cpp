// Whole frames of the game as a player sees them: the office, and for each kind of level its first
// place in world 1 and its heaviest place, played by the autoplay bot. Per case: the game's CPU
// time per frame with the null renderer (the bot's own time is taken out and shown as bot_us),
// and the draw calls and process CPU time with real offscreen GL. Every case runs from the same
// seed, and a probe run first finds where its level ends, so the measured frames are all frames
// of play. A case whose scene is not the kind its name says fails instead of measuring another.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/systems.h"
#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/store/store.h"
#include "game/bot/autoplay.h"
#include "game/game.h"

namespace {

constexpr const char* kAssets = FRESHCOAT_SOURCE_DIR "/assets";
constexpr int kWarmupFrames = 150;  // past loading, the first uploads and the level's start
constexpr int kEndMargin = 30;      // frames kept clear of the level's end (its last strokes, the DONE tap)
// Ten seconds of play at most; FRESHCOAT_BENCH_FRAMES sets more for a profiler.
const int kMaxFrames = std::getenv("FRESHCOAT_BENCH_FRAMES") ? std::atoi(std::getenv("FRESHCOAT_BENCH_FRAMES")) : 600;
constexpr int kKinds = 6;
// The level scenes' names by kind; a level scene is the prefix and the world number from 1.
const char* const kKindName[kKinds] = {"line", "sign", "leaf", "roller", "graffiti", "colouring"};
const char* const kScenePrefix[kKinds] = {"LinePaintingScene", "SignPaintingScene", "LeafBlowerScene",
                                          "RollPaintScene", "Graffiti", "ColoringObjectScene"};

double CpuSeconds(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}
double ThreadSeconds() { return CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

struct Case {
  std::string scene;  // the scene loaded first
  int world = 0, level = 0;
  bool alternative = true;  // the level is counted in the alternative list (the default order)
  int kind = -1;            // the level scene's kind; -1: no level (the office)
  int frames = 0;           // measured frames, inside play
};

// Around the bot's work after each frame: systems run in the order they were added.
struct BotClock {
  struct Mark : engine::EngineSystem {
    BotClock* clock;
    bool end;
    Mark(BotClock* c, bool e) : clock(c), end(e) {}
    void OnFrameEnd() override {
      if (end) clock->spent += ThreadSeconds() - clock->started;
      else clock->started = ThreadSeconds();
    }
  };
  double started = 0, spent = 0;
  Mark before{this, false}, after{this, true};
};

// The bot as the build at hand makes it: `scripts/bench compare` builds older trees with this file,
// whose bot took no level files.
template <class G>
std::unique_ptr<game::Autoplay> MakeBot(engine::Engine& engine, G& game) {
  if constexpr (requires { game::Autoplay(engine, game.Assets(), game.Levels(), game::AutoplaySettings{}); })
    return std::make_unique<game::Autoplay>(engine, game.Assets(), game.Levels(), game::AutoplaySettings{});
  else
    return std::make_unique<game::Autoplay>(engine, game.Assets(), game::AutoplaySettings{});
}

// Everything one case needs, in the order a run builds it.
struct Run {
  std::unique_ptr<engine::Platform> platform;
  engine::Engine engine;
  engine::MemoryStore store;
  std::unique_ptr<app::Systems> systems;
  std::unique_ptr<game::Game> game;
  BotClock botClock;
  std::unique_ptr<game::Autoplay> bot;
  std::vector<std::unique_ptr<engine::EventListener>> endListeners;
  long endedAtFrame = -1;  // the frame the level completed or failed in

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
    engine.SetStore(&store);
    systems = std::make_unique<app::Systems>(engine, platform->GetRenderer(), nullptr, engine::LocalSdkSettings{});
    game = std::make_unique<game::Game>(engine);
    if (!game->Init(kAssets, error)) return false;
    // The order switch is not read from the save; the services set it at start, so set it here.
    if (auto* order = game->Assets().Find<engine::IntVariableObject>("intColoringActive"))
      order->value = c.alternative ? 1 : 0;
    for (const char* id : {"OnLevelComplete", "OnLevelFailed"})
      if (auto* channel = game->Assets().Find<engine::EventObject>(id)) {
        auto listener = std::make_unique<engine::EventListener>(channel);
        listener->Response.Add([this](const engine::Payload*) {
          if (endedAtFrame < 0) endedAtFrame = engine.FrameCount();
        });
        channel->RegisterListener(listener.get());
        endListeners.push_back(std::move(listener));
      }
    if (c.kind >= 0) {
      engine.AddSystem(&botClock.before);
      bot = MakeBot(engine, *game);
      engine.AddSystem(&botClock.after);
    }
    engine.Scenes().LoadScene(c.scene);
    for (int i = 0; i < kWarmupFrames; ++i) Step();
    return true;
  }
  void Step() {
    systems->BeforeFrame();
    engine.Frame(1.0f / 60);
  }
  // Out of line so a profiler can tell the measured frames from the warm-up (the clobber keeps
  // the frame a call, not a tail jump, which callgrind's --toggle-collect would miss).
  [[gnu::noinline]] void MeasuredStep() {
    Step();
    benchmark::ClobberMemory();
  }
  bool Ended() const { return endedAtFrame >= 0; }
  // Empty when the loaded level scene is the case's kind in the case's world.
  std::string WrongScene(const Case& c) {
    if (c.kind < 0) return "";
    std::string want = kScenePrefix[c.kind] + std::to_string(c.world + 1), loaded;
    for (engine::Scene* s : engine.Scenes().LoadedScenes()) {
      if (s->Name() == want) return "";
      loaded += " " + s->Name();
    }
    return "wants " + want + ", loaded:" + loaded;
  }
  ~Run() {
    for (auto& l : endListeners)
      if (l->Event) l->Event->UnregisterListener(l.get());
    engine.RemoveSystem(&botClock.before);
    engine.RemoveSystem(&botClock.after);
    bot.reset();
    engine.Scenes().UnloadAll();
  }
};

void RunCase(benchmark::State& state, Case c, bool gpu) {
  auto run = std::make_unique<Run>();
  std::string error;
  if (!run->Start(c, gpu, error)) return state.SkipWithError(error.c_str());
  if (std::string wrong = run->WrongScene(c); !wrong.empty()) return state.SkipWithError(wrong.c_str());
  if (run->Ended()) return state.SkipWithError("the level ended during the warm-up");
  // With GL the driver's threads work for the frame too, so the whole process is timed.
  clockid_t clock = gpu ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_THREAD_CPUTIME_ID;
  double bot = 0;
  for (auto _ : state) {
    double start = CpuSeconds(clock), botBefore = run->botClock.spent;
    run->MeasuredStep();
    double botFrame = run->botClock.spent - botBefore;
    bot += botFrame;
    state.SetIterationTime(CpuSeconds(clock) - start - botFrame);
  }
  if (run->Ended() && run->endedAtFrame < kWarmupFrames + state.iterations())
    return state.SkipWithError("the level ended inside the measured frames");
  const engine::RenderStats& stats = run->platform->GetRenderer().LastStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["items"] = stats.items;
  state.counters["bot_us"] = bot * 1e6 / std::max<int64_t>(1, state.iterations());
  if (c.kind >= 0)
    state.SetLabel("w" + std::to_string(c.world + 1) + " place " + std::to_string(c.level + 1) +
                   (c.alternative ? "" : " (normal order)"));
}

// What a scene asks of each frame, counted the same way in every build: its active objects and
// its live particles.
int SceneWeight(const engine::Object& o) {
  if (!o.ActiveInHierarchy()) return 0;
  int weight = 1;
  if (auto* ps = o.GetComponent<engine::ParticleSystem>()) weight += ps->ParticleCount();
  for (auto& child : o.Children()) weight += SceneWeight(*child);
  return weight;
}

// Plays a case headless without a GPU up to `frames` frames after the warm-up: where its level ends
// (-1: not within them) and the scenes' weight at the last of them.
struct Probe {
  long end = -1;
  int weight = 0;
};
Probe ProbeCase(const Case& c, int frames) {
  Probe p;
  Run run;
  std::string error;
  if (!run.Start(c, false, error) || !run.WrongScene(c).empty()) return p;
  for (int i = 0; i < frames && !run.Ended(); ++i) run.Step();
  for (engine::Scene* s : run.engine.Scenes().LoadedScenes())
    for (auto& root : s->Roots()) p.weight += SceneWeight(*root);
  p.end = run.endedAtFrame;
  return p;
}

// Every place of every world's list in use of each kind; kinds the default (alternative) order
// never plays come from the normal lists.
std::vector<std::vector<Case>> PlacesByKind() {
  std::vector<std::vector<Case>> out(kKinds);
  engine::Engine engine;
  engine::MemoryStore store;
  engine.SetStore(&store);
  engine::Log::SetPrintToStdout(false);
  game::Game game(engine);
  std::string error;
  if (!game.Init(kAssets, error)) return out;
  for (bool alternative : {true, false})
    for (int world = 0;; ++world) {
      std::string id = "intListWorld" + std::to_string(world + 1) + (alternative ? "ScenesAlternative" : "Scenes");
      auto* list = game.Assets().Find<engine::IntListObject>(id);
      if (!list) break;
      for (int level = 0; level < static_cast<int>(list->list.size()); ++level) {
        int kind = list->list[level];
        if (kind < 0 || kind >= kKinds || (!alternative && !out[kind].empty() && out[kind][0].alternative)) continue;
        out[kind].push_back({"Main", world, level, alternative, kind});
      }
    }
  return out;
}

// The measured frames of a case: up to the maximum, ending a margin before its level does.
Case Windowed(Case c) {
  Probe p = ProbeCase(c, kMaxFrames + kEndMargin);
  c.frames = p.end < 0 ? kMaxFrames : static_cast<int>(p.end - kWarmupFrames - kEndMargin);
  return c;
}

std::vector<std::pair<std::string, Case>> Cases() {
  std::vector<std::pair<std::string, Case>> out = {{"Office", {"Office", 0, 0, true, -1, kMaxFrames}}};
  auto places = PlacesByKind();
  for (int kind = 0; kind < kKinds; ++kind) {
    const std::vector<Case>& all = places[kind];
    if (all.empty()) continue;
    out.push_back({std::string(kKindName[kind]) + "/w1", Windowed(all[0])});
    // The heaviest: the most objects and particles a few seconds into play (the label names it).
    const Case* heaviest = &all[0];
    int most = -1;
    for (const Case& c : all)
      if (int weight = ProbeCase(c, 180).weight; weight > most) most = weight, heaviest = &c;
    out.push_back({std::string(kKindName[kind]) + "/heaviest", Windowed(*heaviest)});
  }
  return out;
}

int RegisterAll() {
  for (auto& [name, c] : Cases()) {
    if (c.frames <= 0) continue;  // a level shorter than the warm-up and margin: nothing to measure
    benchmark::RegisterBenchmark(("Frame/" + name + "/cpu").c_str(), RunCase, c, false)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(c.frames);
    benchmark::RegisterBenchmark(("Frame/" + name + "/gl").c_str(), RunCase, c, true)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(std::max(1, c.frames / 4));
  }
  return 0;
}

// Whether the command line's filter can pick a frame case (the probes cost a few seconds).
bool WantsFrames(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i], key = "--benchmark_filter=";
    if (a.rfind(key, 0) != 0) continue;
    std::string f = a.substr(key.size());
    return f.empty() || f == "." || f == ".*" || f == "all" || f.find("Frame") != std::string::npos;
  }
  return true;
}

}  // namespace

// The frame cases load scenes to find their windows, so they are registered once every static of
// the game is set up, not during static initialisation.
int main(int argc, char** argv) {
  if (WantsFrames(argc, argv)) RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
