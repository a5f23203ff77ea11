// An SDL window with a GLES 3.0 context and the GL renderer on it, shared by the desktop
// backend and the offscreen (headless) one.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform/letterbox.h"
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
  // Reads the drawable size and resizes the renderer to the game's part of it; returns that.
  // A visible window keeps the game portrait: a wide one gets bars at the sides.
  Vec2 UpdateDrawableSize();
  Vec2 DrawableSize() const { return drawable_; }  // the game's part, in pixels
  Vec2 WindowSize() const;
  // A point of the window (points, origin top-left) in game pixels (origin bottom-left).
  Vec2 WindowToGame(float x, float y) const;
  // A touch at a fraction of the window (origin top-left) in game pixels.
  Vec2 FractionToGame(float fx, float fy) const;
  void Present();  // the last frame to the window, then swap
  void SetSamples(int samples) { renderer_->SetSamples(samples); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  bool vsync_ = false;
  bool letterbox_ = false;
  Vec2 drawable_;
  GameArea area_;
  int fullWidth_ = 1, fullHeight_ = 1;
};

// Where saves go natively: the game's data folder (created), else ".".
std::string NativeDataDir();

}  // namespace engine
