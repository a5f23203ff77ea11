// The scene builders in the form the game registers them: with the running game's assets.
#include "game/game.h"
#include "game/services/services_scenes.h"

namespace game {

void BuildCrossPromoScene(engine::Scene& scene) { BuildCrossPromoScene(scene, Game::Get().Assets()); }

}  // namespace game
