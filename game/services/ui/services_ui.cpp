#include "game/services/ui/services_ui.h"

#include "engine/sdk/sdks.h"
#include "engine/ui/event_system.h"

namespace game::svcui {
namespace {

// Gives the SDKs their headless presenters back when the screens go.
class PresenterLink : public engine::Component {
 public:
  engine::LocalSdks* sdks = nullptr;
  const engine::AdsSdk* installed = nullptr;  // the SDKs' ads, to know they still exist

  void OnDestroy() override {
    // SDKs gone first uninstall themselves; then there is nothing to hand back.
    if (!sdks || &engine::Sdks::Ads() != installed) return;
    sdks->SetAdPresenter(nullptr);
    sdks->SetRatingPresenter(nullptr);
  }
};

}  // namespace

ServicesUi AddServicesUi(engine::Scene& survivors, engine::LocalSdks& sdks) {
  engine::Object* root = survivors.CreateObject("ServicesUi");
  // Taps reach the overlay in every scene, also in those without an event system of their own.
  root->CreateChild("EventSystem")->AddComponent<engine::EventSystem>();
  ServicesUi ui{BuildAdOverlay(root), BuildRatingDialog(root)};
  auto* link = root->AddComponent<PresenterLink>();
  link->sdks = &sdks;
  link->installed = &sdks.Ads();
  sdks.SetAdPresenter(ui.ads);
  sdks.SetRatingPresenter(ui.rating);
  return ui;
}

}  // namespace game::svcui
