// The sign scene: the spray tool first (the controller's creation raises OnLoadSpray to it), the
// slider and continue button, the controller and its levels.
#include "game/minigames/sign/sign_scenes.h"

#include "engine/core/log.h"
#include "game/core/level_choice.h"
#include "game/core/level_kind.h"
#include "game/minigames/sign/sign_board.h"
#include "game/minigames/spray/spray_hud.h"
#include "game/minigames/spray/spray_scene_parts.h"

namespace game {

using namespace engine;

namespace {

// The played levels and the finished marks both take their frame from here, so a finished sign
// hangs exactly where it was sprayed. Only yaw turns the board, which keeps it upright.
sign::BoardFrame FrameOf(const SignContent& content, const SignWorldContent& w) {
  sign::BoardFrame f;
  f.centre = w.position;
  f.rotation = Quat::Euler({0, w.yaw, 0});
  f.viewDistance = w.viewDistance;
  f.texelsPerMetre = content.texelsPerMetre;
  f.tolerance = content.tolerance;
  f.speedUpAnim = content.speedUpAnim;
  return f;
}

// The cameras look from nearly the spray's reach, so the paint lands close to the aim marker; the
// can rests a third of the way from the board, low in every section's view, drawn large.
spray::ToolRig RigOf(const sign::BoardFrame& f) {
  // The board faces its local -Z, so this points from the board towards the cameras.
  Vec3 toViewer = f.rotation * Vec3{0, 0, -1};
  // At a viewDistance of 5 the can rests 1.75 m out from the board and 1.2 m below its centre,
  // turned to that centre and drawn at three times its size.
  return {f.centre + toViewer * (f.viewDistance * 0.35f) + Vec3{0, -1.2f, 0}, f.centre, 3};
}

// Fills the controller's variables and channels by asset id. World indices start at 0 but the ids
// at 1, so world 0 takes intListWorld1Scenes. This must be done before the controller's OnCreate,
// which reads the lists and raises OnLoadSpray.
void Resolve(SignPaintController& c, AssetRegistry& assets, int world, const std::string& where) {
  auto var = [&](const char* id, const char* field) { return assets.Require<IntVariableObject>(id, where + field); };
  auto channel = [&](const char* id) { return assets.Require<EventObject>(id, where + id); };
  std::string n = std::to_string(world + 1);
  c.intWorldLevelList = assets.Require<IntListObject>("intListWorld" + n + "Scenes", where + "intWorldLevelList");
  c.intWorldAlternative = assets.Require<IntListObject>("intListWorld" + n + "ScenesAlternative", where + "intWorldAlternative");
  c.intLevel = var("intLevel", "intLevel");
  c.intColoringObjectsActive = var("intColoringActive", "intColoringObjectsActive");
  c.intStars = var("intStars", "intStars");
  c.OnLevelComplete = channel("OnLevelComplete");
  c.OnLoadSpray = channel("OnLoadSpray");
  c.OnScoreFeedback = channel("OnScoreFeedback");
  c.OnChangeSprayColor = channel("OnChangeSprayColor");
  c.OnPaintDone = channel("OnPaintDone");
}

// Takes a Ref rather than a plain pointer because the line may be asked for when the controller is
// gone, or before it was made.
std::string State(const Ref<SignPaintController>& ref) {
  SignPaintController* c = ref.Get();
  if (!c) return "sign level gone";
  auto* counter = c->CurrentCounter();
  return "sign level " + std::to_string(c->LevelIndex()) + ", section " + std::to_string(c->SectionIndex()) +
         ", remaining " + std::to_string(counter ? counter->Ratio() : 0.0f);
}

}  // namespace

void BuildSignPaintingScene(Scene& scene, AssetRegistry& assets, const SignContent& content, int world, int playLevel) {
  // Ends in "field " so that a field or channel name can be appended to make the whole message.
  const std::string where = scene.Name() + " scene, object SignPaintController, field ";
  if (world < 0 || world >= static_cast<int>(content.worlds.size())) {
    Log::Error(scene.Name() + " scene: assets/levels/sign.json has no world " + std::to_string(world + 1));
    return;
  }
  const SignWorldContent& w = content.worlds[world];
  sign::BoardFrame frame = FrameOf(content, w);
  // The authoring place wants its status callback before the controller exists, so both share this
  // Ref, which is filled in once the component is added.
  auto ref = std::make_shared<Ref<SignPaintController>>();
  spray::AddAuthoringPlace(scene, world, [ref] { return State(*ref); });
  spray::SprayTool tool = spray::BuildSprayTool(scene, assets, content.sprayTool, RigOf(frame), scene.Name() + " scene, ");
  tool.controller->strokeEndsAtSurface = true;  // paint lands under the ring on the board
  Object* root = scene.CreateObject("SignPainting");
  auto* c = root->AddComponent<SignPaintController>();
  *ref = c;
  spray::SprayHud hud = spray::BuildSprayHud(scene, assets, tool, true, "CONTINUE", [c] { c->NextSection(); }, where);
  c->paintSlider = hud.slider;
  c->continueBtn = hud.button;
  c->speedUpAnim = content.speedUpAnim;
  Resolve(*c, assets, world, where);
  Object* levels = scene.CreateObject("Levels", root);
  for (size_t i = 0; i < w.levels.size(); ++i)
    c->signPaintList.push_back(sign::BuildSignLevel(scene, levels, w.levels[i], frame, static_cast<int>(i)));
  // Kept in the order of signPaintList, so playLevel means the same level in both. Each root is
  // read without a check, as BuildSignLevel has just made it.
  std::vector<Object*> roots;
  for (auto& l : c->signPaintList) roots.push_back(l->levelObj.Get());
  PlayRequestedLevel(roots, playLevel, c->dontloadlevel, scene.Name(), kSignKindName);
}

void BuildSignLevelMarks(Scene& scene, const SignContent& content, int world, int signLevel, Object* parent) {
  // An unknown world or one without levels simply leaves no mark; the check for empty levels also
  // keeps the modulo below from dividing by zero.
  if (world < 0 || world >= static_cast<int>(content.worlds.size())) return;
  const SignWorldContent& w = content.worlds[world];
  if (w.levels.empty()) return;
  // Wraps round when there are more marks than levels: with 3 levels, signLevel 4 shows level 1.
  const SignLevelContent& level = w.levels[static_cast<size_t>(signLevel) % w.levels.size()];
  sign::BuildFinishedSign(scene, parent, level, FrameOf(content, w));
}

// The callback holds context by reference, so context has to outlive the registration. Content and
// requested level are read at each build, not now.
void RegisterSignScenes(SceneManager& scenes, const BuildContext& context) {
  RegisterWorldScenes(scenes, kSignScenePrefix, [&context](Scene& s, int world) {
    BuildSignPaintingScene(s, context.assets, context.levels.Get<SignContent>(), world, context.requestedLevel);
  });
}

}  // namespace game
