// The engine modules every run needs, wired in one place for the executable, the tests and the
// benchmarks: physics, UI, audio, rendering and the local SDKs. Declare it after the engine.
#pragma once

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_components.h"
#include "engine/render/scene_render.h"
#include "engine/sdk/local_sdks.h"
#include "engine/ui/ui_system.h"

namespace engine {
class Platform;
class Renderer;
}  // namespace engine

namespace app {

class Systems {
 public:
  // audio may be null (no device, or headless: mixed and dropped in step with game time).
  Systems(engine::Engine& engine, engine::Renderer& renderer, engine::AudioOutput* audio,
          const engine::LocalSdkSettings& sdk);
  ~Systems();
  // Call before each frame: the UI lays out for the renderer's current size.
  void BeforeFrame();

  engine::PhysicsSystem physics;
  engine::UiSystem ui;
  engine::AudioSystem audio;
  engine::RenderSystem render;
  engine::LocalSdks sdks;

 private:
  engine::Engine& engine_;
  engine::Renderer& renderer_;
};

}  // namespace app
