// The platform's in-app review flow: a client requests a flow, then launches it with the review
// information the request gave. Both steps are operations that finish on a later frame.
#pragma once

#include <functional>
#include <memory>

namespace engine {

enum class ReviewErrorCode { NoError, Unavailable, NetworkError, InvalidRequest, InternalError };
const char* ReviewErrorName(ReviewErrorCode code);

struct ReviewInfo {
  int token = 0;
};

struct ReviewOperation {
  bool isDone = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  ReviewInfo info;  // the result of a request
};

class ReviewClient {
 public:
  virtual ~ReviewClient() = default;
  virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
  // Finishes once the dialog is up; it does not wait for the player's answer.
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

class ReviewSdk {
 public:
  virtual ~ReviewSdk() = default;
  virtual std::shared_ptr<ReviewClient> CreateClient() = 0;
};

// Draws the rating dialog; onDone(stars) with 0 when dismissed.
class RatingPresenter {
 public:
  virtual ~RatingPresenter() = default;
  virtual void Show(std::function<void(int stars)> onDone) = 0;
  virtual bool IsShowing() const = 0;
  virtual void Update(double now) {}
};

}  // namespace engine
