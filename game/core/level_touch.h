// Whose touch it is. While a window lies over the level (the shop, the settings, the rating
// dialogue, an ad; each marks itself with CoversLevel) the level takes no touch, and a touch that
// went down then stays the window's until it is lifted, however far it is dragged and whatever
// the window does meanwhile (a close on its release leaves nothing for the level). A touch that
// went down with nothing over the level is the level's; each level still keeps its own UI (its
// buttons, its panels, the HUD's buttons) out through its ray casters.
//
// The answer for a touch is taken in the frame it goes down, after the UI has had the press (a
// start prompt that hides on the press lets the same touch through). A level that follows the
// finger asks every frame; one that missed the frame of the press gets no part of that touch.
#pragma once

#include "engine/core/object.h"

namespace game {

// Marks an object that, while shown, lies over the level.
class CoversLevel : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

namespace level_touch {

bool Covered();  // a window or an ad lies over the level now
bool Pressed();  // the level's touch went down this frame
bool Held();     // the level's touch is down, from the frame it went down until it is lifted

}  // namespace level_touch
}  // namespace game
