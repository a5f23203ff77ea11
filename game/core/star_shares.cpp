/*
 * Reads the two star thresholds and turns a share of work into one to three stars.
 */
#include "game/core/star_shares.h"

namespace game {

void ReadStarShares(engine::FieldReader& r, StarShares& s) {
  r.Number("twoStars", s.twoStars, 0, 1);
  r.Number("threeStars", s.threeStars, 0, 1);
  // Equal thresholds pass; StarsFor tests three stars first, so two are then never given.
  if (s.threeStars < s.twoStars) r.Fail("threeStars", "is below twoStars");
}

int StarsFor(float share, const StarShares& s) {
  if (share >= s.threeStars) return 3;
  return share >= s.twoStars ? 2 : 1;
}

}  // namespace game
