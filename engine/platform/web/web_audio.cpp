/*
 * Plays the game's mixed samples through the page's WebAudio context. C++ opens, pumps, suspends
 * and closes it through small JavaScript functions that share their state in
 * Module.freshCoatAudio, and JavaScript gets samples back through FreshCoatAudioPull, which
 * reaches the current output by activeOutput. Pull renders the requested frames into one reused
 * buffer, and the JavaScript side copies them out before asking again. Open must succeed before
 * the other calls have an effect.
 */
#include "engine/platform/web/web_audio.h"

#include <emscripten/emscripten.h>

#include "engine/core/log.h"

namespace {
// The exported C function receives no object, so it finds the output here. The pointer does not
// own it, and one output at a time is served.
engine::WebAudioOutput* activeOutput = nullptr;
}

// The page's audio callback asks for samples here.
extern "C" EMSCRIPTEN_KEEPALIVE float* FreshCoatAudioPull(int frames) {
  // Null means no sound: the script processor fills its buffers with zeros and the pump posts
  // nothing.
  return activeOutput ? activeOutput->Pull(frames) : nullptr;
}

// Returns the sample rate, or 0 without WebAudio. With an AudioWorklet the mixer's samples are
// posted to it in chunks from the game's frames (Pump), a little ahead of what it plays; a
// browser without one gets a script processor that pulls on the page's thread.
EM_JS(int, FcAudioOpen, (), {
  var AC = window.AudioContext || window.webkitAudioContext;
  if (!AC) return 0;
  var ctx = new AC();
  var a = { ctx: ctx, node: null, mode: 'starting', queued: 0, reportedAt: 0, rate: ctx.sampleRate };
  Module.freshCoatAudio = a;
  function scriptProcessor() {
    var node = ctx.createScriptProcessor(1024, 0, 2);
    // The pointer is a byte address and HEAPF32 is indexed in 4-byte floats, hence the shift by 2:
    // address 4096 is index 1024. Frame i then has its left sample at base + 2i and its right one
    // just after.
    node.onaudioprocess = function(e) {
      var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
      var n = left.length;
      var ptr = _FreshCoatAudioPull(n);
      if (!ptr) { left.fill(0); right.fill(0); return; }
      var base = ptr >> 2;
      for (var i = 0; i < n; i++) { left[i] = HEAPF32[base + 2 * i]; right[i] = HEAPF32[base + 2 * i + 1]; }
    };
    node.connect(ctx.destination);
    a.node = node;
    a.mode = 'script-processor';
  }
  var processor = "class FreshCoatMixer extends AudioWorkletProcessor {" +
    "constructor() { super(); this.q = []; this.off = 0; this.n = 0; this.left = 0;" +
    "  this.port.onmessage = e => { this.q.push(e.data); this.left += e.data.length / 2; }; }" +
    "process(inputs, outputs) { const L = outputs[0][0], R = outputs[0][1] || L; let i = 0;" +
    "  while (i < L.length && this.q.length) { const c = this.q[0];" +
    "    while (i < L.length && this.off < c.length) { L[i] = c[this.off]; R[i] = c[this.off + 1]; this.off += 2; i++; }" +
    "    if (this.off >= c.length) { this.q.shift(); this.off = 0; } }" +
    "  this.left = Math.max(0, this.left - i); for (; i < L.length; i++) { L[i] = 0; R[i] = 0; }" +
    "  if (++this.n % 8 === 0) this.port.postMessage(this.left); return true; } }" +
    "registerProcessor('freshcoat-mixer', FreshCoatMixer);";
  if (!ctx.audioWorklet || typeof AudioWorkletNode === 'undefined') { scriptProcessor(); return ctx.sampleRate | 0; }
  var url = URL.createObjectURL(new Blob([processor], { type: 'text/javascript' }));
  ctx.audioWorklet.addModule(url).then(function() {
    var node = new AudioWorkletNode(ctx, 'freshcoat-mixer', { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2] });
    // The report is stored with its time so that FcAudioPump can estimate what has played since.
    // At 48000 Hz, a report of 2000 frames made 10 ms ago leaves 2000 - 480 = 1520; the 60 ms goal
    // is 2880, so 1360 are requested.
    node.port.onmessage = function(e) { a.queued = e.data; a.reportedAt = ctx.currentTime; };
    node.connect(ctx.destination);
    a.node = node;
    // Until this is set the mode is 'starting' and FcAudioPump posts nothing.
    a.mode = 'worklet';
  }).catch(function() { scriptProcessor(); });
  return ctx.sampleRate | 0;
});

// Tops the worklet's queue up to about 60 ms of sound from the mixer.
EM_JS(void, FcAudioPump, (), {
  var a = Module.freshCoatAudio;
  if (!a || a.mode !== 'worklet' || a.ctx.state !== 'running') return;
  var played = (a.ctx.currentTime - a.reportedAt) * a.rate;
  var queued = Math.max(0, a.queued - played);
  var need = Math.min(Math.floor(a.rate * 0.06 - queued), 8192);
  if (need < 128) return;
  var ptr = _FreshCoatAudioPull(need);
  if (!ptr) return;
  a.node.port.postMessage(HEAPF32.slice(ptr >> 2, (ptr >> 2) + 2 * need));
  a.queued = queued + need;
  a.reportedAt = a.ctx.currentTime;
});

// The empty catch keeps a refused resume from surfacing as an unhandled promise rejection.
EM_JS(void, FcAudioResume, (), {
  var a = Module.freshCoatAudio;
  if (a && a.ctx.state !== 'running') a.ctx.resume().catch(function() {});
});

// Suspending also stops the context's clock, so the pump's estimate of played frames does not run
// on during a pause.
EM_JS(void, FcAudioSuspend, (), {
  var a = Module.freshCoatAudio;
  if (a) a.ctx.suspend().catch(function() {});
});

// Clearing the shared entry turns a later pump, resume or suspend into a no-op.
EM_JS(void, FcAudioClose, (), {
  var a = Module.freshCoatAudio;
  if (a) { if (a.node) a.node.disconnect(); a.ctx.close(); Module.freshCoatAudio = null; }
});

namespace engine {

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open() {
  int rate = FcAudioOpen();
  if (rate <= 0) {
    Log::Warning("Audio: this browser has no WebAudio, playing silent");
    return nullptr;
  }
  std::unique_ptr<WebAudioOutput> out(new WebAudioOutput());
  // The browser chooses the rate, so the source must produce samples at SampleRate(), not at the
  // default in the header.
  out->sampleRate_ = rate;
  activeOutput = out.get();
  return out;
}

WebAudioOutput::~WebAudioOutput() {
  // Cleared before the page's audio closes, so a late callback gets null instead of a destroyed
  // object.
  activeOutput = nullptr;
  FcAudioClose();
}

void WebAudioOutput::Resume() { FcAudioResume(); }

void WebAudioOutput::Pump() { FcAudioPump(); }

void WebAudioOutput::SetPaused(bool paused) {
  if (paused) FcAudioSuspend();
  else FcAudioResume();
}

float* WebAudioOutput::Pull(int frames) {
  // Starting from zeros makes a missing source silent. The returned pointer holds only until the
  // next Pull, which may reallocate the buffer.
  buffer_.assign(size_t(std::max(frames, 0)) * 2, 0.0f);
  if (source_ && frames > 0) source_(buffer_.data(), frames);
  // NaN fails every comparison, so it is replaced by 0 before the clamp; an overshoot of 1.7
  // becomes 1.
  for (float& s : buffer_) s = Clamp(std::isfinite(s) ? s : 0.0f, -1, 1);
  return buffer_.data();
}

}  // namespace engine
