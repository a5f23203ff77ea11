// The colouring level file: the shipped one reads clean and holds what the worlds need; each
// mistake a designer can make is one line with file, line and field.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "game/minigames/colouring/colouring_data.h"

namespace {

using game::ColouringContent;

// The text is passed in, and the path serves as the label at the start of each error line, so
// edited text is reported as if it came from the real file. False means the text had errors.
bool Read(const std::string& text, ColouringContent& content, std::vector<std::string>& errors) {
  return engine::ReadDataText("assets/levels/colouring.json", text, errors,
                              [&](engine::FieldReader& root) { game::ReadColouringContent(root, content); });
}

TEST(ColouringData, ShippedFileHoldsTwoLevelsPerWorldAndEveryVariation) {
  // The path starts at the source directory given by the build, so the test does not depend on the
  // folder it is run from.
  std::ifstream in(std::string(FRESHCOAT_SOURCE_DIR) + "/assets/levels/colouring.json");
  std::stringstream text;
  text << in.rdbuf();
  ColouringContent content;
  std::vector<std::string> errors;
  // The message after << is evaluated only when the check fails, so errors[0] is not touched when
  // the list is empty after a clean read.
  ASSERT_TRUE(Read(text.str(), content, errors)) << errors[0];
  std::set<game::LevelVariation> seen;
  for (auto& world : content.worlds) {
    // Two is the minimum here; a world may hold more.
    EXPECT_GE(world.levels.size(), 2u);
    for (auto& level : world.levels) seen.insert(level.variation);
  }
  // The set drops repeats, so 3 means that TypeA, TypeB and TypeC each occur somewhere, not in
  // each world.
  EXPECT_EQ(seen.size(), 3u);
}

const char* kGood = R"({"startHint": "Colour it", "sprayTool": {"moveDelta": 0.0015, "moveSpeed": 8, "xMin": -0.25, "xMax": 0.25, "yMin": -0.2, "yMax": 0.2, "aimMoveDelta": 1.6, "aimMoveSpeed": 14, "decalUnit": 0.12}, "textureSize": 64, "tolerance": 0.1, "perfectRatio": 0.05,
  "panel": [{"name": "Red", "color": "#f2545b"}, {"name": "Blue", "color": "#3c8dff"}],
  "worlds": [{"levels": [
    {"name": "Bench", "variation": "TypeA", "color": "#3ecf5a", "at": [0, 0, 0],
     "sections": [{"name": "Seat", "at": [0, 0.5, 0], "size": [2, 0.1, 0.6], "primer": "#eef0f3",
                   "counted": ["top"], "targetRatio": 0.15,
                   "camera": {"from": [0, 3, -5], "at": [0, 0.5, 0]}}]},
    {"name": "Gate", "variation": "TypeC", "color": "#3ecf5a",
     "gate": {"at": [0, 0, 5], "boardSize": [4, 1, 0.1], "boardColor": "#2f7d5b", "postSize": [0.2, 3, 0.2],
              "postColor": "#2f7d5b", "signSize": 0.7, "signColor": "#ffffff", "sweepLeft": -1, "sweepRight": 1,
              "sweepSpeed": 1.5, "stickerOffset": -0.1,
              "choiceCamera": {"from": [0, 3, -2], "at": [0, 3, 0]},
              "placingCamera": {"from": [0, 3, -9], "at": [0, 3, 0]}, "cameraMoveSeconds": 1.5}}
  ]},
  {"levels": [{"name": "Box", "variation": "TypeA", "color": "#3ecf5a", "at": [0, 0, 0], "sections": [
    {"name": "Lid", "at": [0, 1, 0], "size": [1, 1, 1], "primer": "#eef0f3", "counted": ["top"],
     "targetRatio": 0.2, "camera": {"from": [0, 3, -5], "at": [0, 1, 0]}}]}]},
  {"levels": [{"name": "Box", "variation": "TypeA", "color": "#3ecf5a", "at": [0, 0, 0], "sections": [
    {"name": "Lid", "at": [0, 1, 0], "size": [1, 1, 1], "primer": "#eef0f3", "counted": ["top"],
     "targetRatio": 0.2, "camera": {"from": [0, 3, -5], "at": [0, 1, 0]}}]}]},
  {"levels": [{"name": "Box", "variation": "TypeA", "color": "#3ecf5a", "at": [0, 0, 0], "sections": [
    {"name": "Lid", "at": [0, 1, 0], "size": [1, 1, 1], "primer": "#eef0f3", "counted": ["top"],
     "targetRatio": 0.2, "camera": {"from": [0, 3, -5], "at": [0, 1, 0]}}]}]}]
})";

TEST(ColouringData, EachMistakeIsOneLineWithFileLineAndField) {
  struct Case {
    const char* name;
    std::string from, to;  // replaced in the good text
    std::string expected;
  } cases[] = {
      {"a target nothing is ever below", R"("targetRatio": 0.15)", R"("targetRatio": 0)",
       "assets/levels/colouring.json:6: worlds[0].levels[0].sections[0].targetRatio: must be above 0: no section is "
       "ever less than nothing left to paint"},
      {"a perfect bound above a section's target", R"("perfectRatio": 0.05)", R"("perfectRatio": 0.2)",
       "assets/levels/colouring.json:6: worlds[0].levels[0].sections[0].targetRatio: is below perfectRatio: "
       "continuing the section would always be perfect"},
      {"a primer the panel can paint", R"("primer": "#eef0f3")", R"("primer": "#f0545b")",
       "assets/levels/colouring.json:5: worlds[0].levels[0].sections[0].primer: is as good as the panel colour 'Red': "
       "painting it that colour would never count"},
      {"an unknown variation", R"("variation": "TypeA")", R"("variation": "TypeD")",
       "assets/levels/colouring.json:4: worlds[0].levels[0].variation: 'TypeD' is not a variation (TypeA, TypeB or "
       "TypeC)"},
      {"an unknown side", R"("counted": ["top"])", R"("counted": ["lid"])",
       "assets/levels/colouring.json:6: worlds[0].levels[0].sections[0].counted: 'lid' is not a side (front, back, "
       "left, right, top, bottom)"},
      {"turning points the wrong way round", R"("sweepRight": 1)", R"("sweepRight": -2)",
       "assets/levels/colouring.json:10: worlds[0].levels[1].gate.sweepRight: must be right of sweepLeft"},
      {"a second sticker level in a world", R"("variation": "TypeA")", R"("variation": "TypeC")",
       "assets/levels/colouring.json:3: worlds[0].levels: holds more than one TypeC level; a world's scene has one "
       "sweeping gate sign"},
      {"a sticker behind the sweeping sign", R"("stickerOffset": -0.1)", R"("stickerOffset": -0.07)",
       "assets/levels/colouring.json:11: worlds[0].levels[1].gate.stickerOffset: must be in front of the sweeping sign "
       "(below -0.080000), or the sign hides the placed sticker"},
      {"a missing world", R"("worlds": [{)", R"("worlds": [{"levels": []}, {)",
       "assets/levels/colouring.json:3: worlds: needs 4 entries, one per world (has 5)"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = kGood;
    size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    ColouringContent content;
    std::vector<std::string> errors;
    EXPECT_FALSE(Read(text, content, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.expected), errors.end()) << errors[0];
  }
  ColouringContent content;
  std::vector<std::string> errors;
  EXPECT_TRUE(Read(kGood, content, errors)) << errors[0];
}

}  // namespace
