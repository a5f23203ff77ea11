// assets/levels/sign.json: the spray tool's tuning, and per world the spot where its signs hang
// and the sign levels, each a board with its colours and thresholds and the sections sprayed one
// after the other through their stencils (a word or an icon in a rectangle of the board).
#pragma once

#include <string>
#include <vector>

#include "engine/assets/data_file.h"
#include "game/minigames/spray/spray_data.h"

namespace game {

struct SignSectionContent {
  std::string text;  // a word cut in the stencil, or
  std::string icon;  // an icon (one of the two)
  float left = 0, bottom = 0, right = 1, top = 1;  // the area, as parts of the board
  float weight = 0.16f;                            // stroke width, as a part of the area's height
  float targetRatio = 0, perfectRatio = 0;         // 0: the level's (or the last override's)
};

struct SignLevelContent {
  std::string name;
  float width = 3, height = 1.2f;  // metres
  engine::Color boardColor, frameColor, color;
  std::string mount = "posts";  // "posts" or "wall"
  float targetRatio = 0.15f, perfectRatio = 0.05f;
  std::vector<SignSectionContent> sections;
};

struct SignWorldContent {
  engine::Vec3 position;    // the board's centre
  float yaw = 0;            // degrees; 0 faces -Z
  float viewDistance = 5;   // metres from the board to its section cameras
  std::vector<SignLevelContent> levels;
};

struct SignContent {
  std::string startHint;  // the HUD's hint line before a level of the kind
  SprayToolTuning sprayTool;
  float speedUpAnim = 1;
  float tolerance = 0.12f;      // colour match of a painted texel, per channel
  int texelsPerMetre = 64;
  std::vector<SignWorldContent> worlds;
};

void ReadSignContent(engine::FieldReader& r, SignContent& c);

}  // namespace game
