// Live editing of the level files (--watch; native only, the browser has no files to watch).
// Every pollSeconds the files' modification times and sizes are compared with the last seen; a
// changed file is read again and every level scene loaded is rebuilt from the new content (the
// level scene alone, so the camera of the scenes under it stays where it is). A broken edit keeps
// the last good content, leaves the running level alone and shows its problems on screen until
// a good save.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/core/level_files.h"

namespace app {

class LevelWatch {
 public:
  LevelWatch(game::LevelFiles& files, engine::SceneManager& scenes);
  float pollSeconds = 0.25f;

  void Poll(float dt);  // once a frame, with the frame time
  const std::vector<std::string>& Problems() const { return problems_; }
  int Rebuilds() const { return rebuilds_; }

 private:
  struct Stamp {
    int64_t time = 0;
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  Stamp StampOf(const std::string& name) const;
  void Reload(const std::string& name);
  void RebuildLevelScenes();
  void ShowProblems();

  game::LevelFiles& files_;
  engine::SceneManager& scenes_;
  std::map<std::string, Stamp> seen_;
  std::vector<std::string> problems_;
  float sinceLast_ = 0;
  int rebuilds_ = 0;
  engine::Ref<engine::Object> banner_;
  engine::Ref<engine::Text> bannerText_;
};

}  // namespace app
