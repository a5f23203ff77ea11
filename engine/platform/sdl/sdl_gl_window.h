// An SDL window with a GLES 3.0 context and the GL renderer on it, shared by the desktop
// backend and the offscreen (headless) one.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform/platform.h"
#include "engine/render/gl_renderer.h"

namespace engine {

class SdlGlWindow {
 public:
  // Video must already be initialised. hidden: an offscreen window for screenshots.
  static std::unique_ptr<SdlGlWindow> Open(const PlatformOptions& options, bool hidden, std::string* error);
  ~SdlGlWindow();

  SDL_Window* Window() const { return window_; }
  GlRenderer& Renderer() { return *renderer_; }
  bool HasVsync() const { return vsync_; }
  // Reads the drawable size and resizes the renderer; returns it.
  Vec2 UpdateDrawableSize();
  Vec2 DrawableSize() const { return drawable_; }
  Vec2 WindowSize() const;
  void Present();  // the last frame to the window, then swap

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  bool vsync_ = false;
  Vec2 drawable_;
};

// Where saves go natively: the game's data folder (created), else ".".
std::string NativeDataDir();

}  // namespace engine
