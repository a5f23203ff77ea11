// The whole game launched as the app does it, headless over real offscreen GL, with a save folder:
// platform, file store, engine systems and the game's data. Pictures go to $FRESHCOAT_SHOTS or a
// folder of the temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/systems.h"
#include "engine/assets/variables.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/store/file_store.h"
#include "engine/ui/rect_transform.h"
#include "game/game.h"
#include "tests/unit/test_support.h"

namespace testing_support {

using namespace engine;

inline std::string ShotPath(const std::string& name) {
  const char* dir = std::getenv("FRESHCOAT_SHOTS");
  std::string folder = dir && *dir ? dir : std::filesystem::temp_directory_path().string() + "/freshcoat-shots";
  std::filesystem::create_directories(folder);
  return folder + "/" + name;
}

// One launch of the game: platform, store over a folder, engine systems and the game's data.
struct Launch {
  std::unique_ptr<Platform> platform;
  std::unique_ptr<FileStore> store;
  Engine engine;
  std::unique_ptr<app::Systems> systems;
  std::unique_ptr<game::Game> game;
  std::string error;
  int width = 540, height = 960;  // the screen, set before Start

  // False only when this machine has no offscreen GL; broken game data fails the test.
  bool Start(const std::string& folder, const std::function<void(Store&)>& seed = {}) {
    PlatformOptions po;
    po.backend = Platform::Backend::Headless;
    po.width = width;
    po.height = height;
    platform = Platform::Create(po, &error);
    if (!platform || !platform->GetRenderer().HasGpu()) return false;
    store = std::make_unique<FileStore>(folder);
    if (seed) seed(*store);
    engine.SetStore(store.get());
    systems = std::make_unique<app::Systems>(engine, platform->GetRenderer(), nullptr, LocalSdkSettings{});
    game = std::make_unique<game::Game>(engine);
    if (!game->Init(SourceDir() + "/assets", error)) ADD_FAILURE() << error;
    engine.Scenes().LoadScene(game::kStartScene);
    return true;
  }
  ~Launch() {
    engine.Scenes().UnloadAll();
    systems.reset();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      systems->BeforeFrame();
      systems->render.SetDrawing(false);
      engine.Frame(1.0f / 60.0f);
    }
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  bool Picture(const std::string& name) {
    systems->BeforeFrame();
    systems->render.SetDrawing(true);
    engine.Frame(1.0f / 60.0f);
    return platform->SaveScreenshot(ShotPath(name));
  }
  // "Parent/Child" names a child under the first object called Parent.
  Object* Find(const std::string& name) {
    size_t slash = name.find('/');
    if (slash != std::string::npos) {
      Object* parent = Find(name.substr(0, slash));
      return parent ? parent->FindDescendant(name.substr(slash + 1)) : nullptr;
    }
    for (Scene* s : engine.Scenes().LoadedScenes())
      if (Object* o = s->Find(name)) return o;
    return nullptr;
  }
  bool WaitFor(const std::string& name, float seconds = 20) {
    for (int i = 0; i < seconds * 60; ++i) {
      if (Object* o = Find(name); o && o->ActiveInHierarchy()) return true;
      Step();
    }
    return false;
  }
  void TapOn(const std::string& name) {
    Object* o = Find(name);
    ASSERT_TRUE(o && o->ActiveInHierarchy()) << name << " is not shown";
    Rect2D r = FrameOf(o).rect;
    Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    engine.GetInput().QueuePointerDown(at);
    Step();
    engine.GetInput().QueuePointerUp(at);
    Step(20);
  }
  int Var(const std::string& id) { return game->Assets().Find<IntVariableObject>(id)->value; }
  template <class T>
  T* Component(const std::string& object) {
    Object* o = Find(object);
    return o ? o->GetComponent<T>() : nullptr;
  }
};

}  // namespace testing_support
