/*
 * Wires the services into two scenes: the manager with its asset fields, channel listeners and
 * debug panel, and the cross-promo object with its hidden widget. Tables pair a name with a member
 * pointer, so short loops can fill the fields and connect the channels. The manager's own assets
 * are resolved first; if one is missing, its object is switched off and neither listeners nor
 * panel are made. EnableDebugRoom sets a flag the manager reads when it is created, so it has to
 * run before that.
 */
#include "game/services/services_scenes.h"

#include <utility>

#include "engine/core/log.h"
#include "game/services/ui/cross_promo_card.h"
#include "game/services/ui/debug_room_panel.h"

namespace game {
namespace {

using IntField = engine::IntVariableObject* PellamManager::*;
using ChannelField = engine::EventObject* PellamManager::*;
using LabelField = engine::Ref<DebugLabel> PellamManager::*;

// Each text is the asset id and also the end of the place named in a content error. A field left
// out of this table stays null, and PellamManager::OnCreate, for one, reads intTimer without a
// null test.
const std::pair<const char*, IntField> kVariables[] = {
    {"intTimer", &PellamManager::intTimer},
    {"intDebugRoom", &PellamManager::intDebugRoom},
    {"intLoadVariants", &PellamManager::intLoadVariants},
    {"intVariablesLoaded", &PellamManager::intVariablesLoaded},
    {"intLevelUI", &PellamManager::intLevelUI},
    {"intAdsFirstLevel", &PellamManager::intAdsFirstLevel},
    {"intGamePlay", &PellamManager::intGamePlay},
    {"intGraffitiActive", &PellamManager::intGraffitiActive},
    {"intCooldown", &PellamManager::intCooldown},
    {"intColoringActive", &PellamManager::intColoringActive},
    {"intFeedbacksActive", &PellamManager::intFeedbacksActive},
    {"intLevel", &PellamManager::intLevel},
    {"intWorld", &PellamManager::intWorld},
    {"intCash", &PellamManager::intCash},
    {"intSkinProgress", &PellamManager::intSkinProgress},
    {"intDecorsActive", &PellamManager::intDecorsActive},
};

const std::pair<const char*, ChannelField> kRaised[] = {
    {"OnInterNotReady", &PellamManager::OnInterNotReady},
    {"OnInterClosed", &PellamManager::OnInterClosed},
    {"OnRVStateChanged", &PellamManager::OnRVStateChanged},
    {"OnRvReward", &PellamManager::OnRvReward},
};

// These methods take no arguments and so share one pointer type; ShowRV takes a payload and is
// connected separately.
const std::pair<const char*, void (PellamManager::*)()> kAnswered[] = {
    {"OnLevelStart", &PellamManager::OnLevelStart},
    {"OnLevelComplete", &PellamManager::OnLevelComplete},
    {"OnLevelFailed", &PellamManager::OnLevelFailed},
    {"OnShowInter", &PellamManager::ShowInterstitial},
    {"OnRequestReviewbox", &PellamManager::RequestReview},
};

// Here the text names the child object made for the label; it is not an asset id.
const std::pair<const char*, LabelField> kLabels[] = {
    {"txtTimer", &PellamManager::txtTimer},
    {"txtFirstLevel", &PellamManager::txtFirstLevel},
    {"txtGameplayVar", &PellamManager::txtGameplayVar},
    {"txtJumpToLevel", &PellamManager::txtJumpToLevel},
    {"txtCash", &PellamManager::txtCash},
    {"txtSkinProgress", &PellamManager::txtSkinProgress},
};

// Every asset is asked for, so the content check lists all that are missing at once.
bool ResolveAssets(PellamManager& m, engine::AssetRegistry& assets, const ServicesContent& content,
                   const std::string& where) {
  // The registry may already hold errors from other wiring, so success is judged by growth: 3
  // before and 3 after gives true, 3 before and 5 after gives false.
  size_t errors = assets.ContentErrors().size();
  for (auto& [id, field] : kVariables) m.*field = assets.Require<engine::IntVariableObject>(id, where + id);
  for (auto& [id, field] : kRaised) m.*field = assets.Require<engine::EventObject>(id, where + id);
  for (auto& id : content.levelListIds)
    m.intLevelsList.push_back(assets.Require<engine::IntListObject>(id, where + "intLevelsList"));
  for (auto& id : content.alternativeLevelListIds)
    m.intLevelsListAlternative.push_back(assets.Require<engine::IntListObject>(id, where + "intLevelsListAlternative"));
  return assets.ContentErrors().size() == errors;
}

// Puts the listener on the object passed in and gives null when the channel is missing, so callers
// test the result before adding a response.
engine::EventListener* Listen(engine::Object* o, engine::AssetRegistry& assets, const char* id,
                              const std::string& where) {
  engine::EventObject* channel = assets.Require<engine::EventObject>(id, where + id);
  return channel ? o->AddComponent<engine::EventListener>(channel) : nullptr;
}

// The panel is switched off before its labels are added, and the label fields are set before
// BuildDebugRoomWidgets receives the manager.
engine::Object* BuildDebugRoom(engine::Scene& scene, PellamManager& m) {
  engine::Object* panel = scene.CreateObject("DebugRoom");
  panel->SetActive(false);  // shown at launch only when the debug flag is set
  for (auto& [name, field] : kLabels) m.*field = scene.CreateObject(name, panel)->AddComponent<DebugLabel>();
  svcui::BuildDebugRoomWidgets(panel, m);
  return panel;
}

}  // namespace

// The asset fields must be filled before the manager's OnCreate runs, because that dereferences
// them at once. On failure both pointers in the result are null.
StartServices AddServicesToStartScene(engine::Scene& scene, engine::AssetRegistry& assets,
                                      const ServicesContent& content) {
  const std::string where = scene.Name() + " scene, object PellamManager, field ";
  engine::Object* o = scene.CreateObject("PellamManager");
  PellamManager* m = o->AddComponent<PellamManager>();
  if (!ResolveAssets(*m, assets, content, where)) {
    o->SetActive(false);  // a manager with missing assets must not run at all
    engine::Log::Error("VELLOTAN: services not started: assets are missing");
    return {};
  }
  // A channel missing here is skipped, and the remaining ones are still connected.
  for (auto& [id, method] : kAnswered)
    if (auto* l = Listen(o, assets, id, where)) l->Response.Add(m, method);
  if (auto* l = Listen(o, assets, "OnRvRequest", where)) l->Response.Add(m, &PellamManager::ShowRV);
  StartServices out{m, BuildDebugRoom(scene, *m)};
  m->debugRoomObj = out.debugRoom;
  return out;
}

// The listener sits on the parent and not on the widget, so hiding the card does not switch off
// the object that hears the channel.
void BuildCrossPromoScene(engine::Scene& scene, engine::AssetRegistry& assets) {
  engine::Object* o = scene.CreateObject("CrossPromo");
  auto* controller = o->AddComponent<CrossPromoController>();
  engine::Object* widget = scene.CreateObject("CrossPromoWidget", o);
  svcui::BuildCrossPromoCard(widget);
  widget->SetActive(false);  // shown when a level has loaded
  controller->crossPromoObj = widget;
  if (auto* l = Listen(o, assets, "OnCrossPromoSetActive", scene.Name() + " scene, object CrossPromo, field "))
    l->Response.Add(controller, &CrossPromoController::SetCrossPromoActive);
}

// Changes the value in memory without a Save. With 1, OnCreate opens the debug room instead of
// loading the office scene, and OnOrvantaReady leaves the remote settings unapplied.
void EnableDebugRoom(engine::AssetRegistry& assets) {
  if (auto* flag = assets.Require<engine::IntVariableObject>("intDebugRoom", "--debug-room")) flag->value = 1;
}

}  // namespace game
