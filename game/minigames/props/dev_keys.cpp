/*
 * Polls the keyboard each frame for two developer keys, one writing numbered screenshots and the
 * other running a wired response. A shared helper builds the key object both for a single scene
 * and for the surviving scene of normal play. The single-scene variant first looks for the
 * surviving object, so the order in which the two are added matters.
 */
#include "game/minigames/props/dev_keys.h"

#include "engine/core/engine.h"
#include "engine/assets/variables.h"
#include "engine/core/log.h"
#include "engine/store/file_store.h"

namespace game {

std::string CaptureScreen::dataFolder;
std::function<bool(const std::string&)> CaptureScreen::saveScreenshot;

void CaptureScreen::OnUpdate() {
  if (!engine::GetInput().KeyPressed(engine::Key::Space)) return;
  Save(dataFolder + "/Shots/shot-" + std::to_string(index) + ".png");
  // The number advances even when saving failed, so a number is tried once per run: shot-0, then
  // shot-1.
  ++index;
}

bool CaptureScreen::Save(const std::string& path) {
  std::string problem;
  // The hook and the data folder are checked first, so no folder is created when a screenshot
  // could not be taken anyway.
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

namespace {

constexpr const char* kPlayKeys = "PlayDevKeys";

engine::Object* AddKeys(engine::Scene& scene, const char* name, bool capture, std::function<std::string()> state) {
  engine::Object* keys = scene.CreateObject(name);
  if (capture) keys->AddComponent<CaptureScreen>();
  // state runs at each key press, not here, so the log shows the values of that moment.
  keys->AddComponent<MyDebug>()->OnButtonClick.Add([state](const engine::Payload*) { engine::Log::Info(state()); });
  return keys;
}

std::string PlayState(engine::AssetRegistry& assets) {
  std::string text = "scenes:";
  engine::SceneManager& scenes = engine::Engine::Get().Scenes();
  for (engine::Scene* s : scenes.LoadedScenes())
    if (s != &scenes.Survivors()) text += " " + s->Name();
  // A variable the registry does not hold is left out of the line.
  for (const char* id : {"intWorld", "intLevel", "intLevelUI", "intCash"})
    if (auto* v = assets.Find<engine::IntVariableObject>(id)) text += ", " + std::string(id) + " " + std::to_string(v->value);
  return text;
}

}  // namespace

void AddDevKeys(engine::Scene& scene, std::function<std::string()> state) {
  // Looked up once, at this call: keys added to the surviving scene later do not remove a
  // CaptureScreen created here.
  bool playKeys = engine::Engine::Get().Scenes().Survivors().Find(kPlayKeys) != nullptr;
  AddKeys(scene, "DevKeys", !playKeys, std::move(state));  // one screenshot a press
}

void AddPlayDevKeys(engine::SceneManager& scenes, engine::AssetRegistry& assets) {
  // The lambda keeps a reference to assets, so the registry must outlive the surviving scene's key
  // object.
  AddKeys(scenes.Survivors(), kPlayKeys, true, [&assets] { return PlayState(assets); });
}

}  // namespace game
