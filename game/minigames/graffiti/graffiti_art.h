// The pictures of a graffiti wall, drawn in code: the brick wall the player sees first and the
// artwork hidden under it, which the restoring spray brings out.
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "game/minigames/graffiti/graffiti_data.h"

namespace game::graffiti {

std::shared_ptr<engine::Texture> BrickTexture(engine::Color wall, int width, int height, int texelsPerMetre);
// Shared by every wall of that look and size: read it, never paint on it.
std::shared_ptr<engine::Texture> ArtTexture(const GraffitiArt& art, int width, int height);

}  // namespace game::graffiti
