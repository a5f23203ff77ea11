/*
 * Sets up the hand-shake from the saved world, customer and skin when the component is created,
 * and closes the world in NextWorld. The progress variables are changed and saved before the
 * office scene is requested, because the office picks its dialogue and figure by them.
 */
#include "game/flow/shake_hands_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "game/flow/customer_figure.h"
#include "game/services/services_names.h"

namespace game {

void ShakeHandsController::OnCreate() {
  PlacePersons();
  ShowCustomerFigure(bossParent.Get(), intCustomer->value);
  OnShakeHands->Raise();
  ShowSkin();
}

void ShakeHandsController::PlacePersons() {
  engine::Object* p = persons.Get();
  size_t world = static_cast<size_t>(intWorld->value);
  // The sign is tested on the int, since a negative world turns into a huge size_t. Both lists
  // must reach this world, as both are indexed below.
  if (!p || intWorld->value < 0 || world >= personsPositions.size() || world >= personsRotations.size()) {
    engine::Log::Warning("ShakeHands: no place for world " + std::to_string(intWorld->value));
    return;
  }
  p->transform.SetPosition(personsPositions[world]);
  p->transform.SetLocalEulerAngles(personsRotations[world]);  // our Euler angles are in degrees
}

void ShakeHandsController::ShowSkin() {
  for (auto& s : skinList)
    if (engine::Object* o = s.Get()) o->SetActive(false);
  int skin = intSkin->value;
  if (skin < 0 || skin >= static_cast<int>(skinList.size())) {
    engine::Log::Warning("ShakeHands: no skin " + std::to_string(skin) + "; showing the first");
    skin = 0;
  }
  // The size is tested again because the fallback to 0 is still out of range when the list is
  // empty.
  if (skin < static_cast<int>(skinList.size()) && skinList[skin].Get()) skinList[skin]->SetActive(true);
}

void ShakeHandsController::NextWorld() {
  for (engine::IntVariableObject* v : intResets) {
    v->value = 0;
    v->Save();
  }
  // Stops at the largest int instead of overflowing. The number is not wrapped here;
  // CustomerFigureIndex does that when a figure is shown.
  intCustomer->value = engine::SaturatingAdd(intCustomer->value, 1);
  intCustomer->Save();
  intWorld->value += 1;
  if (intWorld->value >= kWorldCount) intWorld->value = 0;
  intWorld->Save();
  engine::Engine::Get().Scenes().LoadScene(kOfficeScene, engine::LoadMode::Single);
}

}  // namespace game
