// The roller scenes: the controller with its wiring, the character in every skin with the roller,
// the levels of the world and the level's canvas.
#include "game/minigames/roller/roller_scenes.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/level_choice.h"
#include "game/core/level_kind.h"
#include "game/minigames/roller/roller_build.h"
#include "game/minigames/walk/walk_build.h"
#include "game/core/scene_kit.h"

namespace game {

using namespace engine;

namespace {

// The painter takes the paint colour of the level being played.
class RollerPaintColour : public Component {
 public:
  Ref<RollPaintController> level;
  Ref<PaintDecalComponent> decal;
  // One for each level, in the order of levelList, so LevelIndex selects the matching one.
  std::vector<Color> colours;
  // The controller picks its level in OnCreate, so the index is ready by the time this runs. With
  // no level chosen the index is -1 and the decal keeps its colour.
  void OnStart() override {
    if (level && decal && level->LevelIndex() >= 0 && level->LevelIndex() < static_cast<int>(colours.size()))
      decal->color = colours[level->LevelIndex()];
  }
};

// The channels that the scene wiring needs but the controller does not store. Listen and WireDone
// both accept a null one.
struct Channels {
  EventObject *onLevelComplete, *onShop, *onSelectSkin;
};

// World numbers start at 0 in code and at 1 in asset ids, so world 0 asks for intListWorld1Scenes.
// The text in where goes in front of the field or id, so a message can name the place that needed
// the asset.
Channels ResolveAssets(RollPaintController& c, AssetRegistry& assets, int world, const std::string& where) {
  auto var = [&](const char* id, const char* field) { return assets.Require<IntVariableObject>(id, where + field); };
  auto channel = [&](const char* id) { return assets.Require<EventObject>(id, where + id); };
  c.intWorldLevelList =
      assets.Require<IntListObject>("intListWorld" + std::to_string(world + 1) + "Scenes", where + "intWorldLevelList");
  c.intLevel = var("intLevel", "intLevel");
  c.intCurrentSkin = var("intSkin", "intCurrentSkin");
  c.intStar = var("intStars", "intStar");
  c.OnFirstInput = channel("OnFirstInput");
  return {channel("OnLevelComplete"), channel("OnShop"), channel("OnSelectSkin")};
}

// A null channel adds no listener, and the scene is still built without that reaction.
void Listen(Object* o, EventObject* channel, std::function<void(const Payload*)> fn) {
  if (channel) o->AddComponent<EventListener>(channel)->Response.Add(std::move(fn));
}

// The skins land in rig order, which is the order intCurrentSkin counts in. looks is read with the
// same index, so it must hold at least as many entries as the rig has skins.
void AddSkins(Scene& scene, RollPaintController& c, const walk::Rig& rig, const std::vector<FigureLook>& looks) {
  for (size_t i = 0; i < rig.skins.size(); ++i) {
    const walk::RigSkin& s = rig.skins[i];
    Object* mop = kit::Prop(scene, "Handle", kit::Cylinder(), looks[i].accent, {0, 0.75f, 0.45f}, {0.05f, 1.0f, 0.05f}, s.mesh, false);
    mop->transform.SetLocalRotation(Quat::Euler(52, 0, 0));
    c.skinList.push_back({s.obj, s.mesh, s.anim, mop});
  }
}

// The handler holds a Ref, so a press after the controller is gone does nothing. The Cleared test
// keeps a second press from raising the channel again, and EnableFinalCamera comes first because
// it stores the stars.
void WireDone(RollPaintController& c, Button& done, EventObject* onLevelComplete) {
  Ref<RollPaintController> level = &c;
  done.onClick.Add([level, onLevelComplete](const Payload*) {
    RollPaintController* l = level.Get();
    if (!l || l->Cleared()) return;
    l->EnableFinalCamera();
    if (onLevelComplete) onLevelComplete->Raise();
  });
}

// The enter handlers also run on each physics step the roller stays inside. That is how the tool
// comes back after a release hid it: the next step with a finger on the level shows it again, with
// no need to leave and re-enter the area.
void WireExit(RollPaintController& c, BrushRollExit& exit) {
  RollPaintController* l = &c;
  exit.OnBrushAreaEnter.Add(l, &RollPaintController::BrushAreaEnter);
  exit.OnBrushAreaEnter.Add([l](const Payload*) {  // the roller paints only while a finger on the level pushes it
    if (!l->Cleared() && !l->onShop && l->FingerOnLevel()) l->EnableTool();
  });
  exit.OnBrushAreaExit.Add(l, &RollPaintController::BrushAreaExit);
}

}  // namespace

void BuildRollPaintScene(Scene& scene, const BuildContext& context, int world, const RollerContent& content, int playLevel) {
  AssetRegistry& assets = context.assets;
  const std::string where = scene.Name() + " scene, object RollPaintController, field ";
  if (walk::PlayedAlone()) walk::AddAuthoringView(scene, world);
  Object* root = scene.CreateObject("RollPainting");
  root->SetActive(false);  // shown once complete, so the controller is created with every reference set
  Object* controllerObj = scene.CreateObject("RollPaintController", root);
  auto* c = controllerObj->AddComponent<RollPaintController>();
  Channels channels = ResolveAssets(*c, assets, world, where);
  std::vector<FigureLook> looks = context.PainterLooks();
  // At least one look is needed, since the holder below is attached to the first skin of the rig.
  if (looks.empty()) looks.emplace_back();

  Object* levels = scene.CreateObject("Levels", root);
  const std::vector<RollerLevelContent>* list =
      world >= 0 && world < static_cast<int>(content.worlds.size()) ? &content.worlds[world].levels : nullptr;
  // Building goes on with an empty level list; the scene then has no level to play, and the log
  // names the world.
  if (!list || list->empty()) Log::Error(where + "levelList: no roller levels for world " + std::to_string(world + 1));
  std::vector<BrushRollExit*> exits;
  std::vector<Color> colours;
  // levelList, colours and areaList grow together, so one level index fits all three. Skipping an
  // entry in one of them would give later levels the wrong colour or ground.
  for (size_t i = 0; list && i < list->size(); ++i) {
    c->levelList.push_back(roller::BuildLevel(scene, levels, (*list)[i], static_cast<int>(i)));
    exits.push_back(roller::BuildExitVolume(scene, c->levelList.back().obj.Get(), (*list)[i].area));
    colours.push_back((*list)[i].paintColor);
    c->areaList.push_back((*list)[i].area);
  }
  std::vector<Object*> roots;
  for (auto& l : c->levelList) roots.push_back(l.obj.Get());
  // Needs the finished list of roots and may settle dontLoadLevel, which is read further down.
  PlayRequestedLevel(roots, playLevel, c->dontLoadLevel, scene.Name(), kRollerKindName);
  walk::Rig rig = walk::BuildRig(scene, root, looks);
  AddSkins(scene, *c, rig, looks);
  // Hung under the first skin for now; ChangeSkin moves it to the selected skin's mesh through the
  // tool's parent.
  roller::Holder holder = roller::BuildHolder(scene, rig.skins.front().mesh, content.rollerWidth);
  c->tool = holder.tool;
  c->brushRotate = holder.spin;
  auto* colour = controllerObj->AddComponent<RollerPaintColour>();
  colour->level = c;
  colour->decal = holder.decal;
  colour->colours = colours;

  walk::LevelUi ui = walk::BuildLevelUi(scene, root, Color::Hex(0x3ecf5a), "PAINTED", assets);
  c->imgProgress = ui.fill;
  c->txtPercent = ui.percent;
  c->btnDone = ui.done->object();
  walk::SetUpSteering(*c, content.tuning, rig, ui.raycaster);
  c->stars = content.stars;
  c->world = world;
  WireDone(*c, *ui.done, channels.onLevelComplete);
  // The level to play is picked when the controller is created, after this, so the volumes of all
  // levels are wired.
  for (BrushRollExit* e : exits) WireExit(*c, *e);
  Listen(controllerObj, channels.onShop, [c](const Payload* o) { c->OnShop(o); });
  Listen(controllerObj, channels.onSelectSkin, [c](const Payload*) { c->ChangeSkin(); });
  // A level asked for by number takes the authoring path, which leaves the skin as the scene has
  // it: this scene has the selected one, or no painter would push the roller.
  if (c->dontLoadLevel) c->ChangeSkin();
  root->SetActive(true);
}

// The callback holds context by reference, so context must outlive the registered scenes. Content
// and requested level are looked up when a scene is built, not at registration, so each build sees
// their values at that moment.
void RegisterRollerScenes(SceneManager& scenes, const BuildContext& context) {
  RegisterWorldScenes(scenes, kRollerScenePrefix, [&context](Scene& s, int world) {
    BuildRollPaintScene(s, context, world, context.levels.Get<RollerContent>(), context.requestedLevel);
  });
}

}  // namespace game
