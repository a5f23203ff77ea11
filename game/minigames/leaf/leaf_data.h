// The leaf levels' file, assets/levels/leaf.json: walking and blower tuning, and per world the
// levels, each an area (a rectangle, an L, a bench or a tree in the way) strewn with leaves.
#pragma once

#include <vector>

#include "engine/assets/data_file.h"
#include "game/minigames/walk/walk_area.h"

namespace game {

struct LeafLevelContent {
  WalkArea area;
  engine::Vec3 startPosition;  // from the area's centre
  int leafCount = 300;         // leaf particles to clear
  int rigidLeaves = 16;        // physical leaves that tumble when blown
  engine::Color groundColor, leafColorMin, leafColorMax;
};

struct LeafWorldContent {
  std::vector<LeafLevelContent> levels;
};

struct LeafTuning {
  float windStrength = 30;  // push at the wind zone's centre, m/s²
  float windRadius = 2.6f;  // metres
  float windAhead = 1.4f;   // metres ahead of the character where the wind zone sits
  float pushForce = 6;      // explosion push on physical leaves, newtons at the nozzle
  float pushRadius = 3;     // metres
};

struct LeafContent {
  std::string startHint;  // the HUD's hint line before a level of the kind
  WalkTuning walk;
  LeafTuning blower;
  std::vector<LeafWorldContent> worlds;
};

void ReadLeafContent(engine::FieldReader& r, LeafContent& c);

}  // namespace game
