// Which customer figure a scene shows. Customer numbers only grow while the figures under their
// parent are finite, so number n shows figure n modulo the number of figures.
#pragma once

#include "engine/core/object.h"

namespace game {

// The child index that stands for customer `number` among `count` figures (-1 when none).
int CustomerFigureIndex(int number, int count);

// Hides every figure but the last (the last keeps the state the scene gave it), then shows the
// figure of `number`. A parent without children is reported once and left alone.
void ShowCustomerFigure(engine::Object* parent, int number);

}  // namespace game
