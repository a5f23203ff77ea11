// The in-app review flow in local test mode: a request gives review information on the next
// frame, a launch with it shows the rating dialog and finishes on the next frame without waiting
// for the answer. Information is good for one launch. Test settings make either step fail.
#pragma once

#include <memory>

#include "engine/sdk/callback_queue.h"
#include "engine/sdk/review_sdk.h"

namespace engine {

struct ReviewTestSettings {
  bool requestFails = false;
  bool launchFails = false;
};

class LocalReviewSdk : public ReviewSdk {
 public:
  LocalReviewSdk(ReviewTestSettings settings, RatingPresenter* presenter);
  std::shared_ptr<ReviewClient> CreateClient() override;
  void Update(double now);
  void SetPresenter(RatingPresenter* presenter);
  ReviewTestSettings& Settings();

  struct Core;  // shared with the clients, which may outlive the SDK

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace engine
