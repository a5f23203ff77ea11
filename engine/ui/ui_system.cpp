/*
 * Connects the UI to the engine's frame. OnInput passes input to the current event system, and
 * OnRender submits to the target if one is set. Both Submit and OnRender end in CollectQuads,
 * which builds the draw list. The free functions read the current system and fall back to defaults
 * without one.
 */
#include "engine/ui/ui_system.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {
UiSystem* current = nullptr;
}

// Remembers the system it replaces, so that destroying the newest one makes the earlier one
// current again.
UiSystem::UiSystem() : previous_(current) { current = this; }

UiSystem::~UiSystem() {
  if (current == this) current = previous_;
}

UiSystem* UiSystem::Current() { return current; }

Vec2 UiScreenSize() { return current ? current->ScreenSize() : Vec2{1080, 1920}; }

ScreenInsets UiSafeInsets() { return current ? current->SafeInsets() : ScreenInsets{}; }

void UiSystem::SetSafeInsets(ScreenInsets in) {
  // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
  for (float* v : {&in.top, &in.bottom, &in.left, &in.right})
    if (!(std::isfinite(*v) && *v > 0)) *v = 0;
  insets_ = in;
}

void UiSystem::SetScreenSize(Vec2 pixels) {
  bool valid = std::isfinite(pixels.x) && std::isfinite(pixels.y) && pixels.x >= 1 && pixels.y >= 1;
  if (valid) {
    screen_ = pixels;
    return;
  }
  if (!warnedSize_) Log::Warning("UiSystem: screen size is empty or not a number; the UI keeps its last layout");
  warnedSize_ = true;
}

void UiSystem::CollectQuads(std::vector<Quad2D>& out) const {
  std::vector<PlacedGraphic>& placed = placed_;
  Canvas::DrawOrder(order_);
  for (Canvas* canvas : order_) {
    // The list is reused for each canvas, so its graphics are populated before the next canvas is
    // placed.
    canvas->PlaceGraphics(placed);
    for (const PlacedGraphic& p : placed) p.graphic->Populate(p.frame, out);
  }
}

void UiSystem::OnInput() {
  Engine* engine = Engine::Current();
  EventSystem* events = EventSystem::Current();
  if (engine && events) events->Process(engine->GetInput());
}

void UiSystem::Submit(RenderFrame& frame) {
  CollectQuads(frame.Quads2DToAppend());
}

void UiSystem::OnRender() {
  if (target_) Submit(*target_);
}

}  // namespace engine
