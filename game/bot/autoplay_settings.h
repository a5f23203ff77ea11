// How the autoplay bot plays: how careful it is in each kind of level, and how it meets ads.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace game {

struct AutoplaySettings {
  // By a kind's bot name in the table of kinds ("line", "sign", ...): from 0, a careful player, to
  // 1. What the rate means is the kind's own (the share of time doing the opposite, the chance per
  // section of continuing before it is perfect, the share of lanes skipped...). Unnamed: 0.
  std::map<std::string, float> errorRates;
  float watchAdShare = 0.5f;  // of the ads shown, the share watched to the end
  uint64_t seed = 1;

  float ErrorRateOf(const std::string& kind) const;
};

// Sets the error rate of one kind (by its bot name) or, for "", of every kind. False for another
// name or a rate outside 0..1.
bool SetErrorRate(AutoplaySettings& settings, const std::string& kind, float rate);
// The names SetErrorRate knows, for messages: "line, sign, ...".
std::string ErrorRateKinds();

}  // namespace game
