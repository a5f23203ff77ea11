/*
 * Reports through the reader a list whose length is neither zero nor the number of worlds.
 */
#include "game/core/per_world.h"

namespace game {

void OnePerWorld(engine::FieldReader& r, const char* name, size_t size) {
  if (r.Has(name) && size > 0 && static_cast<int>(size) != kWorldCount)
    r.Fail(name, "needs " + std::to_string(kWorldCount) + " entries, one per world (has " + std::to_string(size) + ")");
}

}  // namespace game
