#include "game/bot/autoplay_settings.h"

#include <utility>

namespace game {
namespace {

using Rate = float AutoplaySettings::*;
constexpr std::pair<const char*, Rate> kKinds[] = {
    {"line", &AutoplaySettings::lineErrorRate},     {"sign", &AutoplaySettings::signErrorRate},
    {"roller", &AutoplaySettings::rollerErrorRate}, {"leaf", &AutoplaySettings::leafErrorRate},
    {"colouring", &AutoplaySettings::colouringErrorRate}, {"graffiti", &AutoplaySettings::graffitiErrorRate},
};

}  // namespace

bool SetErrorRate(AutoplaySettings& settings, const std::string& kind, float rate) {
  if (!(rate >= 0 && rate <= 1)) return false;
  bool known = false;
  for (const auto& [name, field] : kKinds)
    if (kind.empty() || kind == name) {
      settings.*field = rate;
      known = true;
    }
  return known;
}

std::string ErrorRateKinds() {
  std::string out;
  for (const auto& kind : kKinds) out += (out.empty() ? "" : ", ") + std::string(kind.first);
  return out;
}

}  // namespace game
