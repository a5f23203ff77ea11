// The graffiti scene: the spray tool first (the controller's creation raises OnLoadSpray to it),
// the done button, the controller and its walls.
#include "game/minigames/graffiti/graffiti_scenes.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/core/level_choice.h"
#include "game/core/level_kind.h"
#include "game/minigames/graffiti/graffiti_wall.h"
#include "game/minigames/spray/spray_hud.h"
#include "game/minigames/spray/spray_scene_parts.h"

namespace game {

using namespace engine;

namespace {

// The can rests near the camera, low and to the right, facing the wall.
spray::ToolRig RigOf(const GraffitiWorldContent& w) {
  // The offsets are taken along the wall's own axes, so the rig turns with yaw. At the default
  // viewDistance of 3.6 the can rests 3.6 * 0.62 = 2.23 m in front of the wall's centre, 0.28 m to
  // the side and 0.35 m below it, aimed at the centre.
  Vec3 centre = graffiti::WallCentre(w), toViewer = graffiti::WallFacing(w);
  Vec3 right = Quat::Euler({0, w.yaw, 0}) * Vec3{1, 0, 0};
  return {centre + toViewer * (w.viewDistance * 0.62f) + right * 0.28f + Vec3{0, -0.35f, 0}, centre};
}

// Fills the controller's asset fields by name. Each lookup also gets a text made of where and the
// field, to say what it was for. world counts from 0 but the list assets from 1, so world 0 takes
// intListWorld1Scenes.
void Resolve(GraffitiController& c, AssetRegistry& assets, int world, const std::string& where) {
  auto channel = [&](const char* id) { return assets.Require<EventObject>(id, where + id); };
  std::string n = std::to_string(world + 1);
  c.intWorldLevelList = assets.Require<IntListObject>("intListWorld" + n + "Scenes", where + "intWorldLevelList");
  c.intLevel = assets.Require<IntVariableObject>("intLevel", where + "intLevel");
  c.OnLevelComplete = channel("OnLevelComplete");
  c.OnLoadSpray = channel("OnLoadSpray");
  c.OnChangeSprayColor = channel("OnChangeSprayColor");
  c.OnPaintDone = channel("OnPaintDone");
  c.intStars = assets.Require<IntVariableObject>("intStars", where + "intStars");
}

}  // namespace

void BuildGraffitiScene(Scene& scene, AssetRegistry& assets, const GraffitiContent& content, int world, int playLevel) {
  const std::string where = scene.Name() + " scene, object GraffitiController, field ";
  // world indexes the worlds from 0, while the message counts from 1 as the scene names do. A
  // world outside the list leaves the scene without a tool, controller or walls.
  if (world < 0 || world >= static_cast<int>(content.worlds.size())) {
    Log::Error(scene.Name() + " scene: assets/levels/graffiti.json has no world " + std::to_string(world + 1));
    return;
  }
  const GraffitiWorldContent& w = content.worlds[world];
  // The authoring text is set up before the controller exists, so it captures a shared reference
  // that is filled in once the component is added. While that reference is empty the text reads as
  // gone.
  auto ref = std::make_shared<Ref<GraffitiController>>();
  spray::AddAuthoringPlace(scene, world, [ref] {
    GraffitiController* c = ref->Get();
    return c ? "graffiti level " + std::to_string(c->LevelIndex()) + (c->FirstInput() ? ", spraying" : ", waiting")
             : std::string("graffiti level gone");
  });
  spray::SprayTool tool = spray::BuildSprayTool(scene, assets, content.sprayTool, RigOf(w), scene.Name() + " scene, ");
  Object* root = scene.CreateObject("Graffiti");
  auto* c = root->AddComponent<GraffitiController>();
  *ref = c;
  tool.controller->OnFirstInput.Add([c](const Payload*) { c->OnFirstInput(); });
  spray::SprayHud hud = spray::BuildSprayHud(scene, assets, tool, false, "DONE", {}, where);
  Object* button = hud.button;
  hud.button->GetComponent<Button>()->onClick.Add([c, button](const Payload*) {
    // The button is hidden before PaintDone runs, so one finished picture is not reported by a
    // second press.
    button->SetActive(false);
    c->PaintDone();
  });
  Resolve(*c, assets, world, where);
  c->stars = content.stars;
  Object* levels = scene.CreateObject("Walls", root);
  // Walls are added in file order, so an index into signPaintList is also the index into the
  // world's levels and the number in the object's name.
  for (size_t i = 0; i < w.levels.size(); ++i)
    c->signPaintList.push_back(
        graffiti::BuildGraffitiLevel(scene, levels, w, w.levels[i], content.texelsPerMetre, static_cast<int>(i)));
  // The roots keep the order of signPaintList, because the level to play is chosen by its position
  // in this list.
  std::vector<Object*> roots;
  for (auto& l : c->signPaintList) roots.push_back(l->levelObj.Get());
  PlayRequestedLevel(roots, playLevel, c->dontloadlevel, scene.Name(), kGraffitiKindName);
}

void BuildGraffitiLevelMarks(Scene& scene, const GraffitiContent& content, int world, int graffitiLevel, Object* parent) {
  if (world < 0 || world >= static_cast<int>(content.worlds.size())) return;
  const GraffitiWorldContent& w = content.worlds[world];
  // This has to come before the modulo below, which would divide by zero for a world with no
  // levels. With 3 levels, graffitiLevel 4 gives 4 % 3 = 1, the second picture.
  if (w.levels.empty()) return;
  graffiti::BuildFinishedWall(scene, parent, w, w.levels[static_cast<size_t>(graffitiLevel) % w.levels.size()],
                              content.texelsPerMetre);
}

void RegisterGraffitiScenes(SceneManager& scenes, const BuildContext& context) {
  // The context is captured by reference, so it must outlive the registered builder. The content
  // and the requested level are looked up when a scene is built, not at registration.
  RegisterWorldScenes(scenes, kGraffitiScenePrefix, [&context](Scene& s, int world) {
    BuildGraffitiScene(s, context.assets, context.levels.Get<GraffitiContent>(), world, context.requestedLevel);
  });
}

}  // namespace game
