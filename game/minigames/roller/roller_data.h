// The roller levels' file, assets/levels/roller.json: walking tuning, and per world the levels,
// each a floor (a rectangle, an L, obstacles) with its start, colours and Done rule.
#pragma once

#include <vector>

#include "engine/assets/data_file.h"
#include "game/core/star_shares.h"
#include "game/minigames/walk/walk_area.h"

namespace game {

struct RollerLevelContent {
  WalkArea area;
  engine::Vec3 startPosition;  // from the area's centre
  engine::Vec3 startRotation;  // Euler degrees
  float targetRatio = 0.1f;
  int countTarget = 10;
  engine::Color floorColor, paintColor;
  int texelsPerMetre = 24;
};

struct RollerWorldContent {
  std::vector<RollerLevelContent> levels;
};

struct RollerContent {
  std::string startHint;  // the HUD's hint line before a level of the kind
  WalkTuning tuning;
  float rollerWidth = 1.1f;  // metres the roller covers
  StarShares stars{0.88f, 0.97f};  // by the painted share when Done is pressed
  std::vector<RollerWorldContent> worlds;
};

void ReadRollerContent(engine::FieldReader& r, RollerContent& c);

}  // namespace game
