#include "app/systems.h"

#include "engine/render/renderer.h"

namespace app {

Systems::Systems(engine::Engine& engine, engine::Renderer& renderer, engine::AudioOutput* output,
                 const engine::LocalSdkSettings& sdk)
    : physics(engine), render(renderer), sdks(engine, sdk), engine_(engine), renderer_(renderer) {
  engine.AddSystem(&ui);
  engine.AddSystem(&audio);
  engine.AddSystem(&render);
  render.AddContributor([this](engine::RenderFrame& f) { ui.Submit(f); });
  audio.AttachOutput(output);
  BeforeFrame();
}

Systems::~Systems() {
  audio.AttachOutput(nullptr);
  engine_.RemoveSystem(&render);
  engine_.RemoveSystem(&audio);
  engine_.RemoveSystem(&ui);
}

void Systems::BeforeFrame() {
  engine::Vec2 size = renderer_.Size();
  if (size.x > 0 && size.y > 0) ui.SetScreenSize(size);
}

}  // namespace app
