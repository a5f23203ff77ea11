#include "engine/platform/web/web_audio.h"

#include <emscripten/emscripten.h>

#include "engine/core/log.h"

namespace {
engine::WebAudioOutput* activeOutput = nullptr;
}

// The page's audio callback asks for samples here.
extern "C" EMSCRIPTEN_KEEPALIVE float* FreshCoatAudioPull(int frames) {
  return activeOutput ? activeOutput->Pull(frames) : nullptr;
}

// Returns the sample rate, or 0 without WebAudio.
EM_JS(int, FcAudioOpen, (), {
  var AC = window.AudioContext || window.webkitAudioContext;
  if (!AC) return 0;
  var ctx = new AC();
  var node = ctx.createScriptProcessor(1024, 0, 2);
  node.onaudioprocess = function(e) {
    var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
    var n = left.length;
    var ptr = _FreshCoatAudioPull(n);
    if (!ptr) { left.fill(0); right.fill(0); return; }
    var base = ptr >> 2;
    for (var i = 0; i < n; i++) { left[i] = HEAPF32[base + 2 * i]; right[i] = HEAPF32[base + 2 * i + 1]; }
  };
  node.connect(ctx.destination);
  Module.freshCoatAudio = { ctx: ctx, node: node };
  return ctx.sampleRate | 0;
});

EM_JS(void, FcAudioResume, (), {
  var a = Module.freshCoatAudio;
  if (a && a.ctx.state !== 'running') a.ctx.resume().catch(function() {});
});

EM_JS(void, FcAudioSuspend, (), {
  var a = Module.freshCoatAudio;
  if (a) a.ctx.suspend().catch(function() {});
});

EM_JS(void, FcAudioClose, (), {
  var a = Module.freshCoatAudio;
  if (a) { a.node.disconnect(); a.ctx.close(); Module.freshCoatAudio = null; }
});

namespace engine {

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open() {
  int rate = FcAudioOpen();
  if (rate <= 0) {
    Log::Warning("Audio: this browser has no WebAudio, playing silent");
    return nullptr;
  }
  std::unique_ptr<WebAudioOutput> out(new WebAudioOutput());
  out->sampleRate_ = rate;
  activeOutput = out.get();
  return out;
}

WebAudioOutput::~WebAudioOutput() {
  activeOutput = nullptr;
  FcAudioClose();
}

void WebAudioOutput::Resume() { FcAudioResume(); }

void WebAudioOutput::SetPaused(bool paused) {
  if (paused) FcAudioSuspend();
  else FcAudioResume();
}

float* WebAudioOutput::Pull(int frames) {
  buffer_.assign(size_t(std::max(frames, 0)) * 2, 0.0f);
  if (source_ && frames > 0) source_(buffer_.data(), frames);
  for (float& s : buffer_) s = Clamp(std::isfinite(s) ? s : 0.0f, -1, 1);
  return buffer_.data();
}

}  // namespace engine
