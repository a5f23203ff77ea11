// How the autoplay bot plays: how careful it is in each kind of level, and how it meets ads.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct AutoplaySettings {
  float lineErrorRate = 0;  // share of time spent doing the opposite; 0 is a careful player
  float signErrorRate = 0;  // chance per sign section of continuing before it is perfect
  float rollerErrorRate = 0;  // share of lanes skipped
  float leafErrorRate = 0;
  float colouringErrorRate = 0;
  float graffitiErrorRate = 0;  // above 0 the bot ends the wall as soon as it may
  float watchAdShare = 0.5f;  // of the ads shown, the share watched to the end
  uint64_t seed = 1;
};

// Sets the error rate of one kind ("line", "sign", "roller", "leaf", "colouring", "graffiti") or, for "", of
// every kind. False for another name or a rate outside 0..1.
bool SetErrorRate(AutoplaySettings& settings, const std::string& kind, float rate);
// The names SetErrorRate knows, for messages: "line, sign, ...".
std::string ErrorRateKinds();

}  // namespace game
