// The test and bot backend: no window, fixed 1/60 s steps, as fast as the CPU allows. Tests
// queue pointer events into Input directly. With render on, frames are really drawn offscreen
// (GLES through EGL, no display needed) so screenshots work; with it off there is no GL at all.
// Audio is pulled one step's worth per frame, so mixers advance exactly as in real time.
#pragma once

#include <memory>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/render/renderer.h"

namespace engine {

class SdlGlWindow;

class HeadlessPlatform : public Platform {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  static std::unique_ptr<Platform> Create(const PlatformOptions& options, std::string* error);
  ~HeadlessPlatform() override;

  void Run(const std::function<bool(float dt)>& frame) override;
  void PumpInput(Input&) override {}
  Renderer& GetRenderer() override;
  Vec2 ScreenSize() const override { return size_; }
  bool IsPaused() const override { return false; }
  void SetPauseListener(std::function<void(bool)>) override {}
  void SetTargetFrameRate(int) override {}
  std::string DefaultDataDir() const override { return dataDir_; }
  bool SaveScreenshot(const std::string& pngPath) override { return GetRenderer().SaveScreenshot(pngPath); }
  // No output: the audio system advances its voices without mixing samples nobody hears.
  AudioOutput* Audio() override { return nullptr; }
  void Vibrate(int milliseconds) override { vibrations_.push_back(milliseconds); }
  const std::vector<int>& Vibrations() const { return vibrations_; }  // every call, for tests

 private:
  HeadlessPlatform() = default;
  std::unique_ptr<SdlGlWindow> window_;  // offscreen, only with render on
  NullRenderer nullRenderer_;
  Vec2 size_;
  std::string dataDir_;
  bool sdlVideo_ = false;
  std::vector<int> vibrations_;
};

}  // namespace engine
