// The colouring levels as data (assets/levels/colouring.json): per world, the objects to colour
// with their painted sections, trim and cameras; the gate sign of the sticker levels; the spinning
// prop and cones of the finale levels; the colours of the panel and the painting tuning. Every
// position of a level is relative to its object (turned by its yaw), a gate's to the gate.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/data_file.h"
#include "engine/math/math.h"
#include "game/minigames/spray/spray_data.h"

namespace game {

enum class LevelVariation { TypeA = 0, TypeB = 1, TypeC = 2 };

struct ColouringCamera {
  engine::Vec3 from, at;
  float fieldOfView = 45;
};

// A box of the object that is not painted (legs, a flag, a handle).
struct ColouringTrim {
  std::string name;
  engine::Vec3 at, size;
  float yaw = 0;
  engine::Color color = engine::Color::White();
};

enum class BoxSide { Front, Back, Left, Right, Top, Bottom };

struct ColouringSection {
  std::string name;
  engine::Vec3 at, size;
  float yaw = 0;
  engine::Color primer = engine::Color::White();  // its unpainted colour
  std::vector<BoxSide> counted;                    // the sides that must be painted
  float targetRatio = 0.15f;                       // painted once less than this is left
  ColouringCamera camera;
};

struct ColouringFinale {  // TypeB
  engine::Vec3 rotatorAt, rotatorSize;
  engine::Color rotatorColor = engine::Color::White();
  float degreesPerSecond = 90;
  std::vector<engine::Vec3> cones;
};

inline constexpr float kSignGap = 0.03f;  // how far in front of the board the sign sweeps

struct ColouringGate {  // TypeC
  engine::Vec3 at;
  engine::Vec3 boardSize;
  engine::Color boardColor = engine::Color::White();
  engine::Vec3 postSize;
  engine::Color postColor = engine::Color::White();
  float signSize = 1;  // the sticker's width and height
  engine::Color signColor = engine::Color::White();
  float sweepLeft = -1, sweepRight = 1;  // turning points, x from the gate
  float sweepSpeed = 1;                  // metres per second
  float stickerOffset = -0.1f;           // the sticker's z, in front of the board and the sign
  ColouringCamera choiceCamera, placingCamera;
  float cameraMoveSeconds = 1.5f;
};

struct ColouringLevel {
  std::string name;
  LevelVariation variation = LevelVariation::TypeA;
  engine::Color color = engine::Color::White();  // the spray's start colour
  engine::Vec3 at;
  float yaw = 0;
  std::vector<ColouringTrim> trim;
  std::vector<ColouringSection> sections;
  ColouringFinale finale;
  ColouringGate gate;
};

struct ColouringWorld {
  std::vector<ColouringLevel> levels;
};

struct PanelColour {
  std::string name;
  engine::Color color;
};

struct ColouringContent {
  std::string startHint;  // the HUD's hint line before a level of the kind
  std::vector<ColouringWorld> worlds;  // four
  std::vector<PanelColour> panel;
  SprayToolTuning sprayTool;
  int textureSize = 128;     // texels along each side of a section's texture
  float tolerance = 0.1f;    // how far from its primer a texel must be to count as painted
  float perfectRatio = 0.05f;  // a section continued with less than this left is perfect
};

const char* VariationName(LevelVariation v);
void ReadColouringContent(engine::FieldReader& root, ColouringContent& content);

}  // namespace game
