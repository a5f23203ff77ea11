// The freshcoat executable: parses the command line, opens the platform and the store, and runs
// the game until the time asked for is up or the window is closed.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/journal.h"
#include "app/level_watch.h"
#include "app/options.h"
#ifndef __EMSCRIPTEN__
#include "app/content_stamp.h"
#endif
#include "app/startup_report.h"
#include "app/systems.h"
#include "engine/audio/wav_recorder.h"
#include "engine/core/engine.h"
#include "engine/core/file_text.h"
#include "engine/core/haptics.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/sdk/callback_queue.h"
#include "engine/sdk/remote_config.h"
#include "engine/store/file_store.h"
#include "engine/ui/art_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/bot/autoplay.h"
#include "game/core/game_sounds.h"
#include "game/core/music_player.h"
#include "game/core/replay_saver.h"
#include "game/flow/flow_names.h"
#include "game/game.h"
#include "game/minigames/props/dev_keys.h"
#include "game/services/pellam_manager.h"
#include "game/services/services_scenes.h"
#include "game/services/ui/services_ui.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/web_store.h"
#endif

#ifndef FRESHCOAT_ASSET_DIR
#define FRESHCOAT_ASSET_DIR "assets"
#endif

namespace {

// Everything a running game holds. On the web it must outlive main, so it lives on the heap.
struct App {
  app::StartupReport startup;  // first: its clock starts with the run
  app::Options options;
  std::unique_ptr<engine::Platform> platform;
  engine::Engine engine;
  std::unique_ptr<engine::Store> store;
  std::unique_ptr<engine::WavRecorder> recorder;  // --record-audio; outlives the audio system
  std::unique_ptr<app::Systems> systems;  // destroyed before the engine
  std::unique_ptr<game::Game> game;
  std::unique_ptr<game::Autoplay> autoplay;
  std::unique_ptr<app::LevelWatch> watch;
  std::unique_ptr<app::JournalWriter> journal;  // --record, and always in the browser (Save replay)
  std::FILE* journalFile = nullptr;
  size_t journalWritten = 0;
  std::unique_ptr<app::Journal> replay;  // --replay
  std::unique_ptr<app::ReplayCheck> replayCheck;
  std::vector<std::string> sdkRan;  // the SDK callbacks of the frame being replayed
  float replayDt = 1.0f / 60;
  int replayWidth = 1, replayHeight = 1;  // the screen the journal's coming positions were taken on
  double played = 0;  // game seconds run, the sum of the frame times
  double nextShot = 0;
  int shotNumber = 0;
  int exitCode = 0;

  int Start();
  bool Frame(float dt);
  void SaveScreenshots();
  void PublishStatus();
  std::string ButtonsOnScreen();
  bool StartSystems(std::string& error);
  bool PictureDue(float dt) const;
  bool TimeIsUp(double after) const {
    bool played = options.botLevels > 0 && autoplay && autoplay->LevelsPlayed() >= options.botLevels;
    return played || (options.seconds >= 0 && after + 1e-6 >= options.seconds);
  }
  bool SavePicture(const std::string& path);
  std::string AssetDir() const { return options.assetDir.empty() ? FRESHCOAT_ASSET_DIR : options.assetDir; }
  std::string DataDir() const { return options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir; }
  bool ContentPasses();
  int LoadReplay();
  engine::PublisherSettings PublisherSettings() const;
  void StartJournal();
  void FlushJournal(bool end);
  float ReplayFrame();
  bool CheckReplay();
  int presses = 0;
  int frameRate = 0;
};

// One line per problem (a problem's text may hold several lines).
void ReportBrokenData(const std::vector<std::string>& problems) {
  for (const std::string& p : problems) {
    size_t start = 0;
    while (start <= p.size()) {
      size_t end = std::min(p.find('\n', start), p.size());
      std::fprintf(stderr, "freshcoat: broken game data: %s\n", p.substr(start, end - start).c_str());
      start = end + 1;
    }
  }
}

// The start-up content check. The browser's data is checked when the web game is packed
// (scripts/web build), so a phone does not build every scene at each visit; natively the check
// is skipped while the build and the asset files are those of the last check that passed.
bool App::ContentPasses() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  std::string key = app::ContentKey(AssetDir());
  if (app::ContentCheckedBefore(DataDir(), key)) return true;
  if (std::vector<std::string> problems = game->CheckContent(); !problems.empty()) {
    ReportBrokenData(problems);
    return false;
  }
  app::RememberContentCheck(DataDir(), key);
  return true;
#endif
}

int App::Start() {
  std::string error;
  if (!options.replay.empty())
    if (int rc = LoadReplay()) return rc;
  engine::PlatformOptions po;
  po.backend = options.headless ? engine::Platform::Backend::Headless : engine::Platform::DefaultBackend();
  if (replay) po.width = replay->Header().width, po.height = replay->Header().height;  // the journal's pixels
  // Headless runs only pay for a GPU when a picture is asked for.
  po.msaaSamples = options.msaa;
  po.render = !options.headless || !options.screenshot.empty() || options.screenshotEvery > 0 || !options.startupReport.empty();
  platform = engine::Platform::Create(po, &error);
  if (!platform) {
    std::fprintf(stderr, "freshcoat: %s\n", error.c_str());
    return 4;
  }
  // The page's URL query; a bad one is reported and ignored rather than leaving a blank page.
  std::vector<std::string> extra = platform->ExtraArguments();
  if (!extra.empty() && !app::ParseOptions(extra, options, error)) engine::Log::Warning("URL options ignored: " + error);
  if (options.seedSet) engine::Random::Seed(options.seed);
  engine::Log::SetDebug(options.debugLog);
#ifdef __EMSCRIPTEN__
  store = std::make_unique<engine::WebStore>();
#else
  if (!engine::FileStore::EnsureFolder(DataDir())) {
    bool file = errno == ENOTDIR;
    std::fprintf(stderr, "freshcoat: the data folder %s %s\n", DataDir().c_str(),
                 file ? "is not a folder" : ("cannot be created: " + std::string(std::strerror(errno))).c_str());
    return 2;
  }
  if (replay) {  // the save as it was when the journal began; the player's own is left alone
    store = std::make_unique<engine::MemoryStore>();
    for (const auto& [key, value] : replay->Header().save)
      if (const int* n = std::get_if<int>(&value)) store->SetInt(key, *n);
      else store->SetText(key, std::get<std::string>(value));
    store->Commit();
  } else {
    store = std::make_unique<engine::FileStore>(DataDir());
  }
  // Pictures painted in code are painted on the first start and read back on the next ones.
  engine::art_cache::SetFolder(DataDir() + "/art-cache");
#endif
  engine.SetStore(store.get());
  StartJournal();
  if (!options.recordAudio.empty()) {
    recorder = std::make_unique<engine::WavRecorder>(options.recordRate);
    if (!recorder->Open(options.recordAudio)) {
      std::fprintf(stderr, "freshcoat: could not write the recording %s\n", options.recordAudio.c_str());
      return 5;
    }
  }
  // The developer's screenshot key saves under the data folder.
  game::CaptureScreen::dataFolder = DataDir();
  game::CaptureScreen::saveScreenshot = [p = platform.get()](const std::string& path) { return p->SaveScreenshot(path); };
  if (!StartSystems(error)) {
    std::fprintf(stderr, "freshcoat: %s\n", error.c_str());
    return 2;
  }
  game = std::make_unique<game::Game>(engine);
  if (!game->Init(AssetDir(), error)) {
    ReportBrokenData({error});
    return 3;
  }
  if (!ContentPasses()) return 3;
  game->SetRequestedLevel(options.level - 1);
#ifdef __EMSCRIPTEN__
  if (options.watch) engine::Log::Warning("--watch: the browser has no level files to watch; ignored");
#else
  if (options.watch) watch = std::make_unique<app::LevelWatch>(game->Levels(), engine.Scenes());
#endif
  if (options.debugRoom) game::EnableDebugRoom(game->Assets());
  game::AddPlayDevKeys(engine.Scenes(), game->Assets());  // space and F1 in every scene
  game::svcui::AddServicesUi(engine.Scenes().Survivors(), systems->sdks);  // ads and rating on screen
  game::AddMusic(engine.Scenes().Survivors(), game->Assets());
  game::ConnectButtonFeedback(true);
  if (options.autoplay) {
    game::AutoplaySettings bot = options.bot;
    if (options.seedSet) bot.seed = options.seed;
    autoplay = std::make_unique<game::Autoplay>(engine, game->Assets(), game->Levels(), bot);
  }
  engine::Haptics::Connect([p = platform.get()](int ms) { p->Vibrate(ms); });
  platform->SetPauseListener([](bool paused) {
    if (auto* m = game::PellamManager::Current()) m->OnApplicationPause(paused);
  });
  std::string first = options.scene.empty() ? game::kStartScene : options.scene;
  if (!engine.Scenes().IsRegistered(first)) {
    std::fprintf(stderr, "freshcoat: no scene named '%s'\n", first.c_str());
    return 2;
  }
  // The office and the level HUD are a run's scenes: they need the services, so the run starts
  // at the start scene as always and goes on to the one asked for.
  if (first == "Office" || first == game::kMainSceneName) {
    game::PellamManager::SetFirstScene(first);
    first = game::kStartScene;
  }
  engine.Scenes().LoadScene(first);
  nextShot = options.screenshotEvery;
  return 0;
}

// The game's own remote values, served the way a live service would; a tester's file replaces
// them, and without either the code's defaults hold. A replay has exactly its journal's, from no file.
engine::PublisherSettings App::PublisherSettings() const {
  engine::PublisherSettings p;
  if (replay) {
    for (const auto& [key, value] : replay->Header().remote) p.remoteSettings[key] = std::to_string(value);
    return p;
  }
  p.remoteConfigPath = options.remoteConfig.empty() ? AssetDir() + "/remote/remote_config.json" : options.remoteConfig;
  p.remoteSettings = options.remote;
#ifndef __EMSCRIPTEN__
  p.analyticsPath = DataDir() + "/analytics.jsonl";
#endif
  return p;
}

// --replay: the journal is read, and refused with one line (status 7) unless this build and this
// data recorded it; its seed, ads mode and remote values replace the command line's.
int App::LoadReplay() {
  replay = std::make_unique<app::Journal>();
  std::string error;
  if (!app::ReadJournal(options.replay, *replay, error)) {
    std::fprintf(stderr, "freshcoat: cannot replay %s: %s\n", options.replay.c_str(), error.c_str());
    return 7;
  }
  const app::JournalHeader& h = replay->Header();
  const char* other = h.build != app::BuildId() ? "another build" : h.data != app::DataHash(AssetDir()) ? "other game data" : nullptr;
  if (other) {
    std::fprintf(stderr, "freshcoat: cannot replay %s: it was recorded with %s\n", options.replay.c_str(), other);
    return 7;
  }
  options.seed = h.seed;
  options.seedSet = true;
  options.ads = h.ads;
  options.scene = h.scene;
  options.level = h.level;
  options.debugRoom = h.debugRoom;
  replayWidth = h.width, replayHeight = h.height;
  replayCheck = std::make_unique<app::ReplayCheck>(*replay);
  engine::CallbackQueue::Observer() = [this](const char* name) { sdkRan.push_back(name); };
  return 0;
}

// The journal's header, then every event as it is queued and every SDK callback as it runs. The
// browser keeps one in memory for the debug room's Save replay.
void App::StartJournal() {
  bool wanted = !options.record.empty();
#ifdef __EMSCRIPTEN__
  wanted = true;
#endif
  if (!wanted || replay) return;
  app::JournalHeader h;
  h.build = app::BuildId();
  h.data = app::DataHash(AssetDir());
  h.seed = options.seedSet ? options.seed : 0;  // seed 0 is the generator's own start
  h.ads = options.ads;
  h.remote = engine::RemoteValuesOf(PublisherSettings());
  h.save = store->Values();
  engine::Vec2 size = platform->ScreenSize();
  h.width = static_cast<int>(size.x), h.height = static_cast<int>(size.y);
  h.insets = platform->SafeInsets();
  h.scene = options.scene;
  h.level = options.level;
  h.debugRoom = options.debugRoom;
  journal = std::make_unique<app::JournalWriter>(h);
  if (!options.record.empty() && !(journalFile = std::fopen(options.record.c_str(), "w"))) {
    std::fprintf(stderr, "freshcoat: could not write the journal %s\n", options.record.c_str());
    exitCode = 5;
  }
  engine.GetInput().SetQueueListener([this](const engine::InputEvent& e) { journal->Event(engine.FrameCount() + 1, e); });
  engine::CallbackQueue::Observer() = [this](const char* name) { journal->Sdk(engine.FrameCount(), name); };
  game::SetReplaySaver([this] {  // the debug room's Save replay: the journal so far, ended now
    std::string text = journal->Text();
    text += std::to_string(engine.FrameCount()) + " end " + app::StateHash(*store, engine.Scenes()) + "\n";
#ifdef __EMSCRIPTEN__
    platform->OfferDownload("freshcoat-replay.txt", text);
#else
    std::string path = DataDir() + "/replay-" + std::to_string(engine.FrameCount()) + ".txt";
    if (engine::WriteFileText(path, text)) engine::Log::Info("Save replay: " + path);
    else engine::Log::Warning("Save replay: could not write " + path);
#endif
  });
  FlushJournal(false);
}

// Writes what the journal gained since the last flush; at the end, its end record too.
void App::FlushJournal(bool end) {
  if (!journal) return;
  if (end) journal->End(engine.FrameCount(), app::StateHash(*store, engine.Scenes()));
  if (!journalFile) return;
  const std::string& text = journal->Text();
  bool ok = std::fwrite(text.data() + journalWritten, 1, text.size() - journalWritten, journalFile) == text.size() - journalWritten;
  journalWritten = text.size();
  ok = std::fflush(journalFile) == 0 && ok;
  if (end) ok = std::fclose(journalFile) == 0 && ok, journalFile = nullptr;
  if (!ok && exitCode == 0) {
    std::fprintf(stderr, "freshcoat: could not write the journal %s\n", options.record.c_str());
    exitCode = 5;
  }
}

// The coming frame of a replay: its events queued and its frame time.
float App::ReplayFrame() {
  long frame = engine.FrameCount() + 1;
  sdkRan.clear();
  if (const app::Journal::Frame* f = replay->At(frame)) {
    if (f->dt > 0) replayDt = f->dt;
    if (f->width > 0) replayWidth = f->width, replayHeight = f->height;
    // The replay's screen keeps the journal's first size; positions taken at another scale it.
    engine::Vec2 scale{float(replay->Header().width) / replayWidth, float(replay->Header().height) / replayHeight};
    for (engine::InputEvent e : f->events) {
      e.pos = {e.pos.x * scale.x, e.pos.y * scale.y};
      engine.GetInput().Queue(e);
    }
  }
  return replayDt;
}

// After a replayed frame: on at the journal's pace, or stopped with status 6 where it parted.
bool App::CheckReplay() {
  long frame = engine.FrameCount();
  std::string parted = replayCheck->After(frame, sdkRan, *store, engine.Scenes(), *replay);
  std::string hash = app::StateHash(*store, engine.Scenes());
  if (parted.empty() && frame >= replay->EndFrame() && hash != replay->EndHash())
    parted = "replay diverged at the journal's end, frame " + std::to_string(frame) + ": state hash " + hash +
             ", the journal has " + replay->EndHash();
  if (!parted.empty()) {
    std::fprintf(stderr, "freshcoat: %s\n", parted.c_str());
    std::printf("%s\n", parted.c_str());
    exitCode = 6;
    return false;
  }
  if (frame < replay->EndFrame()) return true;
  std::printf("replay finished at frame %ld: state hash %s\n", frame, hash.c_str());
  return false;
}

// Physics, UI, audio, rendering and the local SDKs (with the tester's settings).
bool App::StartSystems(std::string& error) {
  engine::LocalSdkSettings sdk;
  sdk.publisher = PublisherSettings();
  if (!options.ads.empty() && !engine::ParseAdsTestMode(options.ads, sdk.ads)) {
    error = "bad value '" + options.ads + "' for --ads (normal, no-fill, fail, close-early, never-close)";
    return false;
  }
#ifdef __EMSCRIPTEN__
  engine::Font::SetDefaultPath("/fonts/game.ttf");  // the subset shipped with the page
#endif
  engine::AudioOutput* audio = recorder ? recorder.get() : platform->Audio();
  systems = std::make_unique<app::Systems>(engine, platform->GetRenderer(), audio, sdk);
  systems->audio.SetUnheard(!audio);
  return true;
}

// --seconds is game time in every backend: a window's frames take what they take.
bool App::Frame(float dt) {
  if (TimeIsUp(played) || exitCode) return false;
  if (replay) {
    engine::Input ignored;  // a replay takes no other input
    platform->PumpInput(ignored);
    dt = ReplayFrame();
  } else {
    platform->PumpInput(engine.GetInput());
  }
  if (journal) {
    engine::Vec2 size = platform->ScreenSize();
    journal->FrameTime(engine.FrameCount() + 1, dt);
    journal->ScreenSize(engine.FrameCount() + 1, static_cast<int>(size.x), static_cast<int>(size.y));
  }
  if (engine.TargetFrameRate() != frameRate) platform->SetTargetFrameRate(frameRate = engine.TargetFrameRate());
  systems->BeforeFrame();
  systems->ui.SetSafeInsets(replay ? replay->Header().insets : platform->SafeInsets());
  if (watch) watch->Poll(dt);
  if (options.headless) systems->render.SetDrawing(PictureDue(dt) || !options.startupReport.empty());
  engine.Frame(dt);
  if (recorder) recorder->Pull(dt, played + dt / 2 > options.recordFrom);  // frames mostly after the start
  if (!options.startupReport.empty()) startup.FrameDone(engine.Scenes().GetScene("Office") != nullptr,
                                                         engine.Scenes().GetScene("Main") != nullptr, dt);
  played += dt;
  if (journal && engine.FrameCount() % 60 == 0) {
    journal->Second(engine.FrameCount(), *store, engine.Scenes());
    FlushJournal(false);
  }
  if (replay && !CheckReplay()) return false;
  SaveScreenshots();
  PublishStatus();
  if (TimeIsUp(played) && !options.screenshot.empty()) SavePicture(options.screenshot);
  return !TimeIsUp(played) && !exitCode;
}

// Whether the coming frame is one a picture is taken of (headless runs draw only those).
bool App::PictureDue(float dt) const {
  bool pictures = !options.screenshot.empty() || options.screenshotEvery > 0;
  if (pictures && TimeIsUp(played + dt)) return true;
  return options.screenshotEvery > 0 && played + dt + 1e-6 >= nextShot;
}

// A picture story: one every screenshotEvery seconds of game time, and the last frame's.
void App::SaveScreenshots() {
  if (options.screenshotEvery <= 0) return;
  bool due = played + 1e-6 >= nextShot;
  if (!due && !TimeIsUp(played)) return;
  if (due) nextShot += options.screenshotEvery;
  char name[64];
  std::snprintf(name, sizeof name, "/shot-%05d.png", ++shotNumber);
  engine::FileStore::EnsureFolder(options.screenshotDir);
  SavePicture(options.screenshotDir + name);
}

// A picture that cannot be written ends the run with status 5 and one line.
bool App::SavePicture(const std::string& path) {
  if (platform->SaveScreenshot(path)) return true;
  std::fprintf(stderr, "freshcoat: could not write the picture %s\n", path.c_str());
  exitCode = 5;
  return false;
}

// What an outside observer (the browser test) may check: frames run, taps arrive, scenes loaded.
void App::PublishStatus() {
  if (engine.GetInput().PointerPressed()) ++presses;
  std::string scenes;
  for (engine::Scene* s : engine.Scenes().LoadedScenes()) scenes += (scenes.empty() ? "\"" : ",\"") + s->Name() + "\"";
  platform->PublishStatus("{\"frame\":" + std::to_string(engine.FrameCount()) + ",\"presses\":" + std::to_string(presses) +
                          ",\"scenes\":[" + scenes + "]" + (options.probe ? ButtonsOnScreen() : "") + "}");
}

// ,"screen":[w,h],"buttons":{"name":[x,y,w,h],...}: every button a tap could press now, in screen
// pixels from the bottom left (the first of each name).
std::string App::ButtonsOnScreen() {
  engine::Vec2 screen = engine::UiScreenSize();
  std::string out = ",\"screen\":[" + std::to_string(int(screen.x)) + "," + std::to_string(int(screen.y)) + "]";
  std::string buttons;
  for (engine::Scene* s : engine.Scenes().LoadedScenes()) {
    std::vector<engine::Button*> all;
    for (auto& root : s->Roots()) root->GetComponentsInChildren(all);
    for (engine::Button* b : all) {
      if (!b->IsInteractable() || buttons.find("\"" + b->object()->name + "\":") != std::string::npos) continue;
      engine::Rect2D r = engine::FrameOf(b->object()).rect;
      buttons += (buttons.empty() ? "\"" : ",\"") + b->object()->name + "\":[" + std::to_string(int(r.x)) + "," +
                 std::to_string(int(r.y)) + "," + std::to_string(int(r.width)) + "," + std::to_string(int(r.height)) + "]";
    }
  }
  return out + ",\"buttons\":{" + buttons + "}";
}

}  // namespace

int main(int argc, char** argv) {
  auto* app = new App();  // lives as long as the page on the web
  std::string error;
  if (!app::ParseOptions(argc, argv, app->options, error)) {
    std::fprintf(stderr, "freshcoat: %s\n", error.c_str());
    return 2;
  }
  if (app->options.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  if (int rc = app->Start()) return rc;
  app->platform->Run([app](float dt) { return app->Frame(dt); });
#ifndef __EMSCRIPTEN__
  if (!app->options.startupReport.empty() && !app->startup.Write(app->options.startupReport)) {
    std::fprintf(stderr, "freshcoat: could not write the start-up report %s\n", app->options.startupReport.c_str());
    app->exitCode = 5;
  }
  app->FlushJournal(true);
  engine::CallbackQueue::Observer() = nullptr;
  app->autoplay.reset();
  app->watch.reset();
  app->engine.Scenes().UnloadAll();
  engine::Haptics::Connect({});
  game::ConnectButtonFeedback(false);
  app->systems.reset();
  app->store->Commit();
  int rc = app->exitCode;
  if (app->recorder && !app->recorder->Close()) {
    std::fprintf(stderr, "freshcoat: could not write the recording %s\n", app->options.recordAudio.c_str());
    rc = 5;
  }
  delete app;
  return rc;
#else
  return 0;
#endif
}
