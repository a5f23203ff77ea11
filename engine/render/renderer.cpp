#include "engine/render/renderer.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

bool Renderer::SaveScreenshot(const std::string& pngPath) {
  Bitmap bitmap;
  if (!ReadLastFrame(&bitmap)) {
    static bool warned = false;  // headless runs may ask every frame
    if (!warned) Log::Warning(std::string("Screenshot: the ") + Name() + " renderer has no frame to capture");
    warned = true;
    return false;
  }
  return SavePng(pngPath, bitmap);
}

void NullRenderer::Resize(int width, int height) {
  size_ = {float(std::max(width, 0)), float(std::max(height, 0))};
}

void NullRenderer::Render(const RenderFrame& frame) {
  stats_ = {};
  stats_.items = int(frame.Items().size());
  stats_.lines = int(frame.Lines().size());
  stats_.quads2D = int(frame.Quads2D().size());
  // Uploads are what clear the dirty marks; do the same so dirty state never piles up.
  for (const DrawItem& item : frame.Items()) {
    if (!item.material || !item.material->mainTexture || !item.material->mainTexture->IsDirty()) continue;
    item.material->mainTexture->ClearDirty();
    ++stats_.textureUploads;
  }
}

}  // namespace engine
