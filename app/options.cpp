#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <algorithm>
#include <map>

namespace app {
namespace {

bool ParseWhole(const std::string& s, long low, long high, int& out) {
  char* end = nullptr;
  errno = 0;
  long n = std::strtol(s.c_str(), &end, 10);
  out = static_cast<int>(n);
  return !s.empty() && !*end && !errno && n >= low && n <= high;
}

bool ParseFloat(const std::string& s, float& out) {
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  if (s.empty() || *end || errno || !std::isfinite(v) || v < 0 || v > 1e7) return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace

const char* Usage() {
  return "usage: freshcoat [--headless] [--seconds S] [--data-dir DIR] [--assets DIR] [--scene NAME] [--level N]\n"
         "                 [--screenshot FILE.png] [--screenshot-every T --screenshot-dir DIR]\n"
         "                 [--autoplay [--bot-error [KIND=]R ...] [--bot-levels N]] [--debug-room] [--watch] [--remote-config FILE] [--remote KEY=VALUE] [--seed N]\n"
         "                 [--msaa 0|2|4] [--startup-report FILE]\n"
         "                 [--ads normal|no-fill|fail|close-early|never-close] [--probe]\n";
}

bool ParseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
  std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  return ParseOptions(args, o, error);
}

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
  using Setter = std::function<bool(const std::string&)>;
  bool botTuned = false;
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
         if (eq == 0) return false;
         std::string kind = eq == std::string::npos ? "" : v.substr(0, eq);
         float rate = -1;
         botTuned = true;
         return ParseFloat(v.substr(eq == std::string::npos ? 0 : eq + 1), rate) && game::SetErrorRate(o.bot, kind, rate);
       }},
      {"--screenshot", [&](const std::string& v) { return !(o.screenshot = v).empty(); }},
      {"--screenshot-dir", [&](const std::string& v) { return !(o.screenshotDir = v).empty(); }},
      {"--remote-config", [&](const std::string& v) { return !(o.remoteConfig = v).empty(); }},
      {"--startup-report", [&](const std::string& v) { return !(o.startupReport = v).empty(); }},
      {"--msaa", [&](const std::string& v) { return v == "0" || v == "2" || v == "4" ? (o.msaa = v[0] - '0', true) : false; }},
      {"--ads", [&](const std::string& v) { return !(o.ads = v).empty(); }},
      {"--remote",
       [&](const std::string& v) {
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
      error = "unknown option '" + arg + "' (try --help)";
      return false;
    }
    if (i + 1 >= argc) {
      error = "option " + arg + " needs a value";
      return false;
    }
    std::string value = args[++i];
    if (!s->second(value)) {
      error = "bad value '" + value + "' for " + arg;
      if (arg == "--bot-error") error += " (a rate from 0 to 1, or KIND=RATE with KIND one of " + game::ErrorRateKinds() + ")";
      return false;
    }
  }
  if ((botTuned || o.botLevels > 0) && !o.autoplay) {
    error = "--bot-error and --bot-levels need --autoplay";
    return false;
  }
  if (o.screenshotEvery > 0 && o.screenshotDir.empty()) {
    error = "--screenshot-every needs --screenshot-dir";
    return false;
  }
  return true;
}

}  // namespace app
