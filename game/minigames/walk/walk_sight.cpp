/*
 * Makes one stand per surface point: each moves the pivot over the point, keeping its height, and
 * returns the line from the close camera to that point.
 */
#include "game/minigames/walk/walk_sight.h"

#include "engine/camera/virtual_camera.h"

namespace game {

using namespace engine;

PlayedViews WalkViews(const std::string& level, Object* pivot, const std::vector<sight::SurfacePoint>& points,
                      std::vector<const Object*> own) {
  auto* cam = pivot ? pivot->GetComponentInChildren<VirtualCamera>() : nullptr;
  if (!cam) return {};
  SightView v{cam->object()->name, std::move(own), {}};
  for (const sight::SurfacePoint& p : points)
    v.stands.push_back([pivot, cam, p] {
      pivot->transform.SetPosition({p.position.x, pivot->transform.Position().y, p.position.z});
      return std::vector<SightLine>{{cam->Pose().position, p.position}};
    });
  // Read before any stand runs, so the last callback can put the pivot back.
  Vec3 kept = pivot->transform.Position();
  return {level, {v}, [pivot, kept] { pivot->transform.SetPosition(kept); }};
}

}  // namespace game
