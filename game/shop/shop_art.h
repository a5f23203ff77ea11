// Pictures of the shop, drawn in code like the rest of the HUD: the item frames (unlocked,
// chosen, locked, locked and looked at) and the line machines as stickers with their silhouettes.
#pragma once

#include "engine/math/math.h"
#include "engine/ui/sprite.h"

namespace game::shop_art {

enum class Frame { Slot, Highlight, Locked, LockedSelection };
const engine::Sprite* ItemFrame(Frame frame);

// Machine parts beyond the chassis, wheels and bucket.
enum class MachineExtra { None, Tank, Engine };
const engine::Sprite* MachinePicture(engine::Color body, MachineExtra extra);
const engine::Sprite* MachineOutline(MachineExtra extra);

}  // namespace game::shop_art
