/*
 * Marks the controller's object to survive scene loads and switches the referenced widget,
 * skipping an empty reference.
 */
#include "game/services/cross_promo.h"

#include "engine/core/engine.h"

namespace game {

void CrossPromoController::OnCreate() { engine::Engine::Get().Scenes().MarkSurviveLoads(object()); }

void CrossPromoController::SetCrossPromoActive(const engine::Payload* o) {
  if (engine::Object* widget = crossPromoObj.Get()) widget->SetActive(engine::PayloadInt(o, 0) != 0);
}

}  // namespace game
