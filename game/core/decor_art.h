// The decor models a world can stand and the shop and the rewards picture, one row each under the
// name a level file's decor gives it. The pictures are cached under that name, so the table and
// its pictures are part of the art version (*_art files).
#pragma once

#include <span>
#include <string>

#include "game/core/palette.h"
#include "game/core/picture_art.h"

namespace engine {
class Object;
}

namespace game {

namespace places {
struct Builder;
}

struct DecorModel {
  const char* name;
  void (*model)(places::Builder& b, engine::Object* group);  // builds it under its group
  PictureLayers (*picture)();
};

// The colours a model and its picture share (the picture's wood and green are lighter, drawn flat).
namespace decor_colour {
inline constexpr engine::Color kPink = engine::Color::Hex(0xff6fa8), kYellow = palette::kYellow, kBlue = palette::kBlue;
inline constexpr engine::Color kPurple = palette::kPurple, kRed = palette::kRed, kMetal = engine::Color::Hex(0x4a5566);
inline constexpr engine::Color kWhite = engine::Color::White();
inline constexpr engine::Color kFlowers[] = {kPink, kYellow, kPurple, kRed};
}  // namespace decor_colour

std::span<const DecorModel> DecorModels();
const DecorModel* FindDecorModel(const std::string& name);  // null for a name no row has
std::string DecorModelNames();                              // "planters, umbrellaTable, ..."
// The picture of the named model; an unknown name is drawn as a gift box.
PictureLayers DecorLayers(const std::string& name);

}  // namespace game
