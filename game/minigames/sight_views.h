// What the player must see of the level being played, kind by kind: for each play camera the
// lines from the camera to points sampled over the surface the level asks to paint (a sign's
// stencil cuts, a colouring section, the graffiti wall, the line's strips, the roller's floor, the
// leaf area), and the level's own parts, which never count as in the way. Moving cameras stand
// where play takes them: the line's follow camera behind the machine on each strip (also looking
// at the spot below the nozzle, which the machine and its painter must leave in sight), the walking
// levels' close camera over each point of the area.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace game {

struct SightLine {
  engine::Vec3 eye, point;
};

struct SightView {
  std::string camera;
  std::vector<const engine::Object*> own;  // the level's and the tool's parts
  // Each puts the level's rig where play may have it and gives the lines looked along from there.
  std::vector<std::function<std::vector<SightLine>()>> stands;
  bool movesMeshes = false;  // a stand moves drawn parts (the machine): what is in the way changes
};

struct PlayedViews {
  std::string level;  // the kind and layout: "sign level 1"; empty when no level is found
  std::vector<SightView> views;
  std::function<void()> restore;  // puts the rig back where it was
};

// The views of the level being played in the loaded scenes.
PlayedViews PlayedLevelViews(const engine::SceneManager& scenes);

}  // namespace game
