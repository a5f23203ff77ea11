// Where the game finds the SDKs. The app (or a test) installs them; until it does, stand-ins that
// log once and do nothing are used, so a missing SDK never stops the game.
#pragma once

#include "engine/sdk/ads_sdk.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/sdk/review_sdk.h"

namespace engine {

class Sdks {
 public:
  // Null entries go back to the stand-ins.
  static void Install(PublisherSdk* publisher, AdsSdk* ads, ReviewSdk* review);
  static void Uninstall() { Install(nullptr, nullptr, nullptr); }
  static PublisherSdk& Publisher();
  static AdsSdk& Ads();
  static ReviewSdk& Review();
};

}  // namespace engine
