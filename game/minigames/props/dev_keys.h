// Developer keys. Space saves a screenshot as <data folder>/Shots/shot-<n>.png, n counting from 0
// in each run (a new run overwrites earlier files of the same number); F1 runs what the scene
// wired to MyDebug. The app connects the platform through the two hooks below; without them, or
// without a writable folder, a press is logged once and the game goes on.
#pragma once

#include <functional>
#include <string>

#include "engine/assets/event_channel.h"
#include "engine/assets/registry.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace game {

class CaptureScreen : public engine::Component {
 public:
  // Set by the app: the data folder (no trailing slash) and the platform's screenshot call.
  static std::string dataFolder;
  static std::function<bool(const std::string& pngPath)> saveScreenshot;

  void OnUpdate() override;
  int Index() const { return index; }

 private:
  bool Save(const std::string& path);
  int index = 0;
  bool warned_ = false;
};

class MyDebug : public engine::Component {
 public:
  engine::Response OnButtonClick;
  void OnUpdate() override;
};

// The developer keys for a scene played on its own: space saves a screenshot, F1 logs what
// state() says. Where the game's keys are there already (AddPlayDevKeys), only F1 is added.
void AddDevKeys(engine::Scene& scene, std::function<std::string()> state);

// The developer keys for every scene of normal play, on an object that survives loads: space
// saves a screenshot, F1 logs the loaded scenes and the player's progress.
void AddPlayDevKeys(engine::SceneManager& scenes, engine::AssetRegistry& assets);

}  // namespace game
