/*
 * Answers review requests and launches with shared operations that the caller polls through
 * isDone. The SDK and its clients work on one Core, which holds the settings, presenter, queue and
 * tokens; a request issues a token and a launch spends it. Queued operations finish only when
 * Update runs the queue. Clients hold the Core weakly, so once the SDK is gone they answer
 * Unavailable.
 */
#include "engine/sdk/local_review.h"

#include <set>
#include <string>

#include "engine/core/log.h"

namespace engine {

struct LocalReviewSdk::Core {
  ReviewTestSettings settings;
  RatingPresenter* presenter = nullptr;
  CallbackQueue queue;
  std::set<int> unusedTokens;
  // Starts at 1, so a default ReviewInfo, whose token is 0, is never accepted by a launch.
  int nextToken = 1;
};

namespace {

using Core = LocalReviewSdk::Core;

std::shared_ptr<ReviewOperation> FinishLater(Core& core, ReviewErrorCode error, ReviewInfo info = {}) {
  auto op = std::make_shared<ReviewOperation>();
  // The task shares ownership of the operation, so the caller may drop its pointer before it
  // finishes.
  core.queue.Post(0, [op, error, info] {
    op->error = error;
    op->info = info;
    op->isDone = true;
  }, "reviewOperationDone");
  return op;
}

class LocalReviewClient : public ReviewClient {
 public:
  explicit LocalReviewClient(std::weak_ptr<Core> core) : core_(std::move(core)) {}

  std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
    auto core = core_.lock();
    if (!core) return Gone();
    if (core->settings.requestFails) return FinishLater(*core, ReviewErrorCode::NetworkError);
    int token = core->nextToken++;
    core->unusedTokens.insert(token);
    return FinishLater(*core, ReviewErrorCode::NoError, ReviewInfo{token});
  }

  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override {
    auto core = core_.lock();
    if (!core) return Gone();
    // Erasing both checks and spends the token: the first launch with token 1 removes it, a second
    // finds nothing and gets InvalidRequest. It precedes the launchFails test, so a failed launch
    // uses up the token too.
    if (core->unusedTokens.erase(info.token) == 0) return FinishLater(*core, ReviewErrorCode::InvalidRequest);
    if (core->settings.launchFails) return FinishLater(*core, ReviewErrorCode::InternalError);
    // Like the platform's flow, a dialog already up is not shown twice; the launch still succeeds.
    if (core->presenter && !core->presenter->IsShowing()) {
      Log::Info("Review: rating dialog shown");
      // The callback captures nothing, so an answer given after the client or SDK is gone is still
      // only logged.
      core->presenter->Show([](int stars) {
        Log::Info(stars > 0 ? "Review: rated " + std::to_string(stars) + " stars" : std::string("Review: dismissed"));
      });
    }
    return FinishLater(*core, ReviewErrorCode::NoError);
  }

 private:
  static std::shared_ptr<ReviewOperation> Gone() {
    auto op = std::make_shared<ReviewOperation>();
    // Done at once, since no queue is left to finish it later.
    op->isDone = true;
    op->error = ReviewErrorCode::Unavailable;
    return op;
  }
  std::weak_ptr<Core> core_;
};

}  // namespace

LocalReviewSdk::LocalReviewSdk(ReviewTestSettings settings, RatingPresenter* presenter)
    : core_(std::make_shared<Core>()) {
  core_->settings = settings;
  core_->presenter = presenter;
}

std::shared_ptr<ReviewClient> LocalReviewSdk::CreateClient() { return std::make_shared<LocalReviewClient>(core_); }

void LocalReviewSdk::Update(double now) {
  if (core_->presenter) core_->presenter->Update(now);
  core_->queue.Run(now);
}

void LocalReviewSdk::SetPresenter(RatingPresenter* presenter) { core_->presenter = presenter; }

// Clients read these on every call, so a change applies from the next request or launch.
ReviewTestSettings& LocalReviewSdk::Settings() { return core_->settings; }

}  // namespace engine
