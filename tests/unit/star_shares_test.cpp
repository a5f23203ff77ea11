// Stars from a share of the work done, and the level files' "stars" object that sets the bounds.
#include <gtest/gtest.h>

#include "game/core/star_shares.h"

namespace {

TEST(StarShares, EachBoundBelongsToTheHigherGrade) {
  // A share equal to a bound already earns the higher grade: 0.5 gives 2 stars and 0.9 gives 3.
  // Share and bound come from the same float literal, so the equality is exact. Even a share of 0
  // gives 1 star.
  const game::StarShares s{0.5f, 0.9f};
  struct Case {
    float share;
    int stars;
  } cases[] = {{0, 1}, {0.49f, 1}, {0.5f, 2}, {0.89f, 2}, {0.9f, 3}, {1, 3}};
  for (auto c : cases) EXPECT_EQ(game::StarsFor(c.share, s), c.stars) << c.share;
}

TEST(StarShares, TheReaderNamesTheFieldThatIsWrong) {
  // Equal bounds are allowed; only a third star below the second is an error. One row fixes the
  // whole message, the others just the field's name.
  struct Case {
    const char* text;
    const char* error;  // nullptr: reads clean
  } cases[] = {
      {R"({"stars": {"twoStars": 0.5, "threeStars": 0.9}})", nullptr},
      {R"({"stars": {"twoStars": 0.6, "threeStars": 0.6}})", nullptr},
      {R"({"stars": {"twoStars": 0.9, "threeStars": 0.5}})", "t.json:1: stars.threeStars: is below twoStars"},
      {R"({"stars": {"twoStars": 0.5, "threeStars": 1.5}})", "stars.threeStars"},
      {R"({"stars": {"twoStars": 0.5}})", "stars.threeStars"},
  };
  for (auto& c : cases) {
    std::vector<std::string> errors;
    game::StarShares s;
    bool ok = engine::ReadDataText("t.json", c.text, errors,
                                   [&](engine::FieldReader& root) { root.Object("stars", s, game::ReadStarShares); });
    // Reading must succeed exactly when the row expects no error.
    EXPECT_EQ(ok, c.error == nullptr) << c.text;
    if (c.error) {
      ASSERT_FALSE(errors.empty()) << c.text;
      // Searching inside the first error lets a row give only part of the message.
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
  }
}

}  // namespace
