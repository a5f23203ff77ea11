/*
 * Runs the game on the page's canvas. Create makes a WebGL 2 context and a renderer, sizes the
 * canvas and installs the event callbacks; Run then hands control to the browser, which calls Tick
 * for each frame. The static callbacks get the platform back through their user pointer, turn page
 * positions into canvas pixels and queue input until PumpInput takes it. FitCanvas sets the size,
 * pixel ratio and canvas offset that this mapping relies on, so it runs again after a resize and
 * after a quality change.
 */
#include "engine/platform/web/web_platform.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/url_query.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kMaxAspect = kMaxGameAspect;  // wider windows get bars at the sides
constexpr float kMaxFrameTime = 0.1f;

// The URL query as "key=value" lines (values decoded).
EM_JS(char*, FcQueryString, (), {
  var out = window.location.search;
  var n = lengthBytesUTF8(out) + 1;
  var p = _malloc(n);
  stringToUTF8(out, p, n);
  return p;
});
// The text is copied into a JavaScript string, so the pointer need only live for the call.
EM_JS(void, FcPublishStatus, (const char* s), { Module.freshcoatStatus = UTF8ToString(s); });
// The page keeps the last offered file too, so a test can read what was downloaded.
EM_JS(void, FcOfferDownload, (const char* name, const char* text), {
  const body = UTF8ToString(text);
  Module.freshcoatDownload = body;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([body], {type: 'text/plain'}));
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  setTimeout(() => { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
});
EM_JS(double, FcInnerWidth, (), { return window.innerWidth; });
EM_JS(double, FcInnerHeight, (), { return window.innerHeight; });
// Relative to the viewport, the same origin as the clientX and clientY of mouse and touch events.
EM_JS(double, FcCanvasLeft, (), { return document.querySelector('#canvas').getBoundingClientRect().left; });
EM_JS(double, FcCanvasTop, (), { return document.querySelector('#canvas').getBoundingClientRect().top; });

}  // namespace

std::unique_ptr<Platform> Platform::Create(const PlatformOptions& options, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  if (options.backend == Backend::Headless) {
    *error = "the headless backend exists only in native builds";
    return nullptr;
  }
  return WebPlatform::Create(options, error);
}

std::unique_ptr<Platform> WebPlatform::Create(const PlatformOptions& options, std::string* error) {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  // Depth and multisampling live in the renderer's own target; the canvas only shows it.
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_FALSE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_FALSE;
  std::unique_ptr<WebPlatform> p(new WebPlatform());
  p->context_ = emscripten_webgl_create_context(kCanvas, &attrs);
  // Emscripten reports failure as zero or a negative number, and the destructor uses the same test
  // to skip destroying such a context.
  if (p->context_ <= 0) {
    *error = "this browser cannot run WebGL 2";
    return nullptr;
  }
  // GL calls go to the current context, so this must come before the renderer is created.
  emscripten_webgl_make_context_current(p->context_);
  std::string rendererError;
  int samples = options.msaaSamples < 0 ? 4 : options.msaaSamples;
  p->governor_ = QualityGovernor(samples, QualityGovernor::kLowest);  // a quick start, then it climbs
  // The lowest step has 0 samples, so the renderer starts without multisampling whatever the
  // option says; AdjustQuality raises it if the governor climbs to the best step.
  p->renderer_ = GlRenderer::Create(p->governor_.Current().msaaSamples, &rendererError);
  if (!p->renderer_) {
    *error = "the GPU cannot run the game's shaders: " + rendererError;
    return nullptr;
  }
  // Needs the renderer, which it resizes, and the governor's pixel ratio; it runs before the
  // callbacks so the first event finds a valid size and offset.
  p->FitCanvas();
  p->InstallCallbacks();
  if (options.audio) p->audio_ = WebAudioOutput::Open();
  Log::Info("Platform: web, " + std::to_string(int(p->size_.x)) + "x" + std::to_string(int(p->size_.y)) + " pixels");
  return p;
}

// Listeners go first because they hold a raw pointer to this object; the renderer goes while its
// context still exists.
WebPlatform::~WebPlatform() {
  emscripten_html5_remove_all_event_listeners();
  audio_.reset();
  renderer_.reset();
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebPlatform::InstallCallbacks() {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebPlatform::OnResize);
  emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, &WebPlatform::OnMouse);
  // Moves and releases on the window: a drag that leaves the canvas still ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebPlatform::OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebPlatform::OnMouse);
  // The canvas is enough for touches: a browser sends a finger's moves and end to the element
  // where it went down.
  emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, &WebPlatform::OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, &WebPlatform::OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, &WebPlatform::OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, &WebPlatform::OnTouch);
  // Listening on the window means the canvas need not have keyboard focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebPlatform::OnKey);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebPlatform::OnVisibility);
}

void WebPlatform::FitCanvas() {
  // At least 1, so a window reported as zero wide or high still gives a usable canvas.
  double innerW = std::max(FcInnerWidth(), 1.0), innerH = std::max(FcInnerHeight(), 1.0);
  double cssH = innerH, cssW = std::min(innerW, innerH * kMaxAspect);
  emscripten_set_element_css_size(kCanvas, cssW, cssH);
  // The screen's own ratio (sharp on a 3x phone) while the frame rate allows.
  pixelRatio_ = std::min(std::max(emscripten_get_device_pixel_ratio(), 1.0), governor_.Current().maxPixelRatio);
  // The drawing size, apart from the CSS size set above: 390 by 844 CSS pixels at ratio 1.5 become
  // 585 by 1266, and at ratio 3 become 1170 by 2532.
  int w = std::max(int(std::lround(cssW * pixelRatio_)), 1), h = std::max(int(std::lround(cssH * pixelRatio_)), 1);
  emscripten_set_canvas_element_size(kCanvas, w, h);
  // Read after the CSS size is set, since a new width can move the canvas within the page.
  canvasLeft_ = FcCanvasLeft();
  canvasTop_ = FcCanvasTop();
  size_ = {float(w), float(h)};
  renderer_->Resize(w, h);
}

// Takes off the canvas offset, scales to pixels and flips y. With the canvas at left 100, top 0,
// ratio 2 and height 1600, client (150, 200) becomes (100, 1200).
Vec2 WebPlatform::ClientToPixels(double clientX, double clientY) const {
  return {float((clientX - canvasLeft_) * pixelRatio_), size_.y - float((clientY - canvasTop_) * pixelRatio_)};
}

void WebPlatform::Run(const std::function<bool(float dt)>& frame) {
  frame_ = frame;
  // Without this the first tick would measure from a stale time.
  lastTime_ = emscripten_get_now();
  // Simulating an endless loop keeps main's stack (and what frame refers to) alive.
  emscripten_set_main_loop_arg(&WebPlatform::TickThunk, this, 0, 1);
}

void WebPlatform::TickThunk(void* self) { static_cast<WebPlatform*>(self)->Tick(); }

// The governor gets the real time between ticks, the game the clamped one, so a long hitch still
// counts as slow without making the game jump.
void WebPlatform::Tick() {
  double now = emscripten_get_now();
  double wall = (now - lastTime_) / 1000.0;
  float dt = Clamp(float(wall), 0.0f, kMaxFrameTime);
  // Updated before the pause check, so ticks during a pause do not add up into the next dt.
  lastTime_ = now;
  if (paused_) return;
  // Comes before the frame is drawn because a quality change resizes the canvas, which clears it.
  AdjustQuality(wall);
  if (audio_) audio_->Pump();
  // The frame that asks to stop is not presented.
  if (!frame_(dt)) {
    emscripten_cancel_main_loop();
    return;
  }
  renderer_->Present();
}

// Counts in refreshes of a 60 Hz display, rounded to the nearest: 30 gives 2, 20 gives 3, and 45
// gives 1. Zero, or 60 and above, draws on each refresh.
void WebPlatform::SetTargetFrameRate(int fps) {
  // The browser paces frames with the display; a lower cap skips whole refreshes.
  int interval = fps > 0 && fps < 60 ? std::max(1, int(std::lround(60.0 / fps))) : 1;
  emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
  refreshesPerFrame_ = interval;
}

void WebPlatform::AdjustQuality(double wallSeconds) {
  if (!governor_.OnFrame(wallSeconds, refreshesPerFrame_ / 60.0)) return;
  const Quality& q = governor_.Current();
  Log::Info("Platform: picture quality: multisampling " + std::to_string(q.msaaSamples) + ", pixel ratio up to " +
            std::to_string(q.maxPixelRatio).substr(0, 3));
  renderer_->SetSamples(q.msaaSamples);
  // Picks up the new step's pixel ratio limit, which FitCanvas reads from the governor.
  FitCanvas();
}

void WebPlatform::PumpInput(Input& input) {
  pointer_.Drain(input);
  for (Key k : keys_) input.QueueKeyDown(k);
  keys_.clear();
}

void WebPlatform::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // The release may never reach a hidden page, so the pointer is lifted here.
  if (paused) pointer_.Cancel();
  if (audio_) audio_->SetPaused(paused);
  Log::Info(paused ? "Platform: paused" : "Platform: resumed");
  if (pauseListener_) pauseListener_(paused);
}

// Must be called from inside a browser event handler; only the first call resumes the audio.
void WebPlatform::OnGesture() {
  // Browsers let audio start only from a user gesture.
  if (!gestured_ && audio_) audio_->Resume();
  gestured_ = true;
}

EM_BOOL WebPlatform::OnResize(int, const EmscriptenUiEvent*, void* self) {
  static_cast<WebPlatform*>(self)->FitCanvas();
  return EM_FALSE;
}

// Serves press, move and release. Moves are passed on even with no button held, as the pointer
// itself ignores those.
EM_BOOL WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto* p = static_cast<WebPlatform*>(self);
  Vec2 pos = p->ClientToPixels(double(e->clientX), double(e->clientY));
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
    p->OnGesture();
    p->pointer_.MouseDown(pos);
    return EM_TRUE;  // no text selection or drag of the canvas
  }
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) p->pointer_.MouseMove(pos);
  if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) p->pointer_.MouseUp(pos);
  return EM_FALSE;
}

EM_BOOL WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto* p = static_cast<WebPlatform*>(self);
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) p->OnGesture();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that did not change: when a second finger lands, the resting
    // first one is skipped here.
    if (!t.isChanged) continue;
    Vec2 pos = p->ClientToPixels(double(t.clientX), double(t.clientY));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) p->pointer_.TouchDown(t.identifier, pos);
    else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) p->pointer_.TouchMove(t.identifier, pos);
    else p->pointer_.TouchUp(t.identifier, pos);
  }
  return EM_TRUE;  // no emulated mouse events, no scrolling or zooming of the page
}

EM_BOOL WebPlatform::OnKey(int, const EmscriptenKeyboardEvent* e, void* self) {
  auto* p = static_cast<WebPlatform*>(self);
  if (e->repeat) return EM_FALSE;
  Key key;
  // The code names the physical key, so the keyboard layout does not matter.
  if (std::strcmp(e->code, "Space") == 0) key = Key::Space;
  else if (std::strcmp(e->code, "F1") == 0) key = Key::F1;
  else if (std::strcmp(e->code, "Escape") == 0) key = Key::Escape;
  else return EM_FALSE;  // leave other keys to the browser
  p->OnGesture();
  p->keys_.push_back(key);
  // Keeps the browser from acting on the key too, such as scrolling the page on space.
  return EM_TRUE;
}

EM_BOOL WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  static_cast<WebPlatform*>(self)->SetPaused(e->hidden);
  return EM_FALSE;
}

}  // namespace engine

namespace engine {

std::vector<std::string> WebPlatform::ExtraArguments() const {
  char* raw = FcQueryString();
  std::string query(raw);
  // The script allocated this text with malloc, so it is freed here once copied.
  std::free(raw);
  return QueryArguments(query);
}

void WebPlatform::PublishStatus(const std::string& status) { FcPublishStatus(status.c_str()); }

// True means only that the download was offered; the page does not learn whether the file was
// saved.
bool WebPlatform::OfferDownload(const std::string& fileName, const std::string& text) {
  FcOfferDownload(fileName.c_str(), text.c_str());
  return true;
}

}  // namespace engine
