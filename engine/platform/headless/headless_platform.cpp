#include "engine/platform/headless/headless_platform.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_gl_window.h"

namespace engine {
namespace {

std::string HeadlessDataDir() {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::temp_directory_path(ec) / "freshcoat-headless";
  if (ec) return ".";
  std::filesystem::create_directories(dir, ec);
  return ec ? "." : dir.string();
}

}  // namespace

std::unique_ptr<Platform> HeadlessPlatform::Create(const PlatformOptions& options, std::string* error) {
  std::unique_ptr<HeadlessPlatform> p(new HeadlessPlatform());
  p->size_ = {float(std::max(options.width, 1)), float(std::max(options.height, 1))};
  p->dataDir_ = HeadlessDataDir();
  p->nullRenderer_.Resize(int(p->size_.x), int(p->size_.y));
  if (!options.render) return p;
  // Real frames with no display: SDL's offscreen driver renders through EGL.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("offscreen rendering unavailable (") + SDL_GetError() + ")";
    return nullptr;
  }
  p->sdlVideo_ = true;
  PlatformOptions windowOptions = options;
  windowOptions.vsync = false;
  if (windowOptions.msaaSamples < 0) windowOptions.msaaSamples = 0;  // tests and pictures compare plain pixels
  p->window_ = SdlGlWindow::Open(windowOptions, true, error);
  if (!p->window_) return nullptr;
  p->size_ = p->window_->DrawableSize();
  // No swap paces these frames: each is finished in its own step, so its time is its own.
  p->window_->Renderer().SetFinishEachFrame(true);
  return p;
}

HeadlessPlatform::~HeadlessPlatform() {
  // The window and its context must go before the video subsystem they live on.
  window_.reset();
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Renderer& HeadlessPlatform::GetRenderer() {
  if (window_) return window_->Renderer();
  return nullRenderer_;
}

void HeadlessPlatform::Run(const std::function<bool(float dt)>& frame) {
  while (frame(kStep)) continue;
}

}  // namespace engine
