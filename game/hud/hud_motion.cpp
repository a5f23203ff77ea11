#include "game/hud/hud_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/scene_render.h"
#include "game/hud/ui_place.h"

namespace game {

using engine::Vec2;

namespace {

// Needs t in 0..1. The slope is zero at both ends, so motion starts and stops softly: 0.25 gives
// 0.156, 0.5 gives 0.5.
float EaseInOut(float t) { return t * t * (3 - 2 * t); }

// Canvas units to pixels where this object lives.
Vec2 UnitOf(const engine::Object* o) { return engine::FrameOf(o ? o->Parent() : nullptr).unit; }

// The bow, 4t(1 - t), is 0 at both ends and 1 halfway, so the path meets both points exactly and
// rises by the full lift in the middle. With lift 160, t = 0.25 adds 120.
Vec2 Arc(Vec2 from, Vec2 to, float t, float lift) {
  float e = EaseInOut(t);
  return {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e + lift * 4 * t * (1 - t)};
}

}  // namespace

void UiFlight::OnEnable() {
  elapsed_ = 0;
  arrived_ = false;
  engine::Object* source = nullptr;
  for (auto& f : from)
    if (engine::Object* o = f.Get(); o && (!source || o->ActiveInHierarchy())) {
      source = o;
      if (o->ActiveInHierarchy()) break;
    }
  Vec2 unit = UnitOf(object());
  start_ = ScreenPivot(source) + Vec2{spread.x * unit.x, spread.y * unit.y};
  if (auto* rt = object()->GetComponent<engine::RectTransform>()) PlacePivotAt(*rt, start_);
  object()->transform.SetLocalScale(delay > 0 ? engine::Vec3{0, 0, 1} : engine::Vec3::One());
}

void UiFlight::OnUpdate() {
  if (arrived_) return;
  elapsed_ += engine::Time::DeltaTime();
  float t = duration > 0 ? (elapsed_ - delay) / duration : 1;
  if (t < 0) return;
  t = std::min(t, 1.0f);
  // Grows in at the start, shrinks a little into the counter at the end.
  float s = std::min(1.0f, t * 5) * (1 - 0.35f * t * t);
  object()->transform.SetLocalScale({s, s, 1});
  Vec2 unit = UnitOf(object());
  if (auto* rt = object()->GetComponent<engine::RectTransform>())
    PlacePivotAt(*rt, Arc(start_, ScreenPivot(to.Get()), t, arc * unit.y));
  if (t < 1) return;
  arrived_ = true;
  onArrive.Invoke(nullptr);
  object()->SetActive(false);
}

void LoopHint::OnUpdate() {
  time_ += engine::Time::DeltaTime();
  auto* rt = object()->GetComponent<engine::RectTransform>();
  // A period of zero or less would break the fmod and the division below.
  if (!rt || !(period > 0)) return;
  float phase = std::fmod(time_, period) / period;
  // Folds the phase into there and back: 0.25 and 0.75 both give 0.5, and 0.5 gives the far end.
  float t = EaseInOut(phase < 0.5f ? phase * 2 : 2 - phase * 2);
  rt->anchoredPosition = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

void MultiplierSweep::OnEnable() {
  t_ = 0;
  // Matches no zone, so Place() runs the first zone's call at once, even if the last sweep ended
  // there.
  zone_ = -1;
  stopped_ = false;
  Place();
}

void MultiplierSweep::OnUpdate() {
  if (stopped_) return;
  t_ = std::fmod(t_ + speed * engine::Time::DeltaTime(), 2.0f);
  Place();
}

void MultiplierSweep::Place() {
  float f = t_ <= 1 ? t_ : 2 - t_;
  if (engine::RectTransform* n = needle.Get()) n->anchoredPosition.x = -halfWidth + f * 2 * halfWidth;
  if (zones.empty()) return;
  // At the far right f is 1 and the product equals the zone count, so 5 zones would give index 5;
  // the clamp makes it 4.
  int z = std::min(static_cast<int>(f * zones.size()), static_cast<int>(zones.size()) - 1);
  if (z == zone_) return;
  zone_ = z;
  zones[z].Invoke(nullptr);
}

void RowLayout::Layout() {
  std::vector<engine::RectTransform*> items;
  float widths = 0;
  for (auto& child : object()->Children())
    if (child->ActiveSelf())
      if (auto* rt = child->GetComponent<engine::RectTransform>()) {
        items.push_back(rt);
        widths += rt->sizeDelta.x;
      }
  if (items.empty()) return;
  float gap = spacing;
  // Five items 100 wide with spacing 110 need 940; a maxWidth of 800 cuts the gap to 300 / 4 = 75.
  // Items wider than maxWidth in total get a negative gap and overlap.
  if (maxWidth > 0 && items.size() > 1 && widths + gap * (items.size() - 1) > maxWidth)
    gap = (maxWidth - widths) / (items.size() - 1);  // squeeze a long world into the panel
  float total = widths + gap * (items.size() - 1);
  // x is the left edge of the next item. In a row 800 wide it starts at -400, which puts a first
  // item 100 wide at -350.
  float x = -total / 2;
  for (auto* rt : items) {
    rt->anchoredPosition.x = x + rt->sizeDelta.x / 2;
    x += rt->sizeDelta.x + gap;
  }
  if (engine::RectTransform* t = track.Get()) {
    float first = items.front()->anchoredPosition.x, last = items.back()->anchoredPosition.x;
    t->anchoredPosition.x = (first + last) / 2;
    t->sizeDelta.x = last - first;
  }
}

void PinHop::HopNext(float seconds) {
  engine::Object* parent = dotsParent.Get();
  int child = intLevel ? intLevel->value + 1 : -1;
  // The first and last children are not level dots. With 7 children, levels 0 to 4 use children 1
  // to 5; level 5, a hidden dot or an unset level goes to finalTarget.
  engine::Object* dot = parent && child >= 1 && child < parent->ChildCount() - 1 ? parent->GetChild(child) : nullptr;
  HopTo(dot && dot->ActiveSelf() ? dot : finalTarget.Get(), seconds);
}

void PinHop::HopFinal(float seconds) { HopTo(finalTarget.Get(), seconds); }

void PinHop::HopTo(engine::Object* target, float seconds) {
  if (!target) {
    engine::Log::Warning("PinHop: nothing to hop to");
    return;
  }
  target_ = target;
  start_ = ScreenPivot(object());
  elapsed_ = 0;
  // OnUpdate divides by this, so it must stay above zero.
  duration_ = std::max(seconds, 0.01f);
}

void PinHop::OnUpdate() {
  engine::Object* target = target_.Get();
  auto* rt = object()->GetComponent<engine::RectTransform>();
  if (!target || !rt) return;
  elapsed_ += engine::Time::DeltaTime();
  float t = std::min(1.0f, elapsed_ / duration_);
  Vec2 unit = UnitOf(object());
  Vec2 end = ScreenPivot(target) + Vec2{lift.x * unit.x, lift.y * unit.y};
  PlacePivotAt(*rt, Arc(start_, end, t, 50 * unit.y));
  if (t < 1) return;
  // Ends the hop; a null target_ is the idle state.
  target_ = nullptr;
  // Riding on the dot keeps the pin over it when the row is laid out again.
  AttachKeepingScreenPlace(object(), target);
}

void BrainLens::OnLateUpdate() {
  engine::CameraBrain* b = brain.Get();
  auto* camera = object()->GetComponent<engine::SceneCamera>();
  if (b && camera && b->ActiveCamera()) camera->settings.fieldOfView = b->FieldOfView();
}

}  // namespace game
