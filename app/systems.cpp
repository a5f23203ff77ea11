#include "app/systems.h"

#include "engine/camera/camera_brain.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"

namespace app {
namespace {

// Live particles as camera-facing dots, one batch per system.
void DrawParticles(engine::RenderFrame& frame) {
  for (engine::ParticleSystem* ps : engine::LiveOf<engine::ParticleSystem>()) {
    const std::vector<engine::Particle>& particles = ps->Particles();
    if (particles.empty()) continue;
    bool local = ps->main.simulationSpace == engine::SimulationSpace::Local;
    engine::Mat4 toWorld = ps->SimulationToWorld();
    engine::BillboardBatch batch = frame.NewBillboards();
    // Sized once and filled through a pointer: a push_back per dot kept the list's end in memory
    // and built each dot twice.
    batch.billboards.resize(particles.size());
    engine::Billboard* dot = batch.billboards.data();
    for (const engine::Particle& p : particles) {
      dot->position = local ? toWorld.MultiplyPoint(p.position) : p.position;
      dot->size = p.size;
      dot->rotation = p.rotation;
      dot->color = p.color;
      ++dot;
    }
    frame.DrawBillboards(std::move(batch));
  }
}

// A camera brain on the main camera also decides the field of view.
void ApplyCameraBrain(engine::RenderFrame& frame) {
  // Without a main camera, a brain or an active camera, the frame keeps the field of view it came
  // with.
  engine::SceneCamera* cam = engine::SceneCamera::Main();
  if (auto* brain = cam ? cam->object()->GetComponent<engine::CameraBrain>() : nullptr)
    if (brain->ActiveCamera()) frame.camera.fieldOfView = brain->FieldOfView();
}

}  // namespace

Systems::Systems(engine::Engine& engine, engine::Renderer& renderer, engine::AudioOutput* output,
                 const engine::LocalSdkSettings& sdk)
    : physics(engine), render(renderer), sdks(engine, sdk), engine_(engine), renderer_(renderer) {
  engine.AddSystem(&ui);
  engine.AddSystem(&audio);
  engine.AddSystem(&render);
  render.AddContributor([](engine::RenderFrame& f) {
    ApplyCameraBrain(f);
    DrawParticles(f);
  });
  render.AddContributor([this](engine::RenderFrame& f) { ui.Submit(f); });
  audio.AttachOutput(output);
  // Gives the UI a screen size before the first frame.
  BeforeFrame();
}

Systems::~Systems() {
  // This body runs before the members are destroyed, so the engine lets go of the systems while
  // they still exist.
  audio.AttachOutput(nullptr);
  engine_.RemoveSystem(&render);
  engine_.RemoveSystem(&audio);
  engine_.RemoveSystem(&ui);
}

void Systems::BeforeFrame() {
  engine::Vec2 size = renderer_.Size();
  // An empty size is skipped, and the UI keeps its last usable one.
  if (size.x > 0 && size.y > 0) ui.SetScreenSize(size);
}

}  // namespace app
