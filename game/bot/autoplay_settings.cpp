/*
 * Looks up and sets the bot's error rates, keyed by bot name, with the table of level kinds
 * deciding which names are accepted.
 */
#include "game/bot/autoplay_settings.h"

#include "game/core/level_kind.h"

namespace game {

float AutoplaySettings::ErrorRateOf(const std::string& kind) const {
  auto it = errorRates.find(kind);
  return it == errorRates.end() ? 0 : it->second;
}

bool SetErrorRate(AutoplaySettings& settings, const std::string& kind, float rate) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
  if (!(rate >= 0 && rate <= 1)) return false;
  bool known = false;
  for (const LevelKind& row : LevelKinds().Rows())
    if (!row.botName.empty() && (kind.empty() || kind == row.botName)) {
      settings.errorRates[row.botName] = rate;
      known = true;
    }
  return known;
}

std::string ErrorRateKinds() {
  std::string out;
  for (const LevelKind& row : LevelKinds().Rows())
    if (!row.botName.empty()) out += (out.empty() ? "" : ", ") + row.botName;
  return out;
}

}  // namespace game
