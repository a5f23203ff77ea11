/*
 * Runs the game in an SDL window. Create readies SDL, the window, audio and the quality governor;
 * Run then repeats one cycle: drain SDL's events, step the game by a clamped time, present, feed
 * the governor and sleep off the rest of a capped frame. Event handlers only collect pointer
 * events and keys, which wait until PumpInput hands them over. Focus, minimising and backgrounding
 * each keep a flag, and UpdatePaused folds the three into the one state that idles the loop.
 */
#include "engine/platform/sdl/sdl_platform.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/input.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kMaxFrameTime = 0.1f;  // a stall (drag, breakpoint) must not jump the game

// SDL quietly falls back to these when there is no display; a window nobody sees would look
// like a hang, so unless asked for explicitly they count as "no display".
bool IsInvisibleDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// On a desktop Linux the environment says which display exists. Probing the others makes
// their libraries print errors of their own, so the user would not get one clear message.
bool PickLinuxDriver(std::string* error) {
#if defined(__linux__) && !defined(__ANDROID__)
  if (std::getenv("SDL_VIDEODRIVER")) return true;  // chosen by the user
  // Only presence counts: a variable set to an empty text still reads as a display.
  bool x11 = std::getenv("DISPLAY"), wayland = std::getenv("WAYLAND_DISPLAY");
  if (!x11 && !wayland) {
    *error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); try the headless mode";
    return false;
  }
  // With only DISPLAY set, SDL is held to X11; with WAYLAND_DISPLAY set, alone or beside DISPLAY,
  // the choice stays with SDL.
  if (!wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
  return true;
}

}  // namespace

std::unique_ptr<Platform> SdlPlatform::Create(const PlatformOptions& options, std::string* error) {
  // One pointer: no mouse events made up from touches, nor touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (!PickLinuxDriver(error)) return nullptr;
  // The hints come before this call because SDL picks its video driver during it.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = std::string("no display available (") + SDL_GetError() + "); try the headless mode";
    return nullptr;
  }
  // Made only once SDL has started, so the destructor's quit matches a successful init on each
  // early return below.
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  const char* driver = SDL_GetCurrentVideoDriver();
  if (IsInvisibleDriver(driver) && !std::getenv("SDL_VIDEODRIVER")) {
    *error = "no display available (SDL fell back to the '" + std::string(driver) + "' driver); try the headless mode";
    return nullptr;
  }
  PlatformOptions windowOptions = options;
  // A negative count means no preference and becomes 4, while 0 keeps multisampling off; window
  // and governor must start from the same number.
  if (windowOptions.msaaSamples < 0) windowOptions.msaaSamples = 4;
  p->governor_ = QualityGovernor(windowOptions.msaaSamples);
  p->window_ = SdlGlWindow::Open(windowOptions, false, error);
  if (!p->window_) return nullptr;
  if (options.audio) p->audio_ = SdlAudioOutput::Open();
  p->dataDir_ = NativeDataDir();
  Vec2 size = p->window_->DrawableSize();
  Log::Info("Platform: sdl (" + std::string(driver) + "), " + std::to_string(int(size.x)) + "x" +
            std::to_string(int(size.y)) + " pixels");
  return p;
}

// The window is closed by hand before SDL's video quits: left to the member destructors, it would
// go after this body, too late.
SdlPlatform::~SdlPlatform() {
  audio_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::Run(const std::function<bool(float dt)>& frame) {
  const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (PollEvents()) {
    if (paused_) {
      // Given no event to fill, the wait leaves what it finds in the queue for PollEvents.
      SDL_WaitEventTimeout(nullptr, 100);  // sleep until something happens
      // Restarting the clock keeps the time away out of the first dt after resuming.
      last = SDL_GetPerformanceCounter();
      continue;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = Clamp(float((now - last) / ticksPerSecond), 0.0f, kMaxFrameTime);
    last = now;
    if (!frame(dt)) break;
    window_->Present();
    // Taken before the cap's sleep, so waiting on purpose does not count as slowness. At a target
    // of 30 the budget is 33.3 ms, and a median above 44 ms steps quality down.
    double busy = double(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
    if (governor_.OnFrame(busy, targetFps_ > 0 ? 1.0 / targetFps_ : 1.0 / 60)) {
      Log::Info("Platform: picture quality: multisampling " + std::to_string(governor_.Current().msaaSamples));
      window_->SetSamples(governor_.Current().msaaSamples);
    }
    WaitForFrameCap(now);
  }
}

void SdlPlatform::WaitForFrameCap(Uint64 frameStart) const {
  // Without vsync, never spin faster than 60 fps.
  int fps = targetFps_ > 0 ? targetFps_ : (window_->HasVsync() ? 0 : 60);
  // No target with vsync on gives 0: the swap already paces the loop.
  if (fps <= 0) return;
  double elapsed = double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
  double wait = 1.0 / fps - elapsed;
  // Rounded down to whole milliseconds: at 60 fps a frame that took 5 ms has 11.67 left and sleeps
  // 11.
  if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
}

// Pointer events go in before keys, whatever order they arrived in; clearing the keys keeps a
// press from being delivered twice.
void SdlPlatform::PumpInput(Input& input) {
  pointer_.Drain(input);
  for (Key k : keys_) input.QueueKeyDown(k);
  keys_.clear();
}

bool SdlPlatform::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
      case SDL_APP_WILLENTERBACKGROUND: background_ = true; UpdatePaused(); break;
      case SDL_APP_DIDENTERFOREGROUND: background_ = false; UpdatePaused(); break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_SPACE) keys_.push_back(Key::Space);
        else if (e.key.keysym.sym == SDLK_F1) keys_.push_back(Key::F1);
        else if (e.key.keysym.sym == SDLK_ESCAPE) keys_.push_back(Key::Escape);
        else if (e.key.keysym.sym == SDLK_AC_BACK) keys_.push_back(Key::Back);
        break;
      default: HandlePointerEvent(e); break;
    }
  }
  return true;
}

void SdlPlatform::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: window_->UpdateDrawableSize(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; UpdatePaused(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; UpdatePaused(); break;
    case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; UpdatePaused(); break;
    case SDL_WINDOWEVENT_RESTORED: minimized_ = false; UpdatePaused(); break;
    default: break;
  }
}

void SdlPlatform::HandlePointerEvent(const SDL_Event& e) {
  // SDL gives fingers as fractions of the window but the mouse in window points, hence two
  // conversions into the same game pixels.
  auto finger = [&](const SDL_TouchFingerEvent& f) { return window_->FractionToGame(f.x, f.y); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        pointer_.MouseDown(WindowToPixels(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) pointer_.MouseMove(WindowToPixels(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        pointer_.MouseUp(WindowToPixels(float(e.button.x), float(e.button.y)));
      break;
    case SDL_FINGERDOWN: pointer_.TouchDown(long(e.tfinger.fingerId), finger(e.tfinger)); break;
    case SDL_FINGERMOTION: pointer_.TouchMove(long(e.tfinger.fingerId), finger(e.tfinger)); break;
    case SDL_FINGERUP: pointer_.TouchUp(long(e.tfinger.fingerId), finger(e.tfinger)); break;
    default: break;
  }
}

Vec2 SdlPlatform::WindowToPixels(float x, float y) const {
  return window_->WindowToGame(x, y);
}

// Any one reason pauses, and all three must clear to resume: focus regained while still minimised
// changes nothing.
void SdlPlatform::UpdatePaused() {
  bool paused = !focused_ || minimized_ || background_;
  // Several events can report the same state, so the audio and the listener hear only real
  // changes.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) pointer_.Cancel();  // a drag must not stay held while away
  if (audio_) audio_->SetPaused(paused);
  Log::Info(paused ? "Platform: paused" : "Platform: resumed");
  if (pauseListener_) pauseListener_(paused);
}

}  // namespace engine
