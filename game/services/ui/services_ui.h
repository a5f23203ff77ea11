// The services' screens for a whole run: the ad overlay (with the banner strip) and the rating
// dialog, built once into the survivors' scene so they work in every scene, and handed to the
// local SDKs as their presenters. When the screens are destroyed the SDKs get their headless
// presenters back; unload the scenes before the SDKs go (the app does).
#pragma once

#include "engine/core/scene.h"
#include "engine/sdk/local_sdks.h"
#include "game/services/ui/ad_overlay.h"
#include "game/services/ui/rating_dialog.h"

namespace game::svcui {

struct ServicesUi {
  AdOverlay* ads = nullptr;
  RatingDialog* rating = nullptr;
};

ServicesUi AddServicesUi(engine::Scene& survivors, engine::LocalSdks& sdks);

}  // namespace game::svcui
