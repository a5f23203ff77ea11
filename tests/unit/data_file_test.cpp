// The designer's data files: every mistake is one line with the file, line and field.
#include <gtest/gtest.h>

#include "engine/assets/data_file.h"

namespace {

struct Strip {
  int from = 0, to = 0;
  bool graded = false;
};
struct Level {
  float speed = 0;
  engine::Color paintColor;
  std::vector<engine::Vec3> points;
  std::vector<Strip> strips;
  // A level that leaves this field out keeps 0.5. The "unknown field" case leans on that: its
  // misspelt name leaves brakeLerp absent, and still only one error may come out.
  float brakeLerp = 0.5f;
};

// Points must be read before strips, because the strips callback looks at l.points. The bounds
// given here are the ones the expected messages quote, such as 0.1 to 20 for speed.
void ReadLevel(engine::FieldReader& r, Level& l) {
  r.Number("speed", l.speed, 0.1f, 20);
  r.Colour("paintColor", l.paintColor);
  r.Vecs("points", l.points, 2);
  r.Optional().Number("brakeLerp", l.brakeLerp, 0, 1);
  r.List("strips", l.strips, [&](engine::FieldReader& s, Strip& strip) {
    s.Int("from", strip.from, 0);
    s.Int("to", strip.to, 0);
    s.Flag("graded", strip.graded);
    // With three points, to may be 2 but not 3. An empty list is passed over so that a level whose
    // points were refused gets no second error from its strips: the "too few points" case keeps to
    // at 2 and expects a single error.
    if (!l.points.empty() && strip.to >= static_cast<int>(l.points.size())) s.Fail("to", "beyond the last point of the path");
  });
}

std::vector<Level> Read(const std::string& text, std::vector<std::string>& errors) {
  std::vector<Level> levels;
  engine::ReadDataText("levels/line.json", text, errors,
                       [&](engine::FieldReader& root) { root.List("levels", levels, ReadLevel); });
  return levels;
}

const char* kGood = R"({"levels": [
  {"speed": 2.4, "paintColor": "#f2f2ee", "points": [[0, 0, 0], [1, 0, 0], [2, 0, 0]],
   "brakeLerp": 0.3, "strips": [{"from": 1, "to": 2, "graded": true}]}
]})";

TEST(DataFile, ReadsNamedFields) {
  std::vector<std::string> errors;
  auto levels = Read(kGood, errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_FLOAT_EQ(levels[0].speed, 2.4f);
  EXPECT_NEAR(levels[0].paintColor.r, 0xf2 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(levels[0].brakeLerp, 0.3f);
  ASSERT_EQ(levels[0].strips.size(), 1u);
  EXPECT_TRUE(levels[0].strips[0].graded);
}

TEST(DataFile, EachMistakeIsOneLineWithFileLineAndField) {
  struct Case {
    const char* name;
    // Only the first match is replaced, so from has to be long enough to hit the intended field.
    std::string from, to;  // replaced in the good text
    std::string expected;
  } cases[] = {
      {"missing field", R"("speed": 2.4, )", "", "levels/line.json:2: levels[0].speed: missing (expected a number)"},
      {"mistyped field", "2.4", "\"fast\"", "levels/line.json:2: levels[0].speed: expected a number, found a text"},
      {"unknown field", R"("brakeLerp")", R"("brakLerp")", "levels/line.json:3: levels[0].brakLerp: unknown field (a typo?)"},
      {"negative speed", "2.4", "-2.4", "levels/line.json:2: levels[0].speed: must be from 0.1 to 20 (is -2.4)"},
      {"not a colour", "#f2f2ee", "#f2f2eg",
       "levels/line.json:2: levels[0].paintColor: \"#f2f2eg\" is not a colour (expected \"#rrggbb\" or \"#rrggbbaa\")"},
      {"strip beyond its path", R"("to": 2)", R"("to": 3)", "levels/line.json:3: levels[0].strips[0].to: beyond the last point of the path"},
      {"fraction for a whole number", R"("from": 1)", R"("from": 1.5)",
       "levels/line.json:3: levels[0].strips[0].from: expected a whole number (is 1.5)"},
      {"too few points", "[[0, 0, 0], [1, 0, 0], [2, 0, 0]]", "[[0, 0, 0]]",
       "levels/line.json:2: levels[0].points: needs at least 2 entries (has 1)"},
      {"beyond an int", R"("from": 1)", R"("from": 2147483648)",
       "levels/line.json:3: levels[0].strips[0].from: must be from 0 to 2147483647 (is 2147483648)"},
      {"whole but beyond an int", R"("from": 1)", R"("from": 1e12)",
       "levels/line.json:3: levels[0].strips[0].from: must be from 0 to 2147483647 (is 1000000000000)"},
      {"just above a float bound", "2.4", "20.00001", "levels/line.json:2: levels[0].speed: must be from 0.1 to 20 (is 20.00001)"},
      {"beyond a float", "2.4", "1e300", "levels/line.json:2: levels[0].speed: must be from 0.1 to 20 (is 1e+300)"},
      {"long text cut", "#f2f2ee", std::string(100, 'x'),
       "levels/line.json:2: levels[0].paintColor: \"" + std::string(40, 'x') +
           "... (100 bytes)\" is not a colour (expected \"#rrggbb\" or \"#rrggbbaa\")"},
      {"number too large", "2.4", "1e400", "levels/line.json: line 2, column 13: number 1e400 is too large in field 'speed'"},
      {"broken syntax", "\n]}", "\n}", "levels/line.json: line 4, column 1: expected ',' or ']'"},
  };
  for (auto& c : cases) {
    std::string text = kGood;
    size_t at = text.find(c.from);
    // Replacing at npos would throw; this names the case whose text is no longer in kGood.
    ASSERT_NE(at, std::string::npos) << c.name;
    text.replace(at, c.from.size(), c.to);
    std::vector<std::string> errors;
    Read(text, errors);
    ASSERT_EQ(errors.size(), 1u) << c.name << (errors.empty() ? "" : ": " + errors[0]);
    EXPECT_EQ(errors[0], c.expected) << c.name;
  }
}

// What the designer wrote is compared as the value the game uses: a float bound written as it is
// in the code passes, and a whole number is whole however it is written.
TEST(DataFile, ValuesAtTheirBoundsPass) {
  // Near 20 neighbouring floats lie about 0.0000019 apart, so 20.0000001 becomes exactly 20 and
  // passes, while the 20.00001 of the mistakes above stays larger and is refused. In the same way
  // 0.1 has to be compared as a float, since 0.1f is slightly more than the double 0.1.
  struct Case {
    std::string from, to;
  } cases[] = {{"2.4", "0.1"}, {"2.4", "20"}, {"2.4", "20.0000001"}, {"2.4", "2e1"}, {R"("from": 1)", R"("from": 1.0)"},
               {R"("from": 1)", R"("from": 0)"}, {R"("from": 1)", R"("from": 1e0)"}};
  for (auto& c : cases) {
    std::string text = kGood;
    text.replace(text.find(c.from), c.from.size(), c.to);
    std::vector<std::string> errors;
    Read(text, errors);
    EXPECT_TRUE(errors.empty()) << c.to << ": " << errors[0];
  }
}

// Unlike a syntax error, a refused field does not end the reading. The empty strips list counts as
// a mistake though ReadLevel gives no minimum for it, and the absent brakeLerp adds nothing.
TEST(DataFile, EveryProblemOfAFileIsListed) {
  std::vector<std::string> errors;
  Read(R"({"levels": [{"speed": -1, "paintColor": "red", "points": [], "strips": [], "extra": 1}]})", errors);
  EXPECT_EQ(errors.size(), 5u);  // speed, colour, points, strips, extra
}

// The last input is valid JSON, but its root is a list where an object with "levels" is expected.
TEST(DataFile, DeepOrBrokenInputIsAnErrorNotACrash) {
  std::vector<std::string> errors;
  for (std::string text : {std::string(100000, '['), std::string("{\"a\": \"\\u12"), std::string("\"unterminated"),
                           std::string(""), std::string("[1, 2]")}) {
    errors.clear();
    EXPECT_FALSE(Read(text, errors).size()) << text.substr(0, 20);
    EXPECT_EQ(errors.size(), 1u) << text.substr(0, 20);
  }
}

}  // namespace
