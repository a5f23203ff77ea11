/*
 * Brings up a window, its GL ES context and a renderer in that order, and tears them down in
 * reverse. UpdateDrawableSize stores the full drawable size and the game's area inside it; pointer
 * conversion and Present both work from those stored values, so it has to run again after the
 * window changes size. The native data folder is also resolved and created here.
 */
#include "engine/platform/sdl/sdl_gl_window.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/data_dir.h"

namespace engine {

std::unique_ptr<SdlGlWindow> SdlGlWindow::Open(const PlatformOptions& options, bool hidden, std::string* error) {
  // SDL applies these attributes to windows and contexts created afterwards, so they all have to
  // come before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Depth and multisampling live in the renderer's own target; the window only shows it.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

  // From here on an early return destroys w, and its destructor skips whatever was not created
  // yet.
  std::unique_ptr<SdlGlWindow> w(new SdlGlWindow());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
  int width = std::max(options.width, 16), height = std::max(options.height, 16);
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
  if (!w->window_) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    *error = std::string("no OpenGL ES 3.0 support on this machine: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // True only if the swap interval was really accepted; a hidden window never asks for it.
  w->vsync_ = !hidden && options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  w->letterbox_ = !hidden;
  std::string rendererError;
  w->renderer_ = GlRenderer::Create(options.msaaSamples, &rendererError);
  if (!w->renderer_) {
    *error = "the GPU cannot run the game's shaders: " + rendererError;
    return nullptr;
  }
  // Comes last because it resizes renderer_ and reads letterbox_, so both must be set.
  w->UpdateDrawableSize();
  return w;
}

SdlGlWindow::~SdlGlWindow() {
  renderer_.reset();  // needs the context
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

Vec2 SdlGlWindow::UpdateDrawableSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  fullWidth_ = std::max(w, 1), fullHeight_ = std::max(h, 1);
  area_ = letterbox_ ? FitPortrait(fullWidth_, fullHeight_) : GameArea{0, 0, fullWidth_, fullHeight_};
  drawable_ = {float(area_.width), float(area_.height)};
  renderer_->Resize(area_.width, area_.height);
  return drawable_;
}

Vec2 SdlGlWindow::FractionToGame(float fx, float fy) const {
  // Flips y to count upwards, then shifts by the area's corner. With a 1920 x 1080 drawable and
  // the area at x 656, the fraction (0.5, 0.25) becomes (304, 810). Points over the side bars are
  // not clamped: x comes out negative or beyond the area's width.
  return {fx * fullWidth_ - area_.x, (1 - fy) * fullHeight_ - area_.y};
}

Vec2 SdlGlWindow::WindowToGame(float x, float y) const {
  // Window points; a high-DPI drawable has more pixels than points.
  Vec2 points = WindowSize();
  // Dividing by the size in points gives a fraction, so the pixel density needs no factor of its
  // own.
  return FractionToGame(x / points.x, y / points.y);
}

Vec2 SdlGlWindow::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {float(std::max(w, 1)), float(std::max(h, 1))};
}

void SdlGlWindow::Present() {
  // Without bars the area equals the whole drawable, which holds for every hidden window.
  if (area_.width == fullWidth_ && area_.height == fullHeight_)
    renderer_->Present();
  else
    renderer_->Present(area_.x, area_.y, fullWidth_, fullHeight_, Color::Hex(0x3f86c9));  // the page's blue
  SDL_GL_SwapWindow(window_);
}

std::string NativeDataDir() {
  std::string dir = ::engine::DefaultDataDir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A folder that already exists is not an error, so "." is the answer only when the folder cannot
  // be made.
  return ec ? "." : dir;
}

}  // namespace engine
