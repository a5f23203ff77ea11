// assets/levels/graffiti.json: the graffiti can's tuning and per world its walls: where each
// stands, its bricks' colour, the spray colour, and the artwork the spray brings out.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/data_file.h"
#include "game/core/star_shares.h"
#include "game/minigames/spray/spray_data.h"

namespace game {

struct GraffitiArt {
  std::string style = "word";  // "word" (bubble letters) or "sunset" (sun and hills)
  std::string text;            // the letters, for either style (may be empty for a sunset)
  engine::Color fill, outline, sky, ground;
};

struct GraffitiLevelContent {
  std::string name;
  engine::Color wallColor, sprayColor;
  GraffitiArt art;
};

// One wall per world; its levels are different pictures on it.
struct GraffitiWorldContent {
  engine::Vec3 position;  // the wall's foot, at its middle
  float yaw = 0;          // degrees; 0 faces -Z
  float width = 2.6f, height = 3;
  float viewDistance = 3.6f;
  std::vector<GraffitiLevelContent> levels;
};

struct GraffitiContent {
  std::string startHint;  // the HUD's hint line before a level of the kind
  SprayToolTuning sprayTool;
  StarShares stars;  // by the share of the picture brought back when DONE is pressed
  int texelsPerMetre = 64;
  std::vector<GraffitiWorldContent> worlds;
};

void ReadGraffitiContent(engine::FieldReader& r, GraffitiContent& c);

}  // namespace game
