/*
 * Stores the chosen multiplier and labels what it pays: 3 stars at 4 read "+120".
 */
#include "game/hud/multiplier_trigger.h"

#include <string>

namespace game {

void MultiplierTrigger::SetMultiplier(int n) {
  if (!intMultiplier || !intStars) return;
  if (engine::Text* t = txtMultiplier.Get()) t->text = "+" + std::to_string(intStars->value * n * 10);
  intMultiplier->value = n;
}

}  // namespace game
