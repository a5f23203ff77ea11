// The desktop (and phone) backend: an SDL2 window with GLES 3.0, mouse and touch as one
// pointer, space / F1 / escape / back keys, SDL audio, paused while unfocused or minimised.
#pragma once

#include <memory>

#include "engine/core/input.h"
#include "engine/platform/primary_pointer.h"
#include "engine/platform/quality_governor.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "engine/platform/sdl/sdl_gl_window.h"

namespace engine {

class SdlPlatform : public Platform {
 public:
  static std::unique_ptr<Platform> Create(const PlatformOptions& options, std::string* error);
  ~SdlPlatform() override;

  void Run(const std::function<bool(float dt)>& frame) override;
  void PumpInput(Input& input) override;
  Renderer& GetRenderer() override { return window_->Renderer(); }
  Vec2 ScreenSize() const override { return window_->DrawableSize(); }
  bool IsPaused() const override { return paused_; }
  void SetPauseListener(std::function<void(bool)> listener) override { pauseListener_ = std::move(listener); }
  void SetTargetFrameRate(int fps) override { targetFps_ = std::max(fps, 0); }
  std::string DefaultDataDir() const override { return dataDir_; }
  bool SaveScreenshot(const std::string& pngPath) override { return GetRenderer().SaveScreenshot(pngPath); }
  AudioOutput* Audio() override { return audio_.get(); }
  void Vibrate(int milliseconds) override;  // sdl_haptics.cpp

 private:
  SdlPlatform() = default;
  bool PollEvents();  // false when the user closed the window
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void HandlePointerEvent(const SDL_Event& e);
  void UpdatePaused();
  Vec2 WindowToPixels(float x, float y) const;
  void WaitForFrameCap(Uint64 frameStart) const;

  std::unique_ptr<SdlGlWindow> window_;
  std::unique_ptr<SdlAudioOutput> audio_;
  PrimaryPointer pointer_;
  std::vector<Key> keys_;
  std::function<void(bool)> pauseListener_;
  std::string dataDir_;
  bool focused_ = true, minimized_ = false, background_ = false, paused_ = false;
  int targetFps_ = 0;
  QualityGovernor governor_;
};

}  // namespace engine
