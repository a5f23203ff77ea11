#include "game/minigames/props/dev_keys.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/file_store.h"

namespace game {

std::string CaptureScreen::dataFolder;
std::function<bool(const std::string&)> CaptureScreen::saveScreenshot;

void CaptureScreen::OnUpdate() {
  if (!engine::GetInput().KeyPressed(engine::Key::Space)) return;
  Save(dataFolder + "/Shots/shot-" + std::to_string(index) + ".png");
  ++index;
}

bool CaptureScreen::Save(const std::string& path) {
  std::string problem;
  if (!saveScreenshot || dataFolder.empty())
    problem = "no screenshot support in this build";
  else if (!engine::FileStore::EnsureFolder(dataFolder + "/Shots"))
    problem = "cannot write to " + dataFolder + "/Shots";
  else if (saveScreenshot(path))
    return true;
  else
    problem = "could not save " + path;
  if (!warned_) engine::Log::Warning("CaptureScreen: " + problem + "; screenshots are skipped");
  warned_ = true;
  return false;
}

void MyDebug::OnUpdate() {
  if (engine::GetInput().KeyPressed(engine::Key::F1)) OnButtonClick.Invoke(nullptr);
}

void AddDevKeys(engine::Scene& scene, std::function<std::string()> state) {
  engine::Object* keys = scene.CreateObject("DevKeys");
  keys->AddComponent<CaptureScreen>();
  keys->AddComponent<MyDebug>()->OnButtonClick.Add([state](const engine::Payload*) { engine::Log::Info(state()); });
}

}  // namespace game
