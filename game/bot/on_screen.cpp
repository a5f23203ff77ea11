/*
 * Finds objects by name across the loaded scenes and turns a shown object's laid-out frame into
 * the point to tap.
 */
#include "game/bot/on_screen.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

namespace game::on_screen {

engine::Object* Find(const std::string& name) {
  for (engine::Scene* s : engine::Engine::Get().Scenes().LoadedScenes())
    if (engine::Object* o = s->Find(name)) return o;
  return nullptr;
}

bool Shown(const std::string& name) {
  engine::Object* o = Find(name);
  return o && o->ActiveInHierarchy();
}

std::optional<engine::Vec2> Centre(const engine::Object* o) {
  // Null is accepted, so the result of Find can be passed straight in.
  if (!o || !o->ActiveInHierarchy()) return std::nullopt;
  engine::Rect2D r = engine::FrameOf(o).rect;
  return engine::Vec2{r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace game::on_screen
