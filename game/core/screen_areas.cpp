/*
 * Builds the two container rects by creating a child that fills its parent within the safe area,
 * then taking a strip off the bottom.
 */
#include "game/core/screen_areas.h"

#include "engine/ui/rect_transform.h"

namespace game::ui {
namespace {

engine::Object* SafeRect(engine::Object* parent, const std::string& name, float bottomReserve) {
  engine::Object* o = parent->CreateChild(name);
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->Stretch();
  rt->inSafeArea = true;
  // With 150 reserved, the rect is 150 shorter and its centre 75 higher, so the top edge stays and
  // only the bottom rises.
  rt->anchoredPosition = {0, bottomReserve / 2};
  rt->sizeDelta = {0, -bottomReserve};
  return o;
}

}  // namespace

engine::Object* SafeArea(engine::Object* parent, const std::string& name) { return SafeRect(parent, name, 0); }

engine::Object* ContentArea(engine::Object* parent, const std::string& name) {
  return SafeRect(parent, name, kBannerHeight);
}

}  // namespace game::ui
