// "ShakeHands": the painter, in the selected skin, shaking hands with the customer at the spot the
// world gives, with a camera that comes along.
#include "game/flow/flow_data.h"
#include "game/flow/shake_hands_controller.h"
#include "game/game.h"
#include "game/core/flow_kit.h"
#include "game/scenes/flow_scenes.h"
#include "game/shop/shop_data.h"

namespace game {
namespace {

using namespace engine;
using flowkit::Pose;

// The painter stands at x -0.48 turned 90 degrees and the customers at 0.48 turned -90, so they
// face each other across 0.96 units centred on Persons. Moving or turning Persons keeps the
// handshake lined up, and the camera, also its child, keeps the same view of it.
Object* BuildPeople(Scene& scene, AssetRegistry& assets, ShakeHandsController& c, const std::string& where) {
  Object* persons = scene.CreateObject("Persons");
  Object* painter = scene.CreateObject("Painter", persons);
  painter->transform.SetLocalPosition({-0.48f, 0, 0});
  painter->transform.SetLocalRotation(Quat::Euler(0, 90, 0));
  // One figure per look, in the order PainterLooks gives them and all at the painter's origin.
  // skinList keeps that order, so an index into it is also the index of the look.
  for (const FigureLook& skin : PainterLooks(Game::Get().Levels().Get<ShopContent>())) {
    Object* s = flowkit::Prop(scene, "Skin" + skin.name, flowkit::PainterMesh(skin, Pose::Reaching), Color::White(), {},
                              {1, 1, 1}, 0, painter);
    c.skinList.push_back(s);
  }
  Object* customers = scene.CreateObject("Customers", persons);
  customers->transform.SetLocalPosition({0.48f, 0, 0});
  customers->transform.SetLocalRotation(Quat::Euler(0, -90, 0));
  // The customers share one spot, so each starts hidden. The controller is handed their parent,
  // not a list of them.
  for (const FigureLook& look : Game::Get().Levels().Get<FlowContent>().customers)
    flowkit::Prop(scene, look.name, flowkit::CustomerMesh(look, Pose::Reaching), Color::White(), {}, {1, 1, 1}, 0,
                  customers)
        ->SetActive(false);
  c.bossParent = customers;
  // The two stand in the lower half, under the world-complete banner.
  flowkit::VirtualCam(scene, "ShakeHandsCam", {0.9f, 3.0f, -7.6f}, {0, 2.55f, 0}, 42, persons);
  return persons;
}

}  // namespace

void BuildShakeHandsScene(Scene& scene) {
  AssetRegistry& assets = Game::Get().Assets();
  const std::string where = "ShakeHands scene, object ShakeHands, field ";
  Object* root = scene.CreateObject("ShakeHands");
  auto* c = root->AddComponent<ShakeHandsController>();
  c->persons = BuildPeople(scene, assets, *c, where);
  // Both lists grow in step: one index gives the position and the rotation of the same place.
  for (const ShakeHandsPlace& place : Game::Get().Levels().Get<FlowContent>().shakeHands) {
    c->personsPositions.push_back(place.position);
    c->personsRotations.push_back(place.rotation);
  }
  auto* resets = assets.Require<SOAuxResetAll>("shakeHandsResets", where + "intResets");
  if (resets) c->intResets = resets->intList;
  c->intWorld = assets.Require<IntVariableObject>("intWorld", where + "intWorld");
  c->intCustomer = assets.Require<IntVariableObject>("intCustomer", where + "intCustomer");
  c->intSkin = assets.Require<IntVariableObject>("intSkin", where + "intSkin");
  c->OnShakeHands = assets.Require<EventObject>("OnShakeHands", where + "OnShakeHands");
  auto* next = assets.Require<EventObject>("OnNextWorld", where + "OnNextWorld");
  if (next) root->AddComponent<EventListener>(next)->Response.Add(c, &ShakeHandsController::NextWorld);
  // The shop saves the new skin, then announces it: the figure changes at once.
  if (auto* skin = assets.Require<EventObject>("OnSelectSkin", where + "OnSelectSkin"))
    root->AddComponent<EventListener>(skin)->Response.Add([c](const Payload*) { c->ShowSkin(); });
  // resets is tested by itself because a missing asset leaves intResets empty, and the loop below
  // has nothing to reject in an empty list. OnSelectSkin is left out of the test: without it the
  // scene still runs, only without that listener.
  bool complete = resets && c->intWorld && c->intCustomer && c->intSkin && c->OnShakeHands && next;
  for (auto* v : c->intResets) complete = complete && v;
  // This stops the controller and its listeners; the figures hang under Persons, a separate root,
  // and are not switched off with it.
  if (!complete) root->SetActive(false);
  flowkit::AddStandInView(scene, false);
}

}  // namespace game
