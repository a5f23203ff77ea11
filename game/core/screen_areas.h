// Where a screen's widgets may go. Buttons sit in the screen's safe area (clear of a notch and a
// home bar) and above the ads' banner strip, which runs along the bottom of the safe area on
// every screen. Backdrops that dim the whole screen stay on the canvas itself.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace game::ui {

// The banner strip's height in canvas units (1080x1920 reference).
inline constexpr float kBannerHeight = 150;

// A rect filling the safe area of the parent's canvas.
engine::Object* SafeArea(engine::Object* parent, const std::string& name = "SafeArea");
// A rect filling the safe area above the banner: the room a screen's content has.
engine::Object* ContentArea(engine::Object* parent, const std::string& name = "Content");

}  // namespace game::ui
