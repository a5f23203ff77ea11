// What the bot sees of the screens: objects by the names the screens give them, whether they are
// shown, and where a finger taps them.
#pragma once

#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace game::on_screen {

engine::Object* Find(const std::string& name);  // the first of that name in the loaded scenes, or null
bool Shown(const std::string& name);
std::optional<engine::Vec2> Centre(const engine::Object* o);  // none when it is not shown

}  // namespace game::on_screen
