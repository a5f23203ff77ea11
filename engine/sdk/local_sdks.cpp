/*
 * Wires the three local SDKs into the engine and passes them one shared clock reading per frame,
 * publisher first, then ads, then review.
 */
#include "engine/sdk/local_sdks.h"

#include "engine/sdk/sdks.h"

namespace engine {

LocalSdks::LocalSdks(Engine& engine, LocalSdkSettings settings)
    : engine_(engine),
      publisher_(std::move(settings.publisher)),
      ads_(settings.ads, &headlessAds_),
      review_(settings.review, &headlessRating_) {
  engine_.AddSystem(this);
  Sdks::Install(&publisher_, &ads_, &review_);
}

LocalSdks::~LocalSdks() {
  // Uninstalls only while this object's ads SDK is the installed one, so a set installed later by
  // someone else stays in place.
  if (&Sdks::Ads() == &ads_) Sdks::Uninstall();
  engine_.RemoveSystem(this);
}

void LocalSdks::OnInput() {
  double now = engine_.TimeSinceStart();
  publisher_.Update(now);
  ads_.Update(now);
  review_.Update(now);
}

void LocalSdks::SetAdPresenter(AdPresenter* presenter) { ads_.SetPresenter(presenter ? presenter : &headlessAds_); }

void LocalSdks::SetRatingPresenter(RatingPresenter* presenter) {
  review_.SetPresenter(presenter ? presenter : &headlessRating_);
}

}  // namespace engine
