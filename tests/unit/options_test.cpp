// The executable's command line, and the page's query that becomes one: every value checked, a bad
// one is one line.
#include <gtest/gtest.h>

#include "app/options.h"
#include "game/core/level_kind.h"
#include "engine/platform/url_query.h"

namespace {

// Level 0 stands for "no --level given", which is why an explicit 0 is refused along with
// negatives. "2x" fails because the whole text must be a number, and 99999999999 because it does
// not fit a 32-bit int.
TEST(Options, LevelTakesAWholeNumberFromOne) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    int level;
  } cases[] = {
      {{"--scene", "LinePaintingScene2", "--level", "3"}, true, 3},
      {{"--level", "1"}, true, 1},
      {{}, true, 0},
      {{"--level", "0"}, false, 0},
      {{"--level", "-2"}, false, 0},
      {{"--level", "2x"}, false, 0},
      {{"--level", "99999999999"}, false, 0},
      {{"--level"}, false, 0},
  };
  for (auto& c : cases) {
    // Fresh options for each case, so a level parsed earlier cannot pass for this one's default.
    app::Options o;
    std::string error;
    bool ok = app::ParseOptions(c.args, o, error);
    // The message shows the last argument. The empty list needs its own branch because calling
    // back() on an empty vector is undefined.
    EXPECT_EQ(ok, c.ok) << (c.args.empty() ? "" : c.args.back()) << ": " << error;
    if (ok) {
      EXPECT_EQ(o.level, c.level);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

using Args = std::vector<std::string>;

// No option and "info" both leave debugLog false. Any other word is refused rather than treated as
// info.
TEST(Options, LogLevelIsInfoOrDebug) {
  struct Case {
    Args args;
    bool ok, debug;
  } cases[] = {
      {{}, true, false},
      {{"--log-level", "debug"}, true, true},
      {{"--log-level", "info"}, true, false},
      {{"--log-level", "verbose"}, false, false},
      {{"--log-level"}, false, false},
  };
  for (const Case& c : cases) {
    app::Options o;
    std::string error;
    EXPECT_EQ(app::ParseOptions(c.args, o, error), c.ok) << testing::PrintToString(c.args);
    if (c.ok) {
      EXPECT_EQ(o.debugLog, c.debug) << testing::PrintToString(c.args);
    }
  }
}

// --bot-error sets every kind or one; --bot-levels ends the run. Both only mean something to the bot.
TEST(Options, BotErrorRatesAreFromZeroToOneForEveryKindOrOne) {
  // Repeated --bot-error options build on each other: "0.2" followed by "roller=0" leaves line and
  // colouring at 0.2 and sets roller to 0. Naming a single kind leaves the others at 0. The last
  // two rows fail because --autoplay is absent.
  struct Case {
    Args args;
    bool ok;
    float line, roller, colouring;
    int levels;
  } cases[] = {
      {{"--autoplay", "--bot-error", "0.2"}, true, 0.2f, 0.2f, 0.2f, 0},
      {{"--autoplay", "--bot-error", "0.2", "--bot-error", "roller=0"}, true, 0.2f, 0, 0.2f, 0},
      {{"--autoplay", "--bot-error", "line=1", "--bot-levels", "3"}, true, 1, 0, 0, 3},
      {{"--autoplay", "--bot-error", "1.5"}, false, 0, 0, 0, 0},
      {{"--autoplay", "--bot-error", "-0.1"}, false, 0, 0, 0, 0},
      {{"--autoplay", "--bot-error", "painting=0.1"}, false, 0, 0, 0, 0},
      {{"--autoplay", "--bot-error", "line="}, false, 0, 0, 0, 0},
      {{"--autoplay", "--bot-error", "=0.1"}, false, 0, 0, 0, 0},
      {{"--autoplay", "--bot-levels", "0"}, false, 0, 0, 0, 0},
      {{"--bot-error", "0.1"}, false, 0, 0, 0, 0},
      {{"--bot-levels", "2"}, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    app::Options o;
    std::string error;
    bool ok = app::ParseOptions(c.args, o, error);
    EXPECT_EQ(ok, c.ok) << testing::PrintToString(c.args) << ": " << error;
    if (!ok) {
      // A refusal has to name one of the bot options. The rates are not compared after it, so the
      // zeros in the failing rows are fillers.
      EXPECT_NE(error.find("--bot-"), std::string::npos) << error;
      continue;
    }
    EXPECT_FLOAT_EQ(o.bot.ErrorRateOf("line"), c.line);
    EXPECT_FLOAT_EQ(o.bot.ErrorRateOf("roller"), c.roller);
    EXPECT_FLOAT_EQ(o.bot.ErrorRateOf("colouring"), c.colouring);
    EXPECT_EQ(o.botLevels, c.levels);
  }
}

// A recording is of a headless run (a window plays to the sound card), at a rate a WAV player takes.
TEST(Options, RecordingNeedsHeadlessAndARateFrom8To48kHzAndItsSettingsNeedIt) {
  // Without --record-rate the rate is 22050. --record-from and --record-rate are refused when
  // there is no --record-audio, and so is an empty file name.
  struct Case {
    Args args;
    bool ok;
    int rate;
  } cases[] = {
      {{"--headless", "--record-audio", "a.wav"}, true, 22050},
      {{"--headless", "--record-audio", "a.wav", "--record-rate", "11025"}, true, 11025},
      {{"--record-audio", "a.wav"}, false, 0},
      {{"--headless", "--record-audio", "a.wav", "--record-rate", "4000"}, false, 0},
      {{"--headless", "--record-audio", "a.wav", "--record-rate", "96000"}, false, 0},
      {{"--headless", "--record-audio", "a.wav", "--record-rate", "22k"}, false, 0},
      {{"--headless", "--record-audio", ""}, false, 0},
      {{"--headless", "--record-from", "10"}, false, 0},
      {{"--headless", "--record-rate", "11025"}, false, 0},
  };
  for (const Case& c : cases) {
    app::Options o;
    std::string error;
    bool ok = app::ParseOptions(c.args, o, error);
    EXPECT_EQ(ok, c.ok) << testing::PrintToString(c.args) << ": " << error;
    if (ok) {
      EXPECT_EQ(o.recordRate, c.rate);
    } else {
      EXPECT_NE(error.find("record"), std::string::npos) << error;
    }
  }
}

// The query is split at '&' and at the first '=' before anything is decoded. "a=x%26b%3D5" is
// therefore one pair whose value becomes "x&b=5"; decoding first would have made b a second key.
// Known keys turn into options and the rest into --remote. A key without '=' gets an empty value,
// a pair with an empty key is dropped, and a broken escape such as %zz stays as written.
TEST(PageQuery, EachKeyAndValueIsDecodedOnItsOwn) {
  struct Case {
    const char* query;
    Args args;
  } cases[] = {
      {"", {}},
      {"?scene=Showcase&debug=1&autoplay=1&seed=7&level=2",
       {"--scene", "Showcase", "--debug-room", "--autoplay", "--seed", "7", "--level", "2"}},
      {"?GameplayV8=1", {"--remote", "GameplayV8=1"}},
      {"?probe=1&scene=Main", {"--probe", "--scene", "Main"}},
      // an encoded '&' or '=' belongs to its value and sets no second key
      {"?a=x%26b%3D5", {"--remote", "a=x&b=5"}},
      {"?a=1%0Ascene%3DOffice", {"--remote", "a=1\nscene=Office"}},
      {"?sc%65ne=Office&x=a+b", {"--scene", "Office", "--remote", "x=a b"}},
      {"?flag&=3&debug=0&p=%zz%4", {"--remote", "flag=", "--remote", "debug=0", "--remote", "p=%zz%4"}},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::QueryArguments(c.query), c.args) << c.query;
}

// Follows one pair through both steps: the query gives the argument
// "InterstitialsTimer=5&GameplayV8=1", and the parser cuts it at its first '=', so the second '='
// stays in the value.
TEST(PageQuery, ASettingWithAnAmpersandStaysOneRemoteValue) {
  app::Options o;
  std::string error;
  ASSERT_TRUE(app::ParseOptions(engine::QueryArguments("?InterstitialsTimer=5%26GameplayV8%3D1"), o, error)) << error;
  EXPECT_EQ(o.remote, (std::map<std::string, std::string>{{"InterstitialsTimer", "5&GameplayV8=1"}}));
}

}  // namespace

// A tester's pasted blob is named, not echoed whole, in the one-line reason.
TEST(Options, LongArgumentsAreCutInTheReason) {
  std::string blob(100000, '9');
  // Three routes for long text into a reason: a bad value, an unknown option name and a negative
  // seed.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--level", blob}, {"--" + blob}, {"--seed", "-" + blob}}) {
    app::Options o;
    std::string error;
    EXPECT_FALSE(app::ParseOptions(args, o, error));
    // The limit holds for the entire message, not just the quoted part. The failure output is cut
    // to 200 characters so that a broken limit does not flood the log.
    EXPECT_LT(error.size(), 120u) << error.substr(0, 200);
    EXPECT_NE(error.find("bytes)"), std::string::npos) << error.substr(0, 200);
  }
}

// --help names every option the parser takes, each on its own line.
TEST(Options, HelpHasALineForEveryOption) {
  std::string usage = app::Usage();
  // The space on both sides keeps one option from being found inside a longer one: "--remote" must
  // not pass because of "--remote-config". This list is written by hand, so a new option has to be
  // added here too.
  for (const char* option : {"--headless", "--seconds", "--data-dir", "--assets", "--scene", "--level", "--watch", "--screenshot",
                             "--screenshot-every", "--screenshot-dir", "--autoplay", "--bot-error", "--bot-levels",
                             "--debug-room", "--remote-config", "--remote", "--ads", "--seed", "--msaa",
                             "--startup-report", "--record-audio", "--record-rate", "--probe", "--log-level", "--help"})
    EXPECT_NE(usage.find(std::string(" ") + option + " "), std::string::npos) << option;
  EXPECT_NE(usage.find("exit status"), std::string::npos);
  // --bot-error's kinds: every kind the bot plays (the text once listed five of six)
  for (const game::LevelKind& row : game::LevelKinds().Rows())
    if (!row.botName.empty()) {
      // Kinds with an empty botName are skipped, since searching for an empty string succeeds in
      // any text and would prove nothing.
      EXPECT_NE(usage.find(row.botName), std::string::npos) << row.botName;
    }
}
