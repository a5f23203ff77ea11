// The platform seam: window and GPU context, pointer and keys, audio output, data folder and
// the frame clock. One backend per build: sdl (desktop window, also phones), web (browser
// canvas) and headless (no window; fixed 1/60 s steps; tests queue pointer events into Input
// themselves). Create fails with one clear message instead of hanging when there is no
// display or GPU. Nothing outside platform/ includes SDL or emscripten headers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class Input;
class Renderer;

struct PlatformOptions {
  enum class Backend { Sdl, Web, Headless };
  Backend backend = Backend::Sdl;
  // Headless only: false = no GL at all (null renderer); true = offscreen GLES through EGL,
  // so screenshots work without a display.
  bool render = true;
  int width = 540, height = 960;  // window size in screen points (headless: pixels)
  std::string title = "Fresh Coat";
  int msaaSamples = -1;  // 0 = off; -1: 4 in a window or a browser (while the frame rate allows), off headless
  bool vsync = true;
  bool audio = true;  // open the audio device (sdl, web)
};

// A stereo float sink that pulls samples from whoever fills it (the mixer). The source runs
// on the audio thread (sdl), in the browser's audio callback (web), or once per frame step
// headless; it must fill frames * 2 interleaved samples (left, right) in -1..1.
class AudioOutput {
 public:
  using Source = std::function<void(float* interleaved, int frames)>;
  virtual ~AudioOutput() = default;
  virtual int SampleRate() const = 0;
  // Safe to call at any time; a null source plays silence.
  virtual void SetSource(Source source) = 0;
};

class Platform {
 public:
  using Backend = PlatformOptions::Backend;

  // Null with *error set (one line, meant for the user) when the backend cannot start.
  static std::unique_ptr<Platform> Create(const PlatformOptions& options, std::string* error);
  // Web in the browser build, else the SDL window.
  static Backend DefaultBackend();
  static const char* BackendName(Backend backend);

  virtual ~Platform() = default;

  // Calls frame until it returns false or the user closes the window. dt is the real frame
  // time (clamped to 0.1 s) on sdl and web, exactly 1/60 s headless. While paused frames are
  // not called. In the browser this returns at once and frames run from the page's loop, so
  // whatever frame uses must outlive main's scope (heap or static).
  virtual void Run(const std::function<bool(float dt)>& frame) = 0;
  // Moves the pointer and key events that arrived since the last call into input.
  virtual void PumpInput(Input& input) = 0;
  virtual Renderer& GetRenderer() = 0;
  // Drawable size in pixels; pointer positions use the same pixels (origin bottom-left).
  virtual Vec2 ScreenSize() const = 0;
  virtual bool IsPaused() const = 0;
  // Called on every change of IsPaused (focus lost, minimised, page hidden).
  virtual void SetPauseListener(std::function<void(bool paused)> listener) = 0;
  // Caps the frame rate (0 = as the display allows). Headless ignores it.
  virtual void SetTargetFrameRate(int fps) = 0;
  // Where saves and screenshots go (an existing folder, no trailing slash).
  virtual std::string DefaultDataDir() const = 0;
  // Writes the last rendered frame as PNG; false (with a log line) without a GPU.
  virtual bool SaveScreenshot(const std::string& pngPath) = 0;
  // May be null (no audio device).
  virtual AudioOutput* Audio() = 0;
  // Command-line style arguments the platform adds (the page's URL query on the web).
  virtual std::vector<std::string> ExtraArguments() const { return {}; }
  // The screen's safe area: what a notch or a home bar covers (pixels); none by default.
  virtual ScreenInsets SafeInsets() const { return {}; }
  // A short vibration where the device has one (web: the vibration call; sdl: a rumble of the
  // first haptic device); silent elsewhere. Headless records the calls for tests.
  virtual void Vibrate(int milliseconds) {}
  // A short status text for outside observers (the page's test reads it); others ignore it.
  virtual void PublishStatus(const std::string& status) {}
  // Hands a text file to the user: the browser downloads it; others log that they cannot.
  virtual bool OfferDownload(const std::string& fileName, const std::string& text);
};

}  // namespace engine
