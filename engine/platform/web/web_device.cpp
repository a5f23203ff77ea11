// The page's device facts the game asks for: the safe area a notch or a home bar leaves (CSS
// env() insets, measured on a hidden probe and re-measured after a resize) and vibration, where
// the browser has it.
#include <emscripten.h>

#include <algorithm>

#include "engine/platform/web/web_platform.h"

namespace engine {
namespace {

// top, bottom, left, right in CSS pixels.
EM_JS(void, FcSafeInsetsCss, (float* out), {
  let probe = Module.fcSafeProbe;
  if (!probe) {
    probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) ' +
        'env(safe-area-inset-left,0px)';
    document.body.appendChild(probe);
    Module.fcSafeProbe = probe;
    Module.fcSafeDirty = true;
    window.addEventListener('resize', function() { Module.fcSafeDirty = true; });
    window.addEventListener('orientationchange', function() { Module.fcSafeDirty = true; });
  }
  if (Module.fcSafeDirty) {
    const s = getComputedStyle(probe);
    Module.fcSafe = [parseFloat(s.paddingTop) || 0, parseFloat(s.paddingBottom) || 0,
                     parseFloat(s.paddingLeft) || 0, parseFloat(s.paddingRight) || 0];
    Module.fcSafeDirty = false;
  }
  for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = Module.fcSafe[i];
});

EM_JS(void, FcVibrate, (int ms), {
  try {
    if (navigator.vibrate) navigator.vibrate(ms);
  } catch (e) {
  }
});

}  // namespace

ScreenInsets WebPlatform::SafeInsets() const {
  float css[4] = {0, 0, 0, 0};
  FcSafeInsetsCss(css);
  const float r = static_cast<float>(pixelRatio_), left = static_cast<float>(canvasLeft_);
  // The canvas is pillarboxed on wide screens: side insets count only where they reach it.
  return {css[0] * r, css[1] * r, std::max(0.0f, css[2] - left) * r, std::max(0.0f, css[3] - left) * r};
}

void WebPlatform::Vibrate(int milliseconds) { FcVibrate(milliseconds); }

}  // namespace engine
