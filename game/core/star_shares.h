// Stars from the share of a level's work done (0..1): 3 from threeStars, 2 from twoStars, else 1.
// The two thresholds are a level file's "stars" object; the reader checks their order.
#pragma once

#include "engine/assets/data_file.h"

namespace game {

struct StarShares {
  float twoStars = 0.5f;
  float threeStars = 0.9f;
};

void ReadStarShares(engine::FieldReader& r, StarShares& s);
int StarsFor(float share, const StarShares& s);

}  // namespace game
