// The UI half of the showcase; filled in with the UI widgets.
#include "game/scenes/scenes.h"

namespace game {

void AddShowcaseUi(engine::Scene& scene) {}

}  // namespace game
