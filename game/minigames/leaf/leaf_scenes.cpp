// The leaf scenes: the controller with its wiring, the character in every skin with its blower,
// the air that blows where the character faces, the levels of the world and the level's canvas.
#include "game/minigames/leaf/leaf_scenes.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/level_choice.h"
#include "game/core/level_kind.h"
#include "game/minigames/leaf/leaf_build.h"
#include "game/minigames/walk/walk_build.h"
#include "game/core/scene_kit.h"

namespace game {

using namespace engine;

namespace {

// The channels the scene builder connects itself; OnFirstInput goes straight into the controller
// instead.
struct Channels {
  EventObject *onLevelComplete, *onShop, *onSelectSkin;
};

// Looks up the shared variables, lists and channels by id. World counts from 0 but the list ids
// count from 1, so world 0 takes "intListWorld1Scenes". The where text plus a field name tells a
// message which reference it is about; an id and its field can differ, as with intStars and
// intStar.
Channels ResolveAssets(LeafBlowerController& c, AssetRegistry& assets, int world, const std::string& where) {
  auto var = [&](const char* id, const char* field) { return assets.Require<IntVariableObject>(id, where + field); };
  auto channel = [&](const char* id) { return assets.Require<EventObject>(id, where + id); };
  std::string n = std::to_string(world + 1);
  c.intWorldLevelList = assets.Require<IntListObject>("intListWorld" + n + "Scenes", where + "intWorldLevelList");
  c.intWorldListAlternative =
      assets.Require<IntListObject>("intListWorld" + n + "ScenesAlternative", where + "intWorldListAlternative");
  c.intLevel = var("intLevel", "intLevel");
  c.intSkin = var("intSkin", "intSkin");
  c.intColoringActive = var("intColoringActive", "intColoringActive");
  c.intStar = var("intStars", "intStar");
  c.OnFirstInput = channel("OnFirstInput");
  return {channel("OnLevelComplete"), channel("OnShop"), channel("OnSelectSkin")};
}

// A null channel adds no listener, so the rest of the scene can still be built without it.
void Listen(Object* o, EventObject* channel, std::function<void(const Payload*)> fn) {
  if (channel) o->AddComponent<EventListener>(channel)->Response.Add(std::move(fn));
}

// Each skin carries its own blower model; the air and the wind are the rig's.
void AddSkins(Scene& scene, LeafBlowerController& c, const walk::Rig& rig, const leaf::Air& air,
              const std::vector<FigureLook>& looks) {
  // The same index is used for skins and looks, so looks must be the list the rig was built from,
  // with at least as many entries as there are skins.
  for (size_t i = 0; i < rig.skins.size(); ++i) {
    const walk::RigSkin& s = rig.skins[i];
    Object* model = scene.CreateObject("Blower", s.mesh);
    kit::Prop(scene, "Tank", kit::Box(), looks[i].accent, {0, 1.1f, -0.28f}, {0.4f, 0.5f, 0.22f}, model);
    kit::Prop(scene, "Tube", kit::Cylinder(), Color::Hex(0x3b3f46), {0.2f, 0.6f, 0.35f}, {0.09f, 0.8f, 0.09f}, model, false)
        ->transform.SetLocalRotation(Quat::Euler(70, 0, 0));
    auto* data = model->AddComponent<LeafBlowerData>();
    data->obj = model;
    // Each skin's data points at the same wind zone and puff, so a change of skin swaps the model
    // but not the air.
    data->windzone = air.windzone;
    data->particles = {air.puff};
    c.skinList.push_back({s.mesh, s.obj, data, s.anim});
  }
}

// Both sound objects start inactive and are handed to the controller; the hum's source is passed
// separately as well, so it can be adjusted directly.
void AddSounds(Scene& scene, LeafBlowerController& c, Object* parent) {
  Object* on = scene.CreateObject("SoundOn", parent);
  auto* hum = on->AddComponent<AudioSource>();
  hum->clip = GetBuiltinClip(BuiltinSound::BlowerHum);
  hum->volume = 0.5f;
  on->SetActive(false);
  Object* off = scene.CreateObject("SoundOff", parent);
  off->AddComponent<AudioSource>()->clip = GetBuiltinClip(BuiltinSound::Click);
  off->SetActive(false);
  c.soundOn = on;
  c.soundOff = off;
  c.soundOnAudio = hum;
}

// Holds the controller through a Ref, so a click after it is gone does nothing, and a click once
// the level counts as cleared is ignored. The final camera and the feedback come before the
// completion event, so its listeners run after both.
void WireDone(LeafBlowerController& c, Button& done, EventObject* onLevelComplete) {
  Ref<LeafBlowerController> level = &c;
  done.onClick.Add([level, onLevelComplete](const Payload*) {
    LeafBlowerController* l = level.Get();
    if (!l || l->Cleared()) return;
    l->EnableFinalCamera();
    l->SendFeedback();
    if (onLevelComplete) onLevelComplete->Raise();
  });
}

}  // namespace

// The order follows what each step needs: the rig gives the air its parent and the skins their
// meshes, the air gives the levels their nozzle, and the canvas gives the steering its raycaster.
// The root stays inactive until the last line, so new wiring belongs before that.
void BuildLeafBlowerScene(Scene& scene, const BuildContext& context, int world, const LeafContent& content, int playLevel) {
  AssetRegistry& assets = context.assets;
  const std::string where = scene.Name() + " scene, object LeafBlowerController, field ";
  if (walk::PlayedAlone()) walk::AddAuthoringView(scene, world);
  Object* root = scene.CreateObject("LeafBlowing");
  root->SetActive(false);  // shown once complete, so the controller is created with every reference set
  Object* controllerObj = scene.CreateObject("LeafBlowerController", root);
  auto* c = controllerObj->AddComponent<LeafBlowerController>();
  Channels channels = ResolveAssets(*c, assets, world, where);
  std::vector<FigureLook> looks = context.PainterLooks();
  // One default look stands in when there are none, so the rig is still given a skin to build.
  if (looks.empty()) looks.emplace_back();

  walk::Rig rig = walk::BuildRig(scene, root, looks);
  leaf::Air air = leaf::BuildAir(scene, rig.charSet, content.blower);
  air.root->AddComponent<leaf::FollowHeading>()->level = c;
  AddSkins(scene, *c, rig, air, looks);
  AddSounds(scene, *c, rig.charSet);

  Object* levels = scene.CreateObject("Levels", root);
  // A world outside the content gives a null list. That and an empty list are logged, and the
  // scene is still built, just without levels.
  const std::vector<LeafLevelContent>* list =
      world >= 0 && world < static_cast<int>(content.worlds.size()) ? &content.worlds[world].levels : nullptr;
  if (!list || list->empty()) Log::Error(where + "levelList: no leaf levels for world " + std::to_string(world + 1));
  for (size_t i = 0; list && i < list->size(); ++i) {
    // Levels and areas are pushed together, so one index fits both lists.
    c->levelList.push_back(leaf::BuildLevel(scene, levels, (*list)[i], static_cast<int>(i), content.blower, air.nozzle));
    c->areaList.push_back((*list)[i].area);
  }
  std::vector<Object*> roots;
  for (auto& l : c->levelList) roots.push_back(l.obj.Get());
  PlayRequestedLevel(roots, playLevel, c->dontLoadLevel, scene.Name(), kLeafKindName);

  walk::LevelUi ui = walk::BuildLevelUi(scene, root, Color::Hex(0xe8a23a), "LEAVES LEFT", assets);
  c->imgLeafProgress = ui.fill;
  c->txtPercentage = ui.percent;
  c->btnDone = ui.done->object();
  walk::SetUpSteering(*c, content.walk, rig, ui.raycaster);
  c->world = world;
  WireDone(*c, *ui.done, channels.onLevelComplete);
  // The raw pointer is enough here because the listener sits on the controller's own object and
  // goes with it.
  Listen(controllerObj, channels.onShop, [c](const Payload* o) { c->OnShop(o); });
  Listen(controllerObj, channels.onSelectSkin, [c](const Payload*) { c->SetSkin(); });
  root->SetActive(true);
}

void RegisterLeafScenes(SceneManager& scenes, const BuildContext& context) {
  // The context is captured by reference, so it must outlive the registered scenes. Content and
  // requested level are read when a scene is built, not when it is registered.
  RegisterWorldScenes(scenes, kLeafScenePrefix, [&context](Scene& s, int world) {
    BuildLeafBlowerScene(s, context, world, context.levels.Get<LeafContent>(), context.requestedLevel);
  });
}

}  // namespace game
