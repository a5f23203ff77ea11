#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace app {
namespace {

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
  return "usage: freshcoat [--headless] [--seconds S] [--data-dir DIR] [--assets DIR] [--scene NAME]\n"
         "                 [--screenshot FILE.png] [--screenshot-every T --screenshot-dir DIR]\n"
         "                 [--autoplay] [--debug-room] [--remote-config FILE] [--seed N]\n";
}

bool ParseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
  using Setter = std::function<bool(const std::string&)>;
  const std::map<std::string, Setter> withValue = {
      {"--seconds", [&](const std::string& v) { return ParseFloat(v, o.seconds); }},
      {"--screenshot-every", [&](const std::string& v) { return ParseFloat(v, o.screenshotEvery) && o.screenshotEvery > 0; }},
      {"--data-dir", [&](const std::string& v) { return !(o.dataDir = v).empty(); }},
      {"--assets", [&](const std::string& v) { return !(o.assetDir = v).empty(); }},
      {"--scene", [&](const std::string& v) { return !(o.scene = v).empty(); }},
      {"--screenshot", [&](const std::string& v) { return !(o.screenshot = v).empty(); }},
      {"--screenshot-dir", [&](const std::string& v) { return !(o.screenshotDir = v).empty(); }},
      {"--remote-config", [&](const std::string& v) { return !(o.remoteConfig = v).empty(); }},
      {"--seed",
       [&](const std::string& v) {
         char* end = nullptr;
         errno = 0;
         o.seed = std::strtoull(v.c_str(), &end, 10);
         return o.seedSet = !v.empty() && !*end && !errno && v[0] != '-';
       }},
  };
  const std::map<std::string, bool*> flags = {
      {"--headless", &o.headless}, {"--autoplay", &o.autoplay}, {"--debug-room", &o.debugRoom},
      {"--help", &o.help},         {"-h", &o.help},
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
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
    std::string value = argv[++i];
    if (!s->second(value)) {
      error = "bad value '" + value + "' for " + arg;
      return false;
    }
  }
  if (o.screenshotEvery > 0 && o.screenshotDir.empty()) {
    error = "--screenshot-every needs --screenshot-dir";
    return false;
  }
  return true;
}

}  // namespace app
