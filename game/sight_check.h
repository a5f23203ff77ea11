// Sight lines: from every camera a level is played through, the player sees what they paint.
// Points are sampled over the surface the level asks to paint (a sign's stencil cuts, a colouring
// section, the graffiti wall, the line's strips, the roller's floor, the leaf area) and a line is
// cast from the camera to each against every drawn mesh of the loaded scenes, the level's own
// parts and the player's tool aside. An object in the way of more than kMaxHiddenShare of a
// camera's points blocks its view. A line level also wants its nozzle seen from the follow camera
// wherever the machine is on a strip, the painter's own figure included.
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace game {

inline constexpr float kMaxHiddenShare = 0.03f;

// One line per blocked camera of the level being played in the loaded scenes, each naming
// `level`, the level's kind and layout, the camera, the blocking object and the share hidden;
// one line too when no level of a known kind is loaded. It moves the level's rig about to place
// the moving cameras, so the level is not played on after it.
std::vector<std::string> CheckLevelSight(const engine::SceneManager& scenes, const std::string& level);

}  // namespace game
