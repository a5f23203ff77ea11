/*
 * Turns the command line into an Options record and holds the help text. Arguments are walked once
 * from left to right: a flag sets its bool, and another option hands the argument after it to a
 * setter that checks and stores it. Combinations are judged only after the walk, so the order of
 * options does not matter for them. The first problem ends the parse with a message in error; o
 * keeps what was stored by then, so use it only after a true result.
 */
#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <algorithm>
#include <map>

#include "engine/core/short_text.h"

namespace app {
namespace {

// Accepts a decimal number only if the entire text was used and it lies within low to high, both
// included. out is written before the checks, so it means something only when the result is true.
// The range is tested on the long: where long has 64 bits, 4294967301 would become 5 as an int,
// yet it is refused.
bool ParseWhole(const std::string& s, long low, long high, int& out) {
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an error left by an earlier call would
  // make a good number fail.
  errno = 0;
  long n = std::strtol(s.c_str(), &end, 10);
  out = static_cast<int>(n);
  return !s.empty() && !*end && !errno && n >= low && n <= high;
}

bool ParseFloat(const std::string& s, float& out) {
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  // strtod reads "inf" and "nan" without an error, so they need their own test. Refusing negative
  // values keeps -1 free in Options to mean that --seconds was not given. Unlike in ParseWhole,
  // out stays untouched on failure.
  if (s.empty() || *end || errno || !std::isfinite(v) || v < 0 || v > 1e7) return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace

// The kinds the bot's error rate names come from the table of kinds, so a new kind shows itself.
std::string Usage() {
  // The limits and defaults in this text are typed by hand: the 10000000 of --seconds is the 1e7
  // in ParseFloat, and 22050 is the default in Options. Change them together.
  return std::string(
             "usage: freshcoat [OPTION]...\n"
             "\n"
             "  --headless             no window; fixed 1/60 s steps (default: a window)\n"
             "  --seconds S            game seconds to run, 0 to 10000000 (default: until closed)\n"
             "  --data-dir DIR         folder of the save file (default: $XDG_DATA_HOME/freshcoat or ~/.local/share/freshcoat)\n"
             "  --assets DIR           folder of the game data (default: the built-in assets folder)\n"
             "  --scene NAME           start at this scene, e.g. Showcase, Office, StraightLineSpray (default: the start scene);\n"
             "                         Office and Main start through the start scene, services first\n"
             "  --level N              level scenes play their N-th level, 1 to 1000 (default: the one progress calls for)\n"
             "  --watch                saving a file under assets/levels/ rebuilds the level being played (default: off)\n"
             "  --screenshot FILE.png  a picture of the last frame (default: none)\n"
             "  --screenshot-every T   a picture every T game seconds, above 0 to 10000000; needs --screenshot-dir\n"
             "  --screenshot-dir DIR   folder of those pictures\n"
             "  --autoplay             the bot plays through the pointer, a line per level (default: off)\n"
             "  --bot-error [KIND=]R   how sloppily the bot plays, 0 careful to 1, for every kind or one of\n"
             "                         ") +
         game::ErrorRateKinds() + "; repeatable; needs --autoplay (default: careful)\n" +
         "  --bot-levels N         end the run once the bot has played N levels, 1 to 1000000; needs --autoplay\n"
         "  --debug-room           turn the debug room on (default: off)\n"
         "  --remote-config FILE   remote settings file, a JSON object of integers up to 256 KB\n"
         "                         (default: remote/remote_config.json of the game data)\n"
         "  --remote KEY=VALUE     one remote setting, a whole number; repeatable, overrides the file (default: none)\n"
         "  --ads MODE             local ads' test mode: normal, no-fill, fail, close-early, never-close (default: normal)\n"
         "  --seed N               random seed of the game and the bot, 0 to 18446744073709551615 (default: a fixed seed)\n"
         "  --msaa 0|2|4           multisampling (default: 4 in a window, dropped while frames are slow; off headless)\n"
         "  --startup-report FILE  write start-up timings as JSON (default: none)\n"
         "  --record-audio FILE    write what the mixer plays as a 16-bit mono WAV file; needs --headless (default: none)\n"
         "  --record-rate HZ       samples a second of that recording, 8000 to 48000 (default: 22050)\n"
         "  --record-from S        game seconds to play before the recording starts (default: 0)\n"
         "  --probe                the browser page's status also lists the buttons on screen (default: off)\n"
         "  --record FILE          write the run's journal (seed, settings, the save at start, every pointer\n"
         "                         event and SDK callback, a state hash each second) to FILE (default: none)\n"
         "  --replay FILE          play a journal back, headless or in a window, with no other input; prints the\n"
         "                         final state hash, or where it diverged (seed, ads and remote values come from it)\n"
         "  --log-level info|debug debug adds the lines written every frame, such as a sign's painted ratio (default: info)\n"
         "  -h, --help             this text\n"
         "\n"
         "exit status: 0 done; 2 a bad command line (or a data folder that is not a folder);\n"
         "3 broken game data (one line per problem); 4 no display or GPU; 5 a picture, report or recording that cannot be written;\n"
         "6 a replay that diverged from its journal; 7 a journal that cannot be replayed (another build or data, cut short, garbage)\n";
}

bool ParseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
  // Drops the program name; with argc 0 the min gives an empty list instead of a range that starts
  // past its end.
  std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  return ParseOptions(args, o, error);
}

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
  using Setter = std::function<bool(const std::string&)>;
  bool botTuned = false;
  // Setters write straight into o and return false to refuse a value. A path is refused only when
  // empty, so an empty path in o means the option was not given. The setters hold references to o
  // and botTuned, so the map must not outlive this call.
  const std::map<std::string, Setter> withValue = {
      {"--seconds", [&](const std::string& v) { return ParseFloat(v, o.seconds); }},
      {"--screenshot-every", [&](const std::string& v) { return ParseFloat(v, o.screenshotEvery) && o.screenshotEvery > 0; }},
      {"--data-dir", [&](const std::string& v) { return !(o.dataDir = v).empty(); }},
      {"--assets", [&](const std::string& v) { return !(o.assetDir = v).empty(); }},
      {"--scene", [&](const std::string& v) { return !(o.scene = v).empty(); }},
      {"--level", [&](const std::string& v) { return ParseWhole(v, 1, 1000, o.level); }},
      {"--bot-levels", [&](const std::string& v) { return ParseWhole(v, 1, 1000000, o.botLevels); }},
      {"--bot-error",
       [&](const std::string& v) {  // R for every kind, or KIND=R
         size_t eq = v.find('=');
         // "=0.5" is refused because its empty kind would otherwise read as a rate for every kind.
         if (eq == 0) return false;
         std::string kind = eq == std::string::npos ? "" : v.substr(0, eq);
         float rate = -1;
         botTuned = true;
         // "0.3" has no '=', so the whole text is the rate and kind stays empty; "K=0.3" is cut
         // into K and 0.3. SetErrorRate is reached only with a rate that parsed, and its answer
         // decides whether the value is accepted.
         return ParseFloat(v.substr(eq == std::string::npos ? 0 : eq + 1), rate) && game::SetErrorRate(o.bot, kind, rate);
       }},
      {"--screenshot", [&](const std::string& v) { return !(o.screenshot = v).empty(); }},
      {"--screenshot-dir", [&](const std::string& v) { return !(o.screenshotDir = v).empty(); }},
      {"--remote-config", [&](const std::string& v) { return !(o.remoteConfig = v).empty(); }},
      {"--startup-report", [&](const std::string& v) { return !(o.startupReport = v).empty(); }},
      {"--record-audio", [&](const std::string& v) { return !(o.recordAudio = v).empty(); }},
      {"--record", [&](const std::string& v) { return !(o.record = v).empty(); }},
      {"--replay", [&](const std::string& v) { return !(o.replay = v).empty(); }},
      {"--record-from", [&](const std::string& v) { return ParseFloat(v, o.recordFrom); }},
      {"--record-rate",
       [&](const std::string& v) {
         char* end = nullptr;
         errno = 0;
         long n = std::strtol(v.c_str(), &end, 10);
         o.recordRate = static_cast<int>(n);
         return !v.empty() && !*end && !errno && n >= 8000 && n <= 48000;
       }},
      {"--msaa", [&](const std::string& v) { return v == "0" || v == "2" || v == "4" ? (o.msaa = v[0] - '0', true) : false; }},
      {"--ads", [&](const std::string& v) { return !(o.ads = v).empty(); }},
      {"--log-level", [&](const std::string& v) { return (o.debugLog = v == "debug") || v == "info"; }},
      {"--remote",
       [&](const std::string& v) {
         // Cut at the first '=', so "a=b=c" sets a to "b=c" and "a=" sets it to an empty text. A
         // later setting of the same key replaces the earlier one.
         size_t eq = v.find('=');
         if (eq == 0 || eq == std::string::npos) return false;
         o.remote[v.substr(0, eq)] = v.substr(eq + 1);
         return true;
       }},
      {"--seed",
       [&](const std::string& v) {
         char* end = nullptr;
         errno = 0;
         o.seed = std::strtoull(v.c_str(), &end, 10);
         // strtoull takes "-1" without an error and wraps it to 18446744073709551615, so a leading
         // minus is refused here. seedSet tells a given seed of 0 from no seed at all.
         return o.seedSet = !v.empty() && !*end && !errno && v[0] != '-';
       }},
  };
  const std::map<std::string, bool*> flags = {
      {"--headless", &o.headless}, {"--autoplay", &o.autoplay}, {"--debug-room", &o.debugRoom}, {"--probe", &o.probe},
      {"--watch", &o.watch},
      {"--help", &o.help},         {"-h", &o.help},
  };
  const size_t argc = args.size();
  for (size_t i = 0; i < argc; ++i) {
    const std::string& arg = args[i];
    if (auto f = flags.find(arg); f != flags.end()) {
      *f->second = true;
      continue;
    }
    auto s = withValue.find(arg);
    if (s == withValue.end()) {
      error = "unknown option '" + engine::Shortened(arg) + "' (try --help)";
      return false;
    }
    if (i + 1 >= argc) {
      error = "option " + arg + " needs a value";
      return false;
    }
    // The next argument is taken as the value whatever it looks like: "--scene --headless" asks
    // for a scene named --headless and leaves headless off. "--seconds -5" likewise reaches
    // ParseFloat, which refuses it.
    std::string value = args[++i];
    if (!s->second(value)) {
      error = "bad value '" + engine::Shortened(value) + "' for " + arg;
      if (arg == "--bot-error") error += " (a rate from 0 to 1, or KIND=RATE with KIND one of " + game::ErrorRateKinds() + ")";
      return false;
    }
  }
  // Both options are noticed only by a value that differs from the default, so the 22050 here must
  // match recordRate in Options. Asking for exactly 22050 or a start of 0 passes without
  // --record-audio.
  if ((o.recordFrom > 0 || o.recordRate != 22050) && o.recordAudio.empty()) {
    error = "--record-from and --record-rate need --record-audio";
    return false;
  }
  if (!o.recordAudio.empty() && !o.headless) {
    error = "--record-audio needs --headless (a window plays to the sound card)";
    return false;
  }
  // botLevels starts at 0 and its setter takes 1 or more, so above 0 means the option was given.
  if ((botTuned || o.botLevels > 0) && !o.autoplay) {
    error = "--bot-error and --bot-levels need --autoplay";
    return false;
  }
  if (!o.replay.empty() && (o.autoplay || !o.record.empty())) {
    error = "--replay takes no other input: not with --autoplay or --record";
    return false;
  }
  // The setter refuses 0, so a value above 0 means pictures were asked for. The reverse is
  // allowed: a folder without an interval passes.
  if (o.screenshotEvery > 0 && o.screenshotDir.empty()) {
    error = "--screenshot-every needs --screenshot-dir";
    return false;
  }
  return true;
}

}  // namespace app
