// The renderer seam: the engine fills a RenderFrame each frame and hands it over. GlRenderer
// draws with GLES 3 / WebGL 2; NullRenderer draws nothing (headless without a GPU) but keeps
// the same bookkeeping, so headless runs behave alike with and without a GPU.
#pragma once

#include <string>

#include "engine/math/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_frame.h"

namespace engine {

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int items = 0;         // 3D draw items submitted
  int shadows = 0;       // blob shadows drawn
  int lines = 0;
  int quads2D = 0;
  int textureUploads = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual const char* Name() const = 0;
  virtual bool HasGpu() const = 0;
  // Drawable size in pixels; the platform calls this on start and on every resize.
  virtual void Resize(int width, int height) = 0;
  virtual Vec2 Size() const = 0;
  virtual void Render(const RenderFrame& frame) = 0;
  virtual RenderStats LastStats() const = 0;
  // The last rendered frame, UI included. False when there is none (or no GPU).
  virtual bool ReadLastFrame(Bitmap* out) = 0;

  bool SaveScreenshot(const std::string& pngPath);
};

class NullRenderer : public Renderer {
 public:
  const char* Name() const override { return "null"; }
  bool HasGpu() const override { return false; }
  void Resize(int width, int height) override;
  Vec2 Size() const override { return size_; }
  void Render(const RenderFrame& frame) override;
  RenderStats LastStats() const override { return stats_; }
  bool ReadLastFrame(Bitmap* out) override { return false; }

 private:
  Vec2 size_;
  RenderStats stats_;
};

}  // namespace engine
