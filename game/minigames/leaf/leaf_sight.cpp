// What the sight check looks at in a leaf level being played, added under the kind's id.

#include "engine/render/scene_render.h"
#include "game/core/sight_views.h"
#include "game/minigames/leaf/leaf_blower_controller.h"
#include "game/minigames/walk/walk_sight.h"

namespace game {

using namespace engine;
using namespace sight;

namespace {

// Walks from the live controller to the ground's mesh, and any missing link yields empty views.
// The ground is found by the object names "Area" and "Ground", so renaming either one silently
// empties the result.
PlayedViews LeafViews(const SceneManager& scenes) {
  LeafBlowerController* c = FindLive<LeafBlowerController>(scenes);
  const LeafLevel* level = c ? c->CurrentLevel() : nullptr;
  Object* area = level && level->obj ? level->obj->FindChild("Area") : nullptr;
  Object* ground = area ? area->FindChild("Ground") : nullptr;
  auto* renderer = ground ? ground->GetComponent<MeshRenderer>() : nullptr;
  if (!renderer || !renderer->mesh) return {};
  std::vector<SurfacePoint> top;
  // Keeps points facing within about 26 degrees of straight up, which drops the ground's sides;
  // sampling three times the usual number makes up for those lost.
  for (const SurfacePoint& p : MeshPoints(*renderer->mesh, ground->transform.LocalToWorld(), kPointsPerView * 3))
    if (p.normal.y > 0.9f) top.push_back(p);
  return WalkViews("leaf level " + std::to_string(c->LevelIndex() + 1), level->pivotCamera.Get(), top,
                   {level->obj.Get(), c->charSet.Get()});
}

// Initialising this constant is what registers the views.
const bool kAdded = AddSightViews(LeafBlowerController::kKind, LeafViews);

}  // namespace

}  // namespace game
