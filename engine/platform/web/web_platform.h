// The browser backend, on emscripten's html5 API (no SDL port): a full-page WebGL 2 canvas
// fitted to the window (portrait, pillarboxed on wide screens), mouse and touch as one
// pointer, page hidden = paused, frames from the browser's animation loop.
#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <vector>

#include "engine/core/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/letterbox.h"
#include "engine/platform/primary_pointer.h"
#include "engine/platform/quality_governor.h"
#include "engine/platform/web/web_audio.h"
#include "engine/render/gl_renderer.h"

namespace engine {

// Carries the game inside the page: the constructor is private, so an instance comes from Create,
// and Run then takes the game's frame function. Size, pause state, renderer and sound are answered
// from members, without a call to the browser. The browser's events arrive in static callbacks
// that get the object back as a void pointer, so it has to stay at one address while they are
// installed.
class WebPlatform : public Platform {
 public:
  static std::unique_ptr<Platform> Create(const PlatformOptions& options, std::string* error);
  ~WebPlatform() override;

  void Run(const std::function<bool(float dt)>& frame) override;
  void PumpInput(Input& input) override;
  // Dereferences renderer_ without a test, as SaveScreenshot does, so it must be set before either
  // is called.
  Renderer& GetRenderer() override { return *renderer_; }
  Vec2 ScreenSize() const override { return size_; }
  bool IsPaused() const override { return paused_; }
  // Holds one listener: a second call replaces the first, and an empty function removes it.
  void SetPauseListener(std::function<void(bool)> listener) override { pauseListener_ = std::move(listener); }
  void SetTargetFrameRate(int fps) override;
  std::string DefaultDataDir() const override { return "/tmp"; }  // saves live in localStorage
  bool SaveScreenshot(const std::string& pngPath) override { return renderer_->SaveScreenshot(pngPath); }
  AudioOutput* Audio() override { return audio_.get(); }
  std::vector<std::string> ExtraArguments() const override;
  void PublishStatus(const std::string& status) override;
  bool OfferDownload(const std::string& fileName, const std::string& text) override;
  ScreenInsets SafeInsets() const override;  // web_device.cpp
  void Vibrate(int milliseconds) override;

 private:
  WebPlatform() = default;
  void InstallCallbacks();
  void FitCanvas();
  void Tick();
  void AdjustQuality(double wallSeconds);
  void SetPaused(bool paused);
  void OnGesture();
  Vec2 ClientToPixels(double clientX, double clientY) const;

  // Static because emscripten takes plain C function pointers; self is the user data given at
  // registration.
  static void TickThunk(void* self);
  static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self);

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  // Members die in reverse order, so audio_ goes before renderer_. GlRenderer's destructor makes
  // GL calls, so the context behind context_, a bare handle that frees nothing itself, must still
  // be alive then.
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<WebAudioOutput> audio_;
  std::function<bool(float)> frame_;
  PrimaryPointer pointer_;
  std::vector<Key> keys_;
  std::function<void(bool)> pauseListener_;
  Vec2 size_;
  double canvasLeft_ = 0, canvasTop_ = 0, pixelRatio_ = 1;
  double lastTime_ = 0;
  bool paused_ = false, gestured_ = false;
  QualityGovernor governor_;
  int refreshesPerFrame_ = 1;
};

}  // namespace engine
