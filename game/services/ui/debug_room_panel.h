// The debug room's widgets on its hidden panel: one row per setting (icon, name, hint, minus,
// value, plus) and the Play button, laid out for a portrait phone. Buttons call the manager's
// debug room operations in the order DebugRoomButtons lists them (a plus and a minus per row,
// Play last) and are named after their labels; each value mirrors the manager's label. Plus
// and minus repeat while held.
#pragma once

#include "engine/core/object.h"
#include "game/services/pellam_manager.h"

namespace game::svcui {

void BuildDebugRoomWidgets(engine::Object* panel, PellamManager& manager);

}  // namespace game::svcui
