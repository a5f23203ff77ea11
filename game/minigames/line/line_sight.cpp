// What the sight check looks at in a line level being played, added under the kind's id.

#include <memory>

#include "game/core/sight_views.h"
#include "game/minigames/line/line_paint_controller.h"
#include "game/minigames/line/line_paint_level_settings.h"
#include "game/minigames/line/line_scene_helpers.h"

namespace game {

using namespace engine;
using namespace sight;

namespace {

constexpr float kStripsAhead = 6;  // metres of strips the follow camera must show ahead of the machine

std::vector<Object*> Tagged(Object* root, const std::string& tag) {
  std::vector<Object*> out, pending{root};
  while (!pending.empty()) {
    Object* o = pending.back();
    pending.pop_back();
    if (o->tag == tag) out.push_back(o);
    for (const auto& child : o->Children()) pending.push_back(child.get());
  }
  return out;
}

// The follow camera behind the machine on each strip: the strips ahead, and the spot below the
// nozzle, where the machine and its painter may not stand in the way.
PlayedViews LineViews(const SceneManager& scenes) {
  LinePaintController* c = FindLive<LinePaintController>(scenes);
  LinePaintLevelSettings* level = c ? c->Level() : nullptr;
  auto* chase = level && c->defaultCamera ? c->defaultCamera->GetComponent<ChaseCamera>() : nullptr;
  Object* machine = chase ? chase->target.Get() : nullptr;
  Object* nozzle = c ? c->paintToolStart.Get() : nullptr;
  if (!machine || !nozzle) return {};
  Object* camera = c->defaultCamera.Get();
  Object* levelObj = level->levelObj.Get();
  auto strips = std::make_shared<std::vector<Object*>>(Tagged(levelObj, LinePaintController::kTargetTag));
  auto standOn = [machine, chase, camera](Object* strip) {
    machine->transform.SetPosition(strip->transform.Position());
    machine->transform.SetRotation(strip->transform.Rotation());
    chase->OnEnable();  // places the camera behind the machine at once
    return camera->transform.Position();
  };
  SightView ahead{camera->name + ", the strips ahead", {levelObj, machine}, {}, true};
  SightView spot{camera->name + ", where the nozzle paints", {levelObj, nozzle}, {}, true};
  for (Object* strip : *strips) {
    ahead.stands.push_back([strip, strips, standOn] {
      Vec3 eye = standOn(strip);
      std::vector<SightLine> lines;
      for (Object* other : *strips) {
        Vec3 d = other->transform.Position() - strip->transform.Position();
        if (d.Length() < kStripsAhead && Dot(d, strip->transform.Forward()) >= 0)
          lines.push_back({eye, other->transform.Position()});
      }
      return lines;
    });
    spot.stands.push_back([strip, nozzle, standOn] {
      Vec3 eye = standOn(strip);
      Vec3 at = nozzle->transform.Position();
      return std::vector<SightLine>{{eye, {at.x, strip->transform.Position().y, at.z}}};
    });
  }
  Vec3 keptAt = machine->transform.Position();
  Quat keptTurn = machine->transform.Rotation();
  return {"line level " + std::to_string(c->LevelIndex() + 1), {ahead, spot}, [=] {
            machine->transform.SetPosition(keptAt);
            machine->transform.SetRotation(keptTurn);
            chase->OnEnable();
          }};
}

const bool kAdded = AddSightViews(LinePaintController::kKind, LineViews);

}  // namespace

}  // namespace game
