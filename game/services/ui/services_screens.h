// What the services' screens (ads, rating, debug room, cross promotion) share besides the widget
// kit: where they stand over the game, their pop-in curve, and showing an object that may be gone.
#pragma once

#include "engine/core/object.h"
#include "engine/core/handle.h"

namespace game::svcui {

// Above the game and the HUD; a full-screen ad covers everything, the banner only its strip.
inline constexpr int kCrossPromoSortOrder = 20;
inline constexpr int kBannerSortOrder = 500;
inline constexpr int kRatingSortOrder = 900;
inline constexpr int kAdSortOrder = 1000;

// The scale of a popping-in element t seconds after it appeared: from 0 with a small overshoot
// to 1 at duration.
float PopIn(double t, double duration);

// Shows or hides an object that may be gone.
void SetShown(const engine::Ref<engine::Object>& o, bool shown);

}  // namespace game::svcui
