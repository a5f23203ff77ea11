// The review prompt: request the platform's review flow, then launch it with what the request gave.
#include "engine/core/log.h"
#include "engine/sdk/sdks.h"
#include "game/services/pellam_manager.h"

namespace game {

void PellamManager::RequestReview() { StartRoutine(ShowReviewBox()); }

void PellamManager::ShowReview() { StartRoutine(ShowReviewBox()); }

void PellamManager::TestReviewBox() {
  StartRoutine(ShowReviewBox());
  engine::Log::Info("requesting review");
}

engine::Routine PellamManager::ShowReviewBox() {
  using engine::Log;
  // Kept in the manager as well as here: a second prompt started meanwhile replaces the fields.
  std::shared_ptr<engine::ReviewClient> client = engine::Sdks::Review().CreateClient();
  reviewManager_ = client;
  Log::Info("requesting review: created review manager");
  if (!client) co_return;
  std::shared_ptr<engine::ReviewOperation> request = client->RequestReviewFlow();
  Log::Info("requesting review: requesting flow");
  auto requestDone = [request] { return request->isDone; };
  co_await engine::WaitUntil(requestDone);
  Log::Info("requesting review: got flow operation");
  if (request->error != engine::ReviewErrorCode::NoError) {
    Log::Warning(engine::ReviewErrorName(request->error));
    co_return;
  }
  engine::ReviewInfo info = request->info;
  reviewInfo_ = info;
  co_await engine::NextFrame();
  Log::Info("requesting review: got review manager");
  std::shared_ptr<engine::ReviewOperation> launch = client->LaunchReviewFlow(info);
  co_await engine::NextFrame();
  Log::Info("requesting review: launchFlowOperation");
  reviewInfo_.reset();
  // The flow is not waited for: an error is known only if the launch has already finished.
  if (launch->isDone && launch->error != engine::ReviewErrorCode::NoError)
    Log::Warning(engine::ReviewErrorName(launch->error));
}

}  // namespace game
