/*
 * Polling drives everything here: Poll finds files whose stamp differs from the one in seen_ and
 * passes each to Reload. A successful read clears problems_ and queues the loaded level scenes for
 * rebuilding, while a failed one fills problems_ and touches no scene. Both outcomes go through
 * ShowProblems, which makes the strip match problems_.
 */
#include "app/level_watch.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/flow/world_controller.h"
#include "game/flow/flow_names.h"

namespace app {

namespace {

constexpr int kLevelKinds = 6;

// Apart from the one fixed name, a level scene's name is made from a kind (0 to 5) and a world, so
// the name is tested against each pair.
bool IsLevelScene(const std::string& name) {
  if (name == "StraightLineSpray") return true;
  for (int kind = 0; kind < kLevelKinds; ++kind)
    for (int world = 0; world < game::kWorldCount; ++world)
      if (name == game::LevelSceneName(kind, world)) return true;
  return false;
}

}  // namespace

LevelWatch::LevelWatch(game::LevelFiles& files, engine::SceneManager& scenes) : files_(files), scenes_(scenes) {
  // Stamps taken now are the baseline, so the first Poll reads again only files changed since
  // construction.
  for (const std::string& name : files_.Names()) seen_[name] = StampOf(name);
}

LevelWatch::Stamp LevelWatch::StampOf(const std::string& name) const {
  Stamp s;
#ifndef __EMSCRIPTEN__
  // With an error code these calls do not throw. A file that cannot be examined keeps the zeros,
  // which differ from its earlier stamp and so count as a change.
  std::error_code ec;
  std::filesystem::path path = files_.PathOf(name);
  auto time = std::filesystem::last_write_time(path, ec);
  if (!ec) s.time = static_cast<int64_t>(time.time_since_epoch().count());
  uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec) s.size = size;
#endif
  return s;
}

void LevelWatch::Poll(float dt) {
  sinceLast_ += dt;
  if (sinceLast_ < pollSeconds) return;
  // The excess is dropped, not carried over: with frames of 0.1 s and a period of 0.25 s, the
  // files are checked at 0.3 s, then 0.6 s.
  sinceLast_ = 0;
  for (auto& [name, stamp] : seen_) {
    Stamp now = StampOf(name);
    if (now == stamp) continue;
    // Stored before the read and whatever its result, so a broken file is reported once per save
    // and not at every poll.
    stamp = now;
    Reload(name);
  }
}

void LevelWatch::Reload(const std::string& name) {
  std::vector<std::string> errors;
  if (!files_.Reload(name, errors)) {
    problems_ = errors;
    for (const std::string& e : errors) engine::Log::Error("level file not taken: " + e);
    ShowProblems();
    return;
  }
  problems_.clear();
  ShowProblems();
  engine::Log::Info("level file " + files_.PathOf(name) + " read again; rebuilding the level");
  RebuildLevelScenes();
}

// Unloaded and loaded again in that order, when the engine next processes loads.
void LevelWatch::RebuildLevelScenes() {
  for (engine::Scene* scene : scenes_.LoadedScenes()) {
    if (!IsLevelScene(scene->Name())) continue;
    // A copy, so that the load request does not depend on the scene being unloaded.
    std::string name = scene->Name();
    scenes_.UnloadScene(name);
    scenes_.LoadScene(name, engine::LoadMode::Additive);
    ++rebuilds_;
  }
}

// A red strip at the top of the screen with the problems, over everything else.
void LevelWatch::ShowProblems() {
  if (!banner_) {
    // Nothing is built until there is a first problem to show.
    if (problems_.empty()) return;
    engine::Scene& survivors = scenes_.Survivors();
    engine::Object* canvas = survivors.CreateObject("LevelWatchProblems");
    canvas->AddComponent<engine::Canvas>()->sortOrder = 1000;
    engine::Object* strip = survivors.CreateObject("Strip", canvas);
    strip->AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, -260}, {1060, 420});
    auto* back = strip->AddComponent<engine::Image>();
    back->color = engine::Color(0.75f, 0.1f, 0.1f, 0.9f);
    back->raycastTarget = false;
    engine::Object* label = survivors.CreateObject("Text", strip);
    label->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {}, {1020, 400});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 30;
    text->raycastTarget = false;
    banner_ = canvas;
    bannerText_ = text;
  }
  std::string shown;
  // Eight problems give six lines and "(2 more in the log)"; Reload has already logged them all.
  for (size_t i = 0; i < problems_.size() && i < 6; ++i) shown += (i ? "\n" : "") + problems_[i];
  if (problems_.size() > 6) shown += "\n(" + std::to_string(problems_.size() - 6) + " more in the log)";
  if (bannerText_) bannerText_->text = shown;
  banner_->SetActive(!problems_.empty());
}

}  // namespace app
