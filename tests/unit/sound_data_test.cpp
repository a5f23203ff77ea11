// The sound file: each mistake is one line with file, line and field; its scale steps land on the
// right semitones; and the game's own file gives every world a loop of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/data_file.h"
#include "game/core/level_files.h"
#include "game/core/music_score.h"
#include "game/core/sound_data.h"
#include "tests/unit/test_support.h"

namespace {

// Two chords mean two bars of 8 steps, so the melody has 16 entries while bass, comp and drums
// have 8 each. Error messages name the line: volumes on 1, mix on 3, chords on 4, melody on 5,
// bass on 6 and drums on 7.
const char* kGood = R"({"volumes": {"click": 0.3, "levelComplete": 0.8, "levelFailed": 0.7, "star": 0.5, "coinTick": 0.2, "unlock": 0.8, "worldComplete": 0.9},
  "coinTickGap": 0.07, "starPitchStep": 1.12,
  "music": {"volume": 0.3, "duck": 0.4, "mix": {"lead": 1, "chords": 0.5, "bass": 0.8, "kick": 0.7, "snare": 0.5, "hat": 0.3},
    "worlds": [{"tempo": 120, "root": 60, "mode": "major", "chords": [1, 5],
      "melody": [0, -1, 2, -1, 4, -1, 7, -1, 4, -1, 6, -1, 8, -1, -1, -1],
      "bass": [0, -1, 2, -1, 0, -1, 3, -1], "comp": [0, 0, 1, 0, 0, 0, 1, 0],
      "kick": [1, 0, 0, 0, 1, 0, 0, 0], "snare": [0, 0, 1, 0, 0, 0, 1, 0], "hat": [1, 1, 1, 1, 1, 1, 1, 1]}]}
})";

// The name passed in is what each message begins with; the content comes from the text alone.
// Errors are collected in the caller's list and the result is false when the text has a mistake.
bool Read(const std::string& text, game::SoundContent& out, std::vector<std::string>& errors) {
  return engine::ReadDataText("levels/sound.json", text, errors, [&](engine::FieldReader& r) { game::ReadSoundContent(r, out); });
}

TEST(SoundData, EachMistakeIsOneLine) {
  // Only the first match is replaced, so the order of the good text matters: "[0, -1, 2" starts
  // both melody and bass, and the melody comes first. Bass and hat are searched with their whole
  // pattern, because the same names also occur in the mix. Cutting three steps from the melody's
  // 16 leaves the 13 in the first message.
  const struct {
    const char* name;
    std::string from, to, expected;
  } cases[] = {
      {"melody shorter than its bars", "8, -1, -1, -1]", "8]",
       "levels/sound.json:5: music.worlds[0].melody: needs 8 steps a bar for the 2 bars of chords (16, has 13)"},
      {"unknown mode", R"("major")", R"("lydian")",
       "levels/sound.json:4: music.worlds[0].mode: no mode 'lydian' (known: major, minor, dorian, mixolydian)"},
      {"a pattern longer than a bar", R"("bass": [0, -1, 2, -1, 0, -1, 3, -1])", R"("bass": [0, -1, 2, -1, 0, -1, 3, -1, 0])",
       "levels/sound.json:6: music.worlds[0].bass: one bar: 8 steps (has 9)"},
      {"a pattern shorter than a bar", R"("hat": [1, 1, 1, 1, 1, 1, 1, 1])", R"("hat": [1, 1])",
       "levels/sound.json:7: music.worlds[0].hat: needs at least 8 entries (has 2)"},
      {"melody note out of range", "[0, -1, 2", "[15, -1, 2", "levels/sound.json:5: music.worlds[0].melody[0]: must be from -1 to 14 (is 15)"},
      {"chord degree out of range", "[1, 5]", "[1, 8]", "levels/sound.json:4: music.worlds[0].chords[1]: must be from 1 to 7 (is 8)"},
      {"no tempo", R"("tempo": 120, )", "", "levels/sound.json:4: music.worlds[0].tempo: missing (expected a number)"},
      {"loud past full scale", R"("click": 0.3)", R"("click": 1.3)", "levels/sound.json:1: volumes.click: must be from 0 to 1 (is 1.3)"},
      {"typo", R"("duck": 0.4)", R"("duck": 0.4, "dcuk": 1)", "levels/sound.json:3: music.dcuk: unknown field (a typo?)"},
  };
  for (auto& c : cases) {
    std::string text = kGood;
    size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.name;
    text.replace(at, c.from.size(), c.to);
    std::vector<std::string> errors;
    game::SoundContent sound;
    EXPECT_FALSE(Read(text, sound, errors)) << c.name;
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.expected), errors.end())
        << c.name << ": " << (errors.empty() ? "no error" : errors[0]);
  }
}

TEST(SoundData, ScaleStepsLandOnTheirSemitones) {
  // Seven steps make an octave of 12 semitones, so major step 9 is an octave plus step 2, 12 + 4 =
  // 16. Going down, step -1 is step 6 an octave lower, 11 - 12 = -1; plain integer division rounds
  // towards zero and would pick the wrong octave there. Dorian 5 and mixolydian 6 are where those
  // modes differ from minor and major.
  const struct {
    const char* mode;
    int step, semitones;
  } cases[] = {{"major", 0, 0},  {"major", 2, 4},  {"major", 6, 11},  {"major", 7, 12},  {"major", 9, 16},
               {"major", -1, -1}, {"major", -7, -12}, {"minor", 2, 3}, {"dorian", 5, 9}, {"mixolydian", 6, 10}};
  for (auto& c : cases) EXPECT_EQ(game::ScaleSemitones(c.mode, c.step), c.semitones) << c.mode << " " << c.step;
}

// The notes land on the grid: the melody an octave over the root, the bass an octave under the
// bar's chord, a bar's pluck as a whole triad.
TEST(SoundData, AScoreLaysTheBarsOnTheBeatGrid) {
  std::vector<std::string> errors;
  game::SoundContent sound;
  ASSERT_TRUE(Read(kGood, sound, errors)) << errors[0];
  engine::MusicScore score = game::WorldScore(sound, 0);
  // Eight steps to a bar of 4 beats make a step half a beat, and two bars are 8 beats.
  EXPECT_EQ(score.beats, 8);
  EXPECT_FLOAT_EQ(score.tempo, 120);
  // Collects the pitches one instrument starts at a given beat, in score order, so the chord
  // checks also fix the order from low to high. Comparing beats with == works because multiples of
  // a half are exact in a float.
  auto at = [&](float beat, engine::Instrument what) {
    std::vector<float> pitches;
    for (auto& n : score.notes)
      if (n.beat == beat && n.instrument == what) pitches.push_back(n.pitch);
    return pitches;
  };
  using engine::Instrument;
  // The root is 60 and the melody plays an octave higher, so step 0 is 72. In bar 2 step 6 gives
  // 60 + 12 + 11 = 83: melody steps count from the root of the key, not from the bar's chord.
  EXPECT_EQ(at(0, Instrument::Mallet), std::vector<float>{72});
  EXPECT_EQ(at(4 + 1, Instrument::Mallet), std::vector<float>{83});          // bar 2, third step: scale step 6
  // Chord 5 is the fifth degree, scale step 4, which is 7 semitones up: 60 + 7 - 12 = 55. The bass
  // value 3 on the seventh step, beat 3 of the bar, lands 12 higher on 67.
  EXPECT_EQ(at(4, Instrument::Bass), std::vector<float>{55});                // bar 2 stands on G
  EXPECT_EQ(at(4 + 3, Instrument::Bass), std::vector<float>{67});            // its octave
  // The comp pattern has its ones on steps 2 and 6, which are beats 1 and 3. A triad takes every
  // other scale step from the chord's own: 0, 2, 4 give 60, 64, 67, and 4, 6, 8 give 67, 71, 74.
  EXPECT_EQ(at(1, Instrument::Pluck), (std::vector<float>{60, 64, 67}));     // C major
  EXPECT_EQ(at(4 + 3, Instrument::Pluck), (std::vector<float>{67, 71, 74}));  // G major
  EXPECT_EQ(at(0.5f, Instrument::Hat).size(), 1u);
  EXPECT_TRUE(at(0.5f, Instrument::Kick).empty());
  EXPECT_EQ(game::WorldScore(sound, 5).notes.size(), score.notes.size());  // fewer loops than worlds: in turn
}

TEST(SoundData, TheGamesFileGivesEveryWorldItsOwnLoop) {
  game::LevelFiles files;
  ASSERT_TRUE(testing_support::LoadShippedLevels(files));
  const game::SoundContent& sound = files.Get<game::SoundContent>();
  // WorldScore reuses loops when there are fewer than worlds, so the count is checked before the
  // loop compares them.
  ASSERT_EQ(sound.worlds.size(), 4u);
  // Tempo and number of notes together stand for a loop. Two worlds may share one of them, but not
  // both.
  std::vector<std::pair<float, size_t>> seen;
  for (int w = 0; w < 4; ++w) {
    engine::MusicScore score = game::WorldScore(sound, w);
    // Beats divided by beats a minute, times 60. The short sample above, 8 beats at 120, lasts 4
    // seconds and would miss the lower limit of 8.
    float seconds = score.beats * 60 / score.tempo;
    EXPECT_GE(seconds, 8) << w;  // long enough not to nag
    EXPECT_LE(seconds, 40) << w;
    std::pair<float, size_t> look{score.tempo, score.notes.size()};
    EXPECT_EQ(std::count(seen.begin(), seen.end(), look), 0) << "world " << w + 1 << " sounds like an earlier one";
    seen.push_back(look);
  }
  // The comparison is with the quietest of the three effects, so the music is below each of them.
  EXPECT_LT(sound.musicVolume, std::min({sound.levelComplete, sound.star, sound.unlock}));  // under the effects
}

}  // namespace
