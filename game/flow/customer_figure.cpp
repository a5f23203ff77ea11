/*
 * Wraps a customer number onto a parent's children and activates the child it lands on.
 */
#include "game/flow/customer_figure.h"

#include "engine/core/log.h"

namespace game {

int CustomerFigureIndex(int number, int count) {
  if (count <= 0) return -1;
  int i = number % count;
  // % keeps the sign of the left side: -1 % 3 is -1, which becomes 2.
  return i < 0 ? i + count : i;
}

void ShowCustomerFigure(engine::Object* parent, int number) {
  int count = parent ? parent->ChildCount() : 0;
  if (count == 0) {
    static bool warned = false;
    if (!warned) engine::Log::Warning("customer figures: no figure to show");
    warned = true;
    return;
  }
  for (int i = 0; i < count - 1; ++i) parent->GetChild(i)->SetActive(false);
  parent->GetChild(CustomerFigureIndex(number, count))->SetActive(true);
}

}  // namespace game
