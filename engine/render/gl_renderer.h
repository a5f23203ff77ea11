// The GLES 3 / WebGL 2 renderer. Frames are drawn into an offscreen target (multisampled
// when asked and available), which keeps the last frame readable for screenshots; Present()
// copies it to the window. GL headers stay inside the gl_*.cpp files.
#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace engine {

class GlRenderer : public Renderer {
 public:
  // Needs a current GLES 3 / WebGL 2 context. samples: multisampling (0 or 1 = none).
  // Null with error set when the shaders or the target cannot be made.
  static std::unique_ptr<GlRenderer> Create(int samples, std::string* error);
  ~GlRenderer() override;

  const char* Name() const override { return "gles3"; }
  bool HasGpu() const override { return true; }
  void Resize(int width, int height) override;
  Vec2 Size() const override;
  void Render(const RenderFrame& frame) override;
  RenderStats LastStats() const override;
  bool ReadLastFrame(Bitmap* out) override;

  // Copies the last frame to the window's framebuffer; the platform swaps after this.
  void Present();
  // Each frame finished before Render returns. Headless runs have no swap to pace them, and a
  // driver would otherwise queue frames until something (a texture update) forces them all.
  void SetFinishEachFrame(bool finish);
  // The same at (x, y) of a larger window, with bars of a plain colour around it.
  void Present(int x, int y, int windowWidth, int windowHeight, Color bars);
  // Multisampling from the next frame on (0 = off); the target is made again at once.
  void SetSamples(int samples);
  int Samples() const;

  struct State;

 private:
  GlRenderer();
  std::unique_ptr<State> state_;
};

}  // namespace engine
