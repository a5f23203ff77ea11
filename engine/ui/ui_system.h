// The UI system: the engine system that runs the UI at two points of the frame. At the
// input stage it hands the pointer to the current event system (clicks, drags); at the
// render stage it lays out every live canvas for the current screen size and builds the 2D
// draw list, back to front: canvases by sort order, each canvas's graphics parents first.
// The app sets the screen size each frame (the renderer's drawable size, in pixels) and has
// the render pass call Submit once its 3D share is in the frame (a render contributor), or
// points the system at that frame so the render stage appends to it.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_frame.h"
#include "engine/ui/canvas.h"

namespace engine {

class UiSystem : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem* Current();  // the newest living one, or null

  // Zero, negative or NaN sizes (a minimised window) keep the last size, with one warning.
  void SetScreenSize(Vec2 pixels);
  Vec2 ScreenSize() const { return screen_; }
  // The notch, status bar and home bar the platform reports (pixels); bad values count as 0.
  void SetSafeInsets(ScreenInsets insets);
  ScreenInsets SafeInsets() const { return insets_; }

  // Lays out every live canvas now and appends its quads to the frame, after what it holds.
  void Submit(RenderFrame& frame);
  // With a target, the render stage submits to it; the 3D pass must have filled (and
  // cleared) it before, and the renderer draws it after the frame.
  void SetRenderTarget(RenderFrame* frame) { target_ = frame; }

  // Appends the draw list for the current state of every live canvas.
  void CollectQuads(std::vector<Quad2D>& out) const;

  void OnInput() override;
  void OnRender() override;

 private:
  Vec2 screen_{1080, 1920};
  ScreenInsets insets_;
  bool warnedSize_ = false;
  RenderFrame* target_ = nullptr;
  mutable std::vector<Canvas*> order_;  // kept to save allocations, like:
  mutable std::vector<PlacedGraphic> placed_;  // one canvas's at a time
  UiSystem* previous_ = nullptr;
};

// The current system's screen size, or the reference 1080x1920 without one.
Vec2 UiScreenSize();
// The current system's safe-area insets, or none.
ScreenInsets UiSafeInsets();

}  // namespace engine
