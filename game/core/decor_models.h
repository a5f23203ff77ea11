// The 3D decor models, one small builder each (decor_models.cpp); the table in decor_art.cpp
// names them.
#pragma once

#include "game/core/flow_places.h"

namespace game::decor_model {

using Build = void(places::Builder& b, engine::Object* group);
Build Planters, UmbrellaTable, BalloonArch, Bleachers, Scoreboard, Fountain, BusShelter, FlowerBaskets, Bench,
    FlagRow, PicnicTable, HotAirBalloon;

}  // namespace game::decor_model
