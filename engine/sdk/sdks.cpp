#include "engine/sdk/sdks.h"

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

void WarnOnce(bool& warned, const char* what) {
  if (warned) return;
  warned = true;
  Log::Warning(std::string("No ") + what + " SDK is installed; its calls do nothing");
}

// Functions passed to the level calls and to SetReadyListener are dropped without being called, so
// nothing may wait for them while this is in use.
class NullPublisher : public PublisherSdk {
 public:
  void SetReadyListener(std::function<void()>) override {}
  void Initialize() override { WarnOnce(warned_, "publisher"); }
  bool IsReady() const override { return false; }
  int64_t GetRemoteInt(const std::string&, int64_t fallback) const override { return fallback; }
  void LevelStarted(int64_t) override { WarnOnce(warned_, "publisher"); }
  void LevelCompleted(int64_t, std::function<void()>, const std::string&) override { WarnOnce(warned_, "publisher"); }
  void LevelFailed(int64_t, std::function<void()>, const std::string&) override { WarnOnce(warned_, "publisher"); }

 private:
  bool warned_ = false;
};

class NullAds : public AdsSdk {
 public:
  void SetEvents(AdsEvents) override {}
  void ValidateIntegration() override { WarnOnce(warned_, "ads"); }
  void LoadBanner(BannerPosition) override { WarnOnce(warned_, "ads"); }
  void LoadInterstitial() override { WarnOnce(warned_, "ads"); }
  void ShowInterstitial() override { WarnOnce(warned_, "ads"); }
  bool IsRewardedVideoAvailable() const override { return false; }
  void ShowRewardedVideo(const std::string&) override { WarnOnce(warned_, "ads"); }
  bool IsShowingAd() const override { return false; }
  void OnApplicationPause(bool) override {}

 private:
  bool warned_ = false;
};

class NullReviewClient : public ReviewClient {
 public:
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override { return Unavailable(); }
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo&) override { return Unavailable(); }

 private:
  // The operation is finished when it is returned, so a caller polling isDone sees the error at
  // its first check. Each call makes a new object, so no two callers share a result.
  static std::shared_ptr<ReviewOperation> Unavailable() {
    auto op = std::make_shared<ReviewOperation>();
    op->isDone = true;
    op->error = ReviewErrorCode::Unavailable;
    return op;
  }
};

class NullReview : public ReviewSdk {
 public:
  std::shared_ptr<ReviewClient> CreateClient() override {
    WarnOnce(warned_, "review");
    return std::make_shared<NullReviewClient>();
  }

 private:
  bool warned_ = false;
};

struct Installed {
  PublisherSdk* publisher = nullptr;
  AdsSdk* ads = nullptr;
  ReviewSdk* review = nullptr;
};
// A local static is built on first use, so this works even when called while other globals are
// still being constructed.
Installed& Current() {
  static Installed installed;
  return installed;
}

}  // namespace

const char* ReviewErrorName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::Unavailable: return "Unavailable";
    case ReviewErrorCode::NetworkError: return "NetworkError";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::InternalError: return "InternalError";
  }
  // Reached only by a value outside the enum, such as a bad cast.
  return "InternalError";
}

// Replaces all three entries together, so changing one SDK means passing the other two again.
void Sdks::Install(PublisherSdk* publisher, AdsSdk* ads, ReviewSdk* review) { Current() = {publisher, ads, review}; }

PublisherSdk& Sdks::Publisher() {
  // Lives until the program ends, so its warning flag survives Install and Uninstall and the line
  // is not repeated.
  static NullPublisher none;
  return Current().publisher ? *Current().publisher : none;
}

AdsSdk& Sdks::Ads() {
  static NullAds none;
  return Current().ads ? *Current().ads : none;
}

ReviewSdk& Sdks::Review() {
  static NullReview none;
  return Current().review ? *Current().review : none;
}

}  // namespace engine
