#include "engine/core/log.h"
#include "game/game.h"
#include "game/scenes/scenes.h"

namespace game {
namespace {

// Greets the log so a headless run shows the game is alive.
class Boot : public engine::Component {
 public:
  void OnCreate() override { engine::Log::Info("Fresh Coat started"); }
};

void BuildStart(engine::Scene& scene) { scene.CreateObject("Boot")->AddComponent<Boot>(); }

}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register(kStartScene, BuildStart);
  RegisterShowcaseScene(scenes);
}

}  // namespace game
